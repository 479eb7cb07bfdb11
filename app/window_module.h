#pragma once

// Opens the standings window from its module (window_main.cpp) and runs
// it until the program ends; returns the exit code. A module that cannot
// be loaded is reported on standard error, with exit code 1.
int runWindowModule(int argc, char** argv);
