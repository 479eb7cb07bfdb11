#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the program needs of the folder it lies in, without Qt: the
// folder itself, the sample seasons it ships, and the packages it needs.

// The folder that holds the running program (links resolved), or "."
// when it cannot be told.
std::filesystem::path programDirectory();

// The sample seasons come in `dir`/samples/, so that unpacking a new
// archive over a folder never replaces a season. Each one is copied to
// `dir` where no file of its name exists yet, and never over one: a copy
// is made whole beside it first. Failures (a read-only folder) are silent:
// reading the season then says what is missing.
void placeSampleSeasons(const std::filesystem::path& dir);

// The packages named in `dir`/packages.list whose files are missing on
// this system, each once, in the list's order; empty when nothing is
// missing or there is no list.
std::vector<std::string> missingPackages(const std::filesystem::path& dir);

// "sudo apt-get install a b" for `packages`, or "" for none.
std::string installCommand(const std::vector<std::string>& packages);

// What the user reads when the window cannot open for `reason` (with the
// system's own words in `detail`, if any): the reason and, from the
// folder's list of packages, the one command that installs what is
// missing, or else how to find out. It starts in lower case, to follow
// "varnek: " on standard error.
std::string windowFailureText(const std::filesystem::path& dir, const std::string& reason,
                              const std::string& detail);
