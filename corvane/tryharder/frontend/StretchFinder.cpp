#include "tryharder/frontend/StretchFinder.h"

#include <algorithm>
#include <vector>

namespace corvane::tryharder {

namespace {

// The fewest elements any symbol has: Interleaved 2 of 5 with one pair of digits.
constexpr std::size_t kMinElements = 17;
// A light run at least this many times the typical element beside it ends a symbol. The typical
// element is one or two modules wide and a quiet zone is about ten, so 5 leaves room for tight
// margins without cutting at a symbol's own widest space (four modules at most).
constexpr float kQuietFactor = 5.0f;
// Elements looked at beside a margin to judge its width.
constexpr std::size_t kNeighbours = 12;
// Each start is tried up to this many following ends, so one false margin does not lose a symbol.
constexpr int kEndsPerStart = 2;

// The smallest of runs[from .. from + kNeighbours - 1] (`ahead`) and of
// runs[from - kNeighbours + 1 .. from] (behind), clipped to the runs, for every `from`: the
// prefix minimum of one block of kNeighbours and the suffix minimum of the block before cover any
// such window, in three passes.
struct NeighbourMinima {
    std::vector<float> ahead, behind;

    explicit NeighbourMinima(std::span<const float> runs)
    {
        const std::size_t n = runs.size();
        std::vector<float> prefix(runs.begin(), runs.end());
        std::vector<float> suffix(runs.begin(), runs.end());
        for (std::size_t block = 0; block < n; block += kNeighbours) {
            const std::size_t last = std::min(n, block + kNeighbours) - 1;
            for (std::size_t i = block + 1; i <= last; ++i)
                prefix[i] = std::min(prefix[i], prefix[i - 1]);
            for (std::size_t i = last; i-- > block;)
                suffix[i] = std::min(suffix[i], suffix[i + 1]);
        }
        // A window within one block starts at the block's start or ends at the runs' end.
        const auto smallest = [&](std::size_t a, std::size_t b) {
            if (a / kNeighbours != b / kNeighbours)
                return std::min(suffix[a], prefix[b]);
            return a % kNeighbours == 0 ? prefix[b] : suffix[a];
        };
        ahead.resize(n);
        behind.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            ahead[k] = smallest(k, std::min(n - 1, k + kNeighbours - 1));
            behind[k] = smallest(k + 1 >= kNeighbours ? k + 1 - kNeighbours : 0, k);
        }
    }
};

// Whether `margin` is at least kQuietFactor times the median width of up to kNeighbours runs from
// `from` going `direction` (+1 or -1), whose smallest is `smallest`.
bool WideAgainst(float margin, float smallest, std::span<const float> runs, std::size_t from, int direction)
{
    // Most margins inside a symbol fail against the smallest neighbour already.
    if (margin < kQuietFactor * smallest) {
        return false;
    }
    // The margin holds against the median (the middle one in order, count / 2 from 0) exactly
    // when it holds against more than count / 2 of them: those it holds against are the smallest.
    std::size_t count = 0;
    std::size_t held = 0;
    for (auto k = static_cast<std::ptrdiff_t>(from);
         count < kNeighbours && k >= 0 && k < static_cast<std::ptrdiff_t>(runs.size()); k += direction) {
        held += margin >= kQuietFactor * runs[static_cast<std::size_t>(k)] ? 1 : 0;
        ++count;
    }
    return held > count / 2;
}

}  // namespace

void FindStretches(std::span<const float> runs, bool firstDark, std::vector<Stretch>& out)
{
    out.clear();
    const std::size_t n = runs.size();
    const auto isBar = [&](std::size_t k) { return (k % 2 == 0) == firstDark; };
    std::vector<std::size_t> starts;
    std::vector<std::size_t> ends;
    const NeighbourMinima minima(runs);
    // A bar touching an end of the line may still be a symbol's first or last bar: a symbol that
    // fills the picture has no margin to show.
    for (std::size_t k = 0; k < n; ++k) {
        if (!isBar(k)) {
            continue;
        }
        if (k <= 1 || WideAgainst(runs[k - 1], minima.ahead[k], runs, k, +1)) {
            starts.push_back(k);
        }
        if (k + 2 >= n || WideAgainst(runs[k + 1], minima.behind[k], runs, k, -1)) {
            ends.push_back(k);
        }
    }
    auto end = ends.begin();
    for (std::size_t start : starts) {
        end = std::lower_bound(end, ends.end(), start + kMinElements - 1);
        int taken = 0;
        for (auto e = end; e != ends.end() && taken < kEndsPerStart; ++e, ++taken) {
            out.push_back({start, *e});
        }
    }
}

}  // namespace corvane::tryharder
