/*
 * Builds a temporary root with the directories c, d and bin, and points the drive variables and
 * PATH at them for as long as the Sandbox lives. The file methods go through host(), which starts
 * in c, so "../bin" and "../calls" reach its neighbours. Scripts made by addRecorder append to the
 * calls file, which calls() reads back as lines.
 */
#include "support/sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/files/drives.h"
#include "platform/machine.h"

namespace halvex::test {
namespace {

namespace fs = std::filesystem;

fs::path makeRoot() {
    // canonical resolves symbolic links in the temporary path, so the root compares equal to the
    // directory a shell reports. mkdtemp then replaces the X's in place.
    std::string name = fs::canonical(fs::temp_directory_path()) / "halvex-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary directory");
    for (const char* directory : {"c", "d", "bin"}) fs::create_directory(fs::path(name) / directory);
    return name;
}

void setVariable(const std::string& name, const char* value) {
    value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
}

}  // namespace

std::string dosText(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

Lines linesOf(const std::string& text) {
    Lines lines;
    size_t start = 0;
    for (size_t end = 0; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // A tail without a line end is marked, so that a comparison shows it: "a\r\nb" gives "a" and
    // "b<no CR LF>", while "a\r\n" gives just "a".
    if (start < text.size()) lines.push_back(text.substr(start) + "<no CR LF>");
    return lines;
}

std::time_t momentOf(const std::string& time) {
    std::tm local{};
    strptime(time.c_str(), "%Y-%m-%d %H:%M", &local);
    // Lets mktime work out whether summer time applies; the 0 from the initialisation would claim
    // standard time.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

Environment::Environment(std::string name, const char* value) : name_(std::move(name)) {
    // Copied, because setenv may invalidate what getenv returned. An unset variable leaves
    // `before_` empty, and the destructor unsets it again.
    if (const char* before = getenv(name_.c_str())) before_ = before;
    setVariable(name_, value);
}

Environment::~Environment() {
    setVariable(name_, before_ ? before_->c_str() : nullptr);
}

Sandbox::Sandbox()
    : root_(makeRoot()),
      driveC_("HALVEX_DRIVE_C", (root_ / "c").c_str()),
      driveD_("HALVEX_DRIVE_D", (root_ / "d").c_str()),
      path_("PATH", ((root_ / "bin").string() + ':' + platform::environmentValue("PATH")).c_str()),
      comspec_("COMSPEC", nullptr),
      temporary_("TMP", nullptr) {
    // Must follow the drive variables, which the members have set by now.
    platform::mapDrivesFromEnvironment();
}

Sandbox::~Sandbox() {
    // Removal reports into a code that is dropped, since a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void Sandbox::write(const std::string& path, const std::string& bytes) const {
    fs::create_directories(host(path).parent_path());
    std::ofstream(host(path), std::ios::binary) << bytes;
}

void Sandbox::makeDirectory(const std::string& path) const {
    fs::create_directories(host(path));
}

void Sandbox::makeReadOnly(const std::string& path) const {
    chmod(host(path).c_str(), 0444);
}

void Sandbox::setTime(const std::string& path, const std::string& time) const {
    // The access time stays as it is; the modification time is set to the whole minute.
    const timespec times[] = {{0, UTIME_OMIT}, {momentOf(time), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host(path).c_str(), times, 0), 0) << path;
}

void Sandbox::addProgram(const std::string& name, const std::string& script) const {
    write("../bin/" + name, "#!/bin/sh\n" + script + '\n');
    chmod(host("../bin/" + name).c_str(), 0755);
}

void Sandbox::addRecorder(const std::string& name, const std::string& alsoDo) const {
    // printf repeats its format for each argument, so a run in c with the argument "a b" records
    // "[/c][a b]". sed takes out the root, whose name differs from run to run, and adds the CR LF
    // that linesOf looks for.
    addProgram(name, R"(printf '[%s]' "$PWD" "$@" | sed 's|)" + root_.string() + "||g; s|$|\\r\\n|' >>" +
                         (root_ / "calls").string() + '\n' + alsoDo);
}

Lines Sandbox::calls() const {
    return exists("../calls") ? lines("../calls") : Lines{};
}

void Sandbox::shell(const std::string& directory, const std::string& command) const {
    makeDirectory(directory);
    ASSERT_EQ(std::system(("cd " + host(directory).string() + " && (" + command + ") >/dev/null").c_str()), 0)
        << command;
}

bool Sandbox::exists(const std::string& path) const {
    // symlink_status does not follow links, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(host(path)));
}

std::string Sandbox::read(const std::string& path) const {
    std::ifstream file(host(path), std::ios::binary);
    if (!file) return "<no file " + path + ">";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

Lines Sandbox::names(const std::string& path) const {
    Lines names;
    for (const auto& entry : fs::directory_iterator(host(path))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace halvex::test
