/*
 * Starts other programs for callers that think in DOS names, waits for them and hands back their
 * exit codes. Command words pass through translate(), which turns DOS paths and names of existing
 * files into host ones, and then reach start(), which finds the program and lets a Launch spawn
 * it. A command line goes to the COMSPEC interpreter if one is set, and is split into words
 * otherwise. A program run for a file gets a work directory of its own, and its output is read
 * back while that directory's object still lives. A program that cannot be started yields
 * CANNOT_START in place of an exit code.
 */
#include "platform/child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <sstream>

#include "platform/cp437.h"
#include "platform/files/descriptor.h"
#include "platform/files/dos_name.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/files/host_directory.h"
#include "platform/files/host_path.h"
#include "platform/files/work_directory.h"
#include "platform/machine.h"
#include "platform/program_search.h"
#include "platform/screen/video.h"

namespace halvex::platform {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;
// Added to the signal's number as shells do: a child ended by SIGKILL, number 9, is reported as
// 137.
constexpr int KILLED_BY_SIGNAL = 128;

// Where a DOS path begins in a word: at its start, or behind an "@" or a switch.
size_t startOfDosPath(std::string_view word) {
    const bool prefixed = word.find_first_of("@!/-") == 0;
    const size_t colon = word.find(':');
    if (colon != NOWHERE && colon > 0 && std::isalpha(static_cast<unsigned char>(word[colon - 1]))) {
        if (colon == 1 || (prefixed && word.find('\\') != NOWHERE)) return colon - 1;
    }
    const size_t backslash = word.find('\\');
    if (backslash == NOWHERE) return NOWHERE;
    // Without a drive, "@SUB\LIST" gives 1 and "SUB\LIST" gives 0. Behind a switch only the
    // backslash can mark the start, so "/d\TMP" gives 2.
    if (word.find_first_of("@!") == 0) return 1;
    return prefixed ? backslash : 0;
}

std::string translateBareName(std::string_view word) {
    // A file can be named like a switch. Names that Halvex hands on always hold a dot and switches
    // hardly ever do, so an upload can neither pose as a switch nor take the place of one.
    const bool likeSwitch = word.find_first_of("-@!+") == 0;
    const auto path = hostPath(word);
    if (!path || !findFile(word) || (likeSwitch && word.find('.') == NOWHERE)) return toUtf8(word);
    // Only the last part of the host path is handed on. With "./" in front, a file such as
    // "-A.ZIP" is not read as a switch.
    return (likeSwitch ? "./" : "") + path->substr(path->rfind('/') + 1);
}

std::string translate(std::string_view word) {
    const size_t start = startOfDosPath(word);
    if (start == NOWHERE) return translateBareName(word);
    const auto path = hostPath(word.substr(start));
    if (!path) return toUtf8(word);
    // The prefix stays in front of the translated path, and a closing backslash survives as one
    // slash.
    return toUtf8(word.substr(0, start)) + *path + (word.ends_with('\\') && !path->ends_with('/') ? "/" : "");
}

// Ctrl-C at the terminal is meant for the child alone.
class InterruptsIgnored {
public:
    // The former handlers are kept for the destructor, so the object must live until the child has
    // been waited for.
    InterruptsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, &interrupt_);
        sigaction(SIGQUIT, &ignore, &quit_);
    }
    ~InterruptsIgnored() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

class Launch {
public:
    Launch(const std::string& directory, ChildStreams streams) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        // The change of directory happens in the child; this process stays where it is.
        posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
        sigset_t defaults;
        sigemptyset(&defaults);
        // An ignored signal stays ignored across exec. Without this reset the child would inherit
        // SIG_IGN from InterruptsIgnored, and Ctrl-C would not end it.
        for (const int signal : {SIGINT, SIGQUIT, SIGXFSZ}) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        short flags = POSIX_SPAWN_SETSIGDEF;
        if (streams == ChildStreams::SILENCED) {
            // In a session of its own the child has no controlling terminal, so it cannot reach
            // the screen through /dev/tty, and Ctrl-C there does not reach it.
            flags |= POSIX_SPAWN_SETSID;
            for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
                posix_spawn_file_actions_addopen(&actions_, stream, "/dev/null", O_RDWR, 0);
            }
        }
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~Launch() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }

    int run(std::vector<std::string>& words) {
        std::vector<char*> arguments;
        arguments.reserve(words.size() + 1);
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);

        pid_t child = 0;
        // No search along PATH happens here: the first word must already be the path that
        // findProgram gave.
        if (posix_spawn(&child, arguments[0], &actions_, &attributes_, arguments.data(), environ) != 0) {
            return CANNOT_START;
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
            // A signal handled here can interrupt the wait while the child still runs; giving up
            // then would lose its exit code.
            if (errno != EINTR) return CANNOT_START;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : KILLED_BY_SIGNAL + WTERMSIG(status);
    }

