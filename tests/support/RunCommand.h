#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace TestSupport {

// What a finished command printed (standard error joined to standard
// output) and how it ended: its exit code, or -1 with the signal that
// killed it.
struct CommandResult {
    int exitCode = -1;
    int signal = 0;
    std::string output;
};

// Runs a shell command line and waits for it.
inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

// Runs a program with the rest of a command line after it. Built by
// appending: GCC 12 at -O1 takes a literal-plus-string chain for an
// out-of-bounds copy (-Warray-bounds) when the program path is long.
inline CommandResult RunProgram(const std::string& program, const std::string& arguments) {
    std::string command = program;
    command += ' ';
    command += arguments;
    return RunCommand(command);
}

// The text as one shell word.
inline std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

} // namespace TestSupport
