// Drives C: and D: in a temporary directory, reached from the test by the host's own calls.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace halvex::test {

using Lines = std::vector<std::string>;

// Lines with CR LF behind each, and back.
std::string dosText(const Lines& lines);
Lines linesOf(const std::string& text);

// Sets an environment variable, or unsets it for null, until the end of the scope.
class Environment {
public:
    Environment(std::string name, const char* value);
    ~Environment();

private:
    std::string name_;
    std::optional<std::string> before_;
};

// Paths are relative to C:'s directory, with forward slashes; D: is "../d".
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    std::filesystem::path host(const std::string& path = "") const { return root_ / "c" / path; }

    void write(const std::string& path, const std::string& bytes) const;
    void makeDirectory(const std::string& path) const;
    void makeReadOnly(const std::string& path) const;
    // As "1994-01-05 13:45".
    void setTime(const std::string& path, const std::string& time) const;

    // A shell script that the DOS layer will find on PATH.
    void addProgram(const std::string& name, const std::string& script) const;
    // A program that adds a line of its directory and its arguments, between brackets, to calls().
    void addRecorder(const std::string& name, const std::string& alsoDo = "") const;
    Lines calls() const;

    // Runs a shell command in a directory.
    void shell(const std::string& directory, const std::string& command) const;

    bool exists(const std::string& path) const;
    std::string read(const std::string& path) const;
    Lines lines(const std::string& path) const { return linesOf(read(path)); }
    // Every name in a directory, hidden ones too, sorted.
    Lines names(const std::string& path = "") const;

private:
    std::filesystem::path root_;
    Environment driveC_, driveD_, path_, comspec_, temporary_;
};

std::time_t momentOf(const std::string& time);

}  // namespace halvex::test
