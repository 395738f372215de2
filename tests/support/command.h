// Runs a program through the shell as a script would, for the tests that drive the built
// game and tools (and the peers they talk to) from outside.
#pragma once

#include <string>

namespace testing_support {

struct CommandRun {
    int status = -1;     // the exit status; -1 when the command could not run or was killed
    std::string output;  // what it wrote to its standard output (add 2>&1 for the errors)
};

CommandRun RunCommand(const std::string& command);

// `path` in single quotes for the shell.
std::string Quoted(const std::string& path);

}  // namespace testing_support
