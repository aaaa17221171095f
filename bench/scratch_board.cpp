/*
 * Builds a generated board in a new directory under /dev/shm and runs commands or callbacks on it,
 * each in a forked child. The constructor writes files, lists and settings once; bestRunOf() and
 * instructionsOf() then write the lists again before they run a command, from areas(), whose fixed
 * seed gives the same text each time. costOf() is the one place that forks: it times the child,
 * takes its peak memory and turns a failed run into an exception. What a child changes in memory
 * is lost to the parent, so results come back as resource usage or through a pipe.
 */
#include "scratch_board.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string_view>

#include "toolkit/text/format.h"

namespace halvex::bench {
namespace {

constexpr int RUNS = 5;
// Files count from 0 within an area: 7, 57, 107 and so on are listed but not on the disk; 31, 81,
// 131 and so on are on the disk but not listed. An area of 500 files has ten of each, one of 20
// files only a missing one.
constexpr int ODD_ONE_IN = 50;
constexpr int MISSING = 7;
constexpr int ORPHAN = 31;

std::filesystem::path newDirectory() {
    std::string path = "/dev/shm/halvex-bench-XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a directory in /dev/shm");
    return path;
}

// The number before the multiplication must be unique as well, so an area has to stay below
// 100,000 files: file 100,000 of area 1 would get the name of file 0 of area 2.
std::string fileName(int area, int file) {
    // The factor is odd, so no two files of a board get the same name.
    return std::string(
        formatString("%08X.ZIP", static_cast<uint32_t>(area * 100'000 + file) * 2'654'435'761U));
}

std::string directoryOf(int area) {
    return "FILES/A" + std::to_string(area);
}

// Gives 4 to 12 words: the first, then 3 to 11 more.
std::string description(std::minstd_rand& random) {
    constexpr const char* WORDS[] = {"fast",   "modem",  "editor", "for",    "the",       "sysop",
                                     "source", "driver", "v2.1",   "ansi",   "shareware", "with",
                                     "door",   "game",   "manual", "utility"};
    std::string text = WORDS[random() % std::size(WORDS)];
    for (auto more = 3 + random() % 9; more > 0; --more) (text += ' ') += WORDS[random() % std::size(WORDS)];
    return text;
}

// A path as long as a wrapped line or longer, as descriptions of CD archives name where a file came from.
std::string path(std::minstd_rand& random) {
    constexpr const char* PARTS[] = {"MSDOS", "UTILS", "COMMS", "BEEHIVE", "TERMINAL", "SOURCES", "ARCHIVE"};
    std::string text = "C:\\BBS";
    for (auto parts = 5 + random() % 8; parts > 0; --parts)
        (text += '\\') += PARTS[random() % std::size(PARTS)];
    return text;
}

// An entry's lines: the name and a description, and for most entries continuation lines below it.
void addEntry(std::vector<std::string>& lines, const std::string& front, std::minstd_rand& random) {
    lines.push_back(front + description(random));
    // None to three lines, so about one entry in four stays on a single line. The 13 blanks are
    // the width of a name such as 0123ABCD.ZIP and the blank after it.
    for (auto more = random() % 4; more > 0; --more) {
        std::string text = description(random);
        if (random() % 5 == 0) text += ' ' + path(random);
        lines.push_back(std::string(13, ' ') + text);
    }
}

// Does not return: the command takes the place of the calling process, or the process exits with a
// failure that costOf() reports. Call it only in a child. The argument pointers lead into the
// strings of `command`, which is why they must live until execvp.
void execute(std::vector<std::string> command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // Standard error is left alone, because instructionsOf() reads the report of callgrind from
    // it.
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    execvp(arguments[0], arguments.data());
    _exit(EXIT_FAILURE);
}

// A child's peak memory includes what it was born with, so the benchmark itself must stay small.
Cost costOf(const std::filesystem::path& root, const std::function<void()>& work) {
    // Text still in the buffer would be copied into the child by the fork, and printed twice if
    // the child flushed it too.
    std::fflush(stdout);
    const double start = secondsNow();
    const pid_t child = fork();
    if (child == 0) {
        std::filesystem::current_path(root);
        setenv("HALVEX_DRIVE_C", root.c_str(), 1);
        // An exception must end the child here, not unwind it and take the parent's board along.
        [&]() noexcept { work(); }();
        _exit(EXIT_SUCCESS);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would mix all the children so far.
    // A status other than 0 covers a failing exit code as well as death by a signal.
    if (child < 0 || wait4(child, &status, 0, &usage) < 0 || status != 0)
        throw std::runtime_error("a run has failed");
    return {secondsNow() - start, usage.ru_maxrss};
}

}  // namespace

// For differences only: the steady clock does not jump when the time of day is set, but its zero
// point means nothing.
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ScratchBoard::ScratchBoard(BbsType type, int areaCount, int filesPerArea, Entries entries)
    : root_(newDirectory()),
      writer_(root_, type),
      areaCount_(areaCount),
      filesPerArea_(filesPerArea),
      entries_(entries) {
    // Done in a child so that the memory it takes does not stay with the benchmark and count in
    // the peak of each later run. Only what is written to the disk remains.
    costOf(root_, [this] {
        for (int area = 1; area <= areaCount_; ++area) {
            for (int file = 0; file < filesPerArea_; ++file) {
                if (file % ODD_ONE_IN != MISSING)
                    writer_.writeFile(directoryOf(area) + '/' + fileName(area, file), "");
            }
        }
        writer_.writeBoard(areas());
        ProgramConfig config = writer_.settings(areaCount_);
        config.counterFormat = "[00]";
        if (entries_ == Entries::CONTINUED) {
            config.useAutoWrap = config.wrapByDefault = true;
            config.maxLineLength = 80;
        }
        // As on a fresh install: Add Orphans looks for the extractor of every orphan, and finds none.
        config.packerDefs = defaultConfig().packerDefs;
        writer_.writeSettings(config);
    });
    // The program, its help file and the templates are expected beside the running benchmark. They
    // are linked, not copied, so the board runs the build as it stands.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::istringstream templates(DEFAULT_TEMPLATES);
    std::vector<std::string> files = {"halvex", "HALVEX.HLP"};
    for (std::string name; templates >> name;) files.push_back(name);
    for (const std::string& file : files)
        std::filesystem::create_symlink(build / file, root_ / "HALVEX" / file);
    if (const char* other = std::getenv("HALVEX_BENCH_PROGRAM")) {
        other_ = std::filesystem::absolute(other);
        // Its own program directory shares the settings and templates through links.
        std::filesystem::create_directory(root_ / "HALVEX/other");
        // The new directory "other" is itself met in this loop, but is neither a file nor a link
        // and so is passed over.
        for (const auto& entry : std::filesystem::directory_iterator(root_ / "HALVEX")) {
            if (entry.is_regular_file() || entry.is_symlink())
                std::filesystem::create_symlink(entry.path(),
                                                root_ / "HALVEX/other" / entry.path().filename());
        }
        // The loop has linked this build's program too; that link must go first, as create_symlink
        // fails on a name that is taken.
        std::filesystem::remove(root_ / "HALVEX/other/halvex");
        std::filesystem::create_symlink(other_, root_ / "HALVEX/other/halvex");
    }
}

ScratchBoard::~ScratchBoard() {
    if (kept_) return;
    // With an error code remove_all reports a failure there, not by an exception, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::vector<BoardArea> ScratchBoard::areas() const {
    // Seeded by the board's own size, not by the time, so every call gives the same lists and each
    // run has the same work.
    std::minstd_rand random(static_cast<unsigned>(filesPerArea_));
    std::vector<BoardArea> areas;
    for (int number = 1; number <= areaCount_; ++number) {
        BoardArea area{"Area " + std::to_string(number), directoryOf(number), {}};
        for (int file = 0; file < filesPerArea_; ++file) {
            if (file % ODD_ONE_IN == ORPHAN) continue;
            const std::string front = fileName(number, file) + (file % 2 ? " " : " [12] ");
            if (entries_ == Entries::CONTINUED) {
                addEntry(area.lines, front, random);
            } else {
                area.lines.push_back(front + description(random));
            }
        }
        areas.push_back(std::move(area));
    }
    return areas;
}

// Only the last run of each round is counted; writing the lists and the first of two runs are not.
// The peak returned is that of the fastest run, not the lowest of all.
Cost ScratchBoard::bestRunOf(const std::vector<std::string>& command, bool second) const {
    std::vector<Cost> costs;
    for (int run = 0; run < RUNS; ++run) {
        costOf(root_, [this] { writer_.writeBoard(areas()); });
        if (second) costOf(root_, [&] { execute(command); });
        costs.push_back(costOf(root_, [&] { execute(command); }));
    }
    return std::ranges::min(costs, {}, &Cost::seconds);
}

double ScratchBoard::instructionsOf(const std::vector<std::string>& command, bool second) const {
    costOf(root_, [this] { writer_.writeBoard(areas()); });
    if (second) costOf(root_, [&] { execute(command); });
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    std::vector<std::string> counted = {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"};
    counted.insert(counted.end(), command.begin(), command.end());
    costOf(root_, [&] {
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        execute(counted);
    });
    // The parent's own writing end has to be closed before the loop, or read would wait for more
    // and never see the end.
    close(ends[1]);
    std::string report;
    std::array<char, 4096> buffer{};
    for (ssize_t count = 0; (count = read(ends[0], buffer.data(), buffer.size())) > 0;)
        report.append(buffer.data(), static_cast<size_t>(count));
    close(ends[0]);
    // "==4242== Collected : 123456789"
    const size_t at = report.find("Collected :");
    constexpr double MILLION = 1e6;
    // Without that line in the output the result is 0. The line above gives 123.456789.
    return at == std::string::npos
               ? 0
               : std::stod(report.substr(at + std::string_view("Collected :").size())) / MILLION;
}

// Whatever the work changes in global state dies with the child, so each call starts from the same
// state of the parent. Only the one number returns, as raw bytes through the pipe.
double ScratchBoard::inChild(const std::function<double()>& work) const {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    costOf(root_, [&] {
        const double result = work();
        if (write(ends[1], &result, sizeof result) != sizeof result) _exit(EXIT_FAILURE);
    });
    double result = 0;
    const bool complete = read(ends[0], &result, sizeof result) == sizeof result;
    for (const int end : ends) close(end);
    if (!complete) throw std::runtime_error("a run gave no result");
    return result;
}

}  // namespace halvex::bench
