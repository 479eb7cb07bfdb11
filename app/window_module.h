#pragma once

// Opens the standings window from its module (window_main.cpp) and runs
// it until the program ends; returns the exit code. A module that cannot
// be loaded (a library of Qt missing, say) is reported on standard error
// and, where Qt Widgets itself loads, in a box from the small fallback
// module (message_main.cpp); the exit code is then 1.
int runWindowModule(int argc, char** argv);
