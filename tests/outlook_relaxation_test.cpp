// The linear relaxation of a packing: it may say "fits" where no choice of
// one menu per agent does, but never "does not fit" where one does, and it
// sees the shortages a search would take longest to find.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "outlook/relaxation.h"

namespace {

using outlook::Menus;
using outlook::mixFits;

struct Case {
    const char* name;
    Menus menus;
    std::vector<int> supply;
    bool fits;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class Relaxation : public ::testing::TestWithParam<Case> {};

TEST_P(Relaxation, Decides)
{
    EXPECT_EQ(mixFits(GetParam().menus, GetParam().supply), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Relaxation,
    ::testing::Values(
        Case{"NoAgents", {1, {}}, {0}, true},
        Case{"AnAgentWithNoWayIsNoFit", {1, {{1}, {}}}, {5}, false},
        // Two runs (the wins, then the wins and seconds): three agents that
        // each need two wins, or one win and two seconds. Four wins are
        // enough for all taking the second way, seven results of the two
        // places for all taking the first; but not both at once.
        Case{"WinsAndSecondsTogether",
             {2, {{2, 2, 1, 3}, {2, 2, 1, 3}, {2, 2, 1, 3}}},
             {4, 7},
             false},
        Case{"OneMoreWinIsEnough", {2, {{2, 2, 1, 3}, {2, 2, 1, 3}, {2, 2, 1, 3}}}, {5, 7}, true},
        // Half of each menu fits where neither does: it is a relaxation.
        Case{"OnlyAMixFits", {2, {{2, 2, 0, 4}}}, {1, 3}, true},
        Case{"NegativeSupply", {1, {{0}}}, {-1}, false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// Whether one menu per agent fits, by trying every choice.
bool someChoiceFits(const Menus& menus, const std::vector<int>& supply)
{
    std::vector<int> used(menus.runs, 0);
    std::function<bool(std::size_t)> pick = [&](std::size_t j) {
        if (j == menus.agents.size()) {
            for (int q = 0; q < menus.runs; ++q)
                if (used[q] > supply[q]) return false;
            return true;
        }
        const std::vector<int>& list = menus.agents[j];
        for (std::size_t k = 0; k < list.size(); k += menus.runs) {
            for (int q = 0; q < menus.runs; ++q) used[q] += list[k + q];
            const bool ok = pick(j + 1);
            for (int q = 0; q < menus.runs; ++q) used[q] -= list[k + q];
            if (ok) return true;
        }
        return false;
    };
    return pick(0);
}

TEST(RelaxationAgainstChoices, NeverRefusesWhatSomeChoiceFits)
{
    std::mt19937 random(1998);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int fitting = 0, refused = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        Menus menus;
        menus.runs = pick(1, 4);
        const int agents = pick(1, 5);
        for (int j = 0; j < agents; ++j) {
            std::vector<int> list;
            const int count = pick(1, 4);
            for (int k = 0; k < count; ++k) {
                // Counts by leading runs never go down.
                int run = 0;
                for (int q = 0; q < menus.runs; ++q) {
                    run += pick(0, 3);
                    list.push_back(run);
                }
            }
            menus.agents.push_back(list);
        }
        std::vector<int> supply;
        int run = 0;
        for (int q = 0; q < menus.runs; ++q) {
            run += pick(0, 2 * agents + 2);
            supply.push_back(run);
        }
        const bool choice = someChoiceFits(menus, supply);
        const bool mix = mixFits(menus, supply);
        if (choice) {
            ++fitting;
            EXPECT_TRUE(mix) << "trial " << trial;
        }
        refused += !mix;
    }
    // Both answers occur often enough for the check to mean something.
    EXPECT_GT(fitting, 500);
    EXPECT_GT(refused, 500);
}

}  // namespace
