#include "outlook/relaxation.h"

#include <algorithm>
#include <cstddef>

namespace outlook {

namespace {

constexpr double kEps = 1e-9;

// The first phase of the simplex method, revised, with the basis inverse
// kept whole: the programs are small (an agent row each, a row per run).
// Rows 0..A-1 say each agent's mix sums to one; rows A.. that the runs hold
// enough. Artificial variables start on the agents' rows; their sum is
// driven down, and what remains of it at the optimum says whether a mix
// fits.
class Phase1 {
public:
    Phase1(const Menus& menus, const std::vector<int>& supply)
        : menus_(menus),
          agents_(static_cast<int>(menus.agents.size())),
          runs_(menus.runs),
          rows_(agents_ + runs_),
          inverse_(static_cast<std::size_t>(rows_) * rows_, 0.0),
          value_(rows_),
          head_(rows_)
    {
        for (int r = 0; r < rows_; ++r) {
            at(r, r) = 1.0;
            value_[r] = r < agents_ ? 1.0 : supply[r - agents_];
            head_[r] = r < agents_ ? Var{Var::Artificial, r, 0} : Var{Var::Slack, r - agents_, 0};
        }
    }

    bool fits()
    {
        const int limit = 50 * rows_ + 500;
        std::vector<double> price(rows_), column(rows_);
        for (int step = 0; step < limit; ++step) {
            if (artificialSum() <= kEps) return true;
            // Prices: the artificials cost one each, the rest nothing.
            std::fill(price.begin(), price.end(), 0.0);
            for (int r = 0; r < rows_; ++r) {
                if (head_[r].kind != Var::Artificial) continue;
                for (int c = 0; c < rows_; ++c) price[c] += at(r, c);
            }
            Var enter{};
            double best = -kEps;
            for (int q = 0; q < runs_; ++q) {
                if (-price[agents_ + q] < best) {
                    best = -price[agents_ + q];
                    enter = {Var::Slack, q, 0};
                }
            }
            for (int j = 0; j < agents_; ++j) {
                const std::vector<int>& list = menus_.agents[j];
                const std::size_t count = list.size() / runs_;
                for (std::size_t k = 0; k < count; ++k) {
                    const int* menu = &list[k * runs_];
                    double d = -price[j];
                    for (int q = 0; q < runs_; ++q) d -= price[agents_ + q] * menu[q];
                    if (d < best) {
                        best = d;
                        enter = {Var::Menu, j, static_cast<int>(k)};
                    }
                }
            }
            if (enter.kind == Var::None) return false;  // optimal, artificials left over
            columnOf(enter, column);
            int leave = -1;
            double ratio = 0;
            for (int r = 0; r < rows_; ++r) {
                if (column[r] <= kEps) continue;
                const double t = value_[r] / column[r];
                if (leave < 0 || t < ratio - kEps ||
                    (t <= ratio + kEps && head_[r].kind == Var::Artificial &&
                     head_[leave].kind != Var::Artificial)) {
                    leave = r;
                    ratio = t;
                }
            }
            if (leave < 0) return true;  // cannot happen in a bounded phase one
            pivot(leave, column);
            head_[leave] = enter;
        }
        return true;  // gave up: let the search decide
    }

    // The menu each agent's mix weighs most, from the basis.
    std::vector<int> choice() const
    {
        std::vector<int> out(agents_, -1);
        std::vector<double> weight(agents_, 0.0);
        for (int r = 0; r < rows_; ++r) {
            if (head_[r].kind != Var::Menu || value_[r] <= weight[head_[r].index]) continue;
            weight[head_[r].index] = value_[r];
            out[head_[r].index] = head_[r].menu;
        }
        return out;
    }

private:
    struct Var {
        enum Kind { None, Menu, Slack, Artificial } kind = None;
        int index = 0;  // agent, run or row
        int menu = 0;
    };

    double& at(int r, int c) { return inverse_[static_cast<std::size_t>(r) * rows_ + c]; }

    double artificialSum() const
    {
        double sum = 0;
        for (int r = 0; r < rows_; ++r)
            if (head_[r].kind == Var::Artificial) sum += value_[r];
        return sum;
    }

    void columnOf(const Var& v, std::vector<double>& out)
    {
        for (int r = 0; r < rows_; ++r) {
            if (v.kind == Var::Slack) {
                out[r] = at(r, agents_ + v.index);
                continue;
            }
            const int* menu = &menus_.agents[v.index][static_cast<std::size_t>(v.menu) * runs_];
            double sum = at(r, v.index);
            for (int q = 0; q < runs_; ++q) sum += at(r, agents_ + q) * menu[q];
            out[r] = sum;
        }
    }

    void pivot(int row, const std::vector<double>& column)
    {
        const double p = column[row];
        for (int c = 0; c < rows_; ++c) at(row, c) /= p;
        value_[row] /= p;
        for (int r = 0; r < rows_; ++r) {
            if (r == row || column[r] == 0.0) continue;
            const double f = column[r];
            for (int c = 0; c < rows_; ++c) at(r, c) -= f * at(row, c);
            value_[r] -= f * value_[row];
            if (value_[r] < 0 && value_[r] > -kEps) value_[r] = 0;
        }
    }

    const Menus& menus_;
    int agents_, runs_, rows_;
    std::vector<double> inverse_;
    std::vector<double> value_;
    std::vector<Var> head_;
};

}  // namespace

bool mixFits(const Menus& menus, const std::vector<int>& supply, std::vector<int>* choice)
{
    if (menus.agents.empty()) return true;
    for (const std::vector<int>& list : menus.agents)
        if (list.empty()) return false;
    for (int s : supply)
        if (s < 0) return false;
    Phase1 lp(menus, supply);
    const bool fits = lp.fits();
    if (fits && choice) *choice = lp.choice();
    return fits;
}

}  // namespace outlook