private:
    posix_spawn_file_actions_t actions_{};
    posix_spawnattr_t attributes_{};
};

int start(std::string_view name, std::vector<std::string> arguments, ChildStreams streams,
          const std::optional<std::string>& directory) {
    const auto program = findProgram(name);
    if (!program || !directory) return CANNOT_START;
    arguments.insert(arguments.begin(), *program);
    showScreenIfDue();
    // Destroyed only after run() has returned, so the signals stay ignored for the child's whole
    // run.
    std::optional<InterruptsIgnored> ignored;
    if (streams == ChildStreams::INHERITED) ignored.emplace();
    return Launch(*directory, streams).run(arguments);
}

}  // namespace

bool programExists(std::string_view name) {
    return findProgram(name).has_value();
}

namespace {

std::vector<std::string> argumentsOf(const std::vector<std::string>& words) {
    std::vector<std::string> arguments;
    // The first word is the program's name, which findProgram looks up untranslated.
    for (size_t i = 1; i < words.size(); ++i) {
        // DOS joins arguments into one line, in which an empty one leaves no trace.
        if (!words[i].empty()) arguments.push_back(translate(words[i]));
    }
    return arguments;
}

// The file as the program left it: one that it made a link or a directory is none of its output.
void readFileLeft(const std::string& path, size_t longest, FileLeft& left) {
    const Descriptor file(path, O_RDONLY | O_NOFOLLOW);
    struct stat status {};
    if (!file) {
        // ELOOP is how O_NOFOLLOW reports a link. In this case, as for a missing file, `left`
        // stays as the caller set it up.
        if (errno == ENOENT || errno == ELOOP) return;
    } else if (fstat(file.number(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return;
    } else {
        std::string bytes(longest, '\0');
        if (const auto size = file.read(bytes)) {
            left.status = FileStatus::OK;
            left.bytes = bytes.substr(0, *size);
            return;
        }
    }
    left.status = FileStatus::UNREADABLE;
    left.error = errno;
}

}  // namespace

int runProgram(const std::vector<std::string>& words, ChildStreams streams) {
    if (words.empty()) return CANNOT_START;
    return start(words[0], argumentsOf(words), streams, hostPath(currentDirectory()));
}

FileLeft runProgramForFile(const std::vector<std::string>& words, std::string_view directory,
                           std::string_view name, size_t longest) {
    FileLeft left;
    const auto parent = hostPath(directory);
    if (words.empty() || !parent) {
        // ENOENT also stands for an empty command, in which case nothing is run.
        left.workDirectoryError = ENOENT;
        return left;
    }
    const WorkDirectory work(*parent);
    if (!work.made()) {
        left.workDirectoryError = work.error();
        return left;
    }
    left.exitCode = start(words[0], argumentsOf(words), ChildStreams::SILENCED, work.path());
    // The file is read whatever the exit code was, so callers have to look at both.
    if (isValidDosName(name)) readFileLeft(hostPathIn(work.path(), canonicalName(name)), longest, left);
    return left;
}

namespace {

// A line run without COMSPEC, split at blanks, with the interpreter in place of COMMAND.COM alone.
std::vector<std::string> wordsOfCommandLine(std::string_view line) {
    std::vector<std::string> words;
    // Quotes have no meaning here: a quoted name with a blank in it becomes two words.
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) words.push_back(word);
    if (words.size() == 1 && upperCaseName(words[0]) == "COMMAND.COM") {
        const std::string shell = environmentValue("SHELL");
        words[0] = shell.empty() ? "/bin/sh" : shell;
    }
    return words;
}

}  // namespace

// Makes the same choice as runCommandLine, and the two must stay in step. A blank line without
// COMSPEC gives an empty string.
std::string programOfCommandLine(std::string_view line) {
    if (std::string interpreter = environmentValue("COMSPEC"); !interpreter.empty()) return interpreter;
    const std::vector<std::string> words = wordsOfCommandLine(line);
    return words.empty() ? std::string() : words.front();
}

int runCommandLine(std::string_view line) {
    if (const std::string interpreter = environmentValue("COMSPEC"); !interpreter.empty()) {
        // The line goes to the interpreter as one untranslated argument, since it bypasses
        // argumentsOf.
        return start(interpreter, {"/c", std::string(line)}, ChildStreams::INHERITED,
                     hostPath(currentDirectory()));
    }
    return runProgram(wordsOfCommandLine(line), ChildStreams::INHERITED);
}

}  // namespace halvex::platform
