#pragma once

// The program's command-line options: printing the standings without a
// window. Qt Core only, so that this path needs no display.

#include <optional>

// Runs the command line when it holds an option ("--print", "--help",
// "--version", ...) and returns the exit code. Empty when there is no
// option: then the arguments are the season file's suffix and the
// program starts its window. Call it before any application object.
std::optional<int> runCommandLine(int argc, char** argv);
