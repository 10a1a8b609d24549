#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace App::Testing {

// The built program's path (generated with the test program's build files).
extern const char* const ProgramPath;

// What a run of the program printed and how it ended.
struct ProgramResult {
    int exitCode = -1;
    std::string output;
};

// Runs the built program with the arguments (after an optional command
// prefix such as "env -u DISPLAY"), standard error joined to standard output.
inline ProgramResult RunProgram(const std::string& arguments, const std::string& prefix = {}) {
    const std::string command = prefix + " " + ProgramPath + " " + arguments + " 2>&1";
    ProgramResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace App::Testing
