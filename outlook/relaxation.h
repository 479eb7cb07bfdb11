#pragma once

// A linear relaxation of a packing: each agent chooses one of its menus (a
// vector of how many results it takes from each leading run of the result
// classes), and together they must fit in what each run holds. Allowing
// every agent a mix of its menus instead of one gives a linear program;
// when even that has no solution, neither has the packing. It answers
// quickly the packings where a search would have to try every combination
// to find none: those whose rivals need, say, more wins between them than
// there are stages, while their points add up exactly.

#include <vector>

namespace outlook {

struct Menus {
    int runs = 0;  // length of each menu
    // Per agent, its menus one after another, `runs` numbers each.
    std::vector<std::vector<int>> agents;
};

// False only when no mix of menus fits `supply` (one figure per run); true
// when one does, or when the method gives up (after a fixed number of
// steps), so that a caller may always go on to search.
// Where a mix fits, `choice` (when given) gets for each agent the menu its
// mix weighs most, or -1 where none is known.
bool mixFits(const Menus& menus, const std::vector<int>& supply,
             std::vector<int>* choice = nullptr);

}  // namespace outlook
