#include "tryharder/frontend/LineCandidates.h"

#include <algorithm>
#include <cmath>

#include "decoders/BarcodeTypeCode.h"
#include "tryharder/frontend/CandidateType.h"
#include "tryharder/frontend/FixedWidthFit.h"
#include "tryharder/frontend/RetailProfile.h"
#include "tryharder/frontend/StretchFinder.h"
#include "tryharder/frontend/TwoWidthFit.h"

namespace corvane::tryharder {

namespace {

// Fewer edges than this cannot hold the smallest symbol.
constexpr std::size_t kMinEdges = 18;
constexpr std::size_t kEan13Elements = 59;
// Elements beyond an EAN-13's own that a stretch may carry and still be searched for one.
constexpr std::size_t kMaxStrayElements = 8;

struct Scratch {
    std::vector<float> samples;
    EdgeList edges;
    std::vector<float> bounds;
    std::vector<float> runs;
    std::vector<Stretch> stretches;
    std::vector<float> widths;
    std::vector<std::u16string> modules;
    std::u16string twoWidths;
    std::u16string localTwoWidths;
};

// Elements at each end of a symbol whose narrow ones give the module that its margin on that
// side is counted in: on a curved or slanted label the module near an end can be well below the
// symbol's mean.
constexpr std::size_t kEndElements = 12;

// The mean width of the one-module elements of `modules` among its elements `from` to `to`
// (exclusive), whose widths are `widths`. A two-width reading writes a wide element as two
// modules however wide it is printed, so its length over its module count overstates the module
// where wide is near three. 0 when no element there is one module wide.
float NarrowWidth(const std::u16string& modules, const std::vector<float>& widths, std::size_t from, std::size_t to)
{
    float sum = 0;
    int count = 0;
    std::size_t element = 0;
    for (std::size_t i = 0; i < modules.size() && element < widths.size(); ++element) {
        std::size_t j = i;
        while (j < modules.size() && modules[j] == modules[i]) {
            ++j;
        }
        if (j - i == 1 && element >= from && element < to) {
            sum += widths[element];
            ++count;
        }
        i = j;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// Margins in the narrow elements nearest to them. `widths` are in reading order.
void AddFitted(Scratch& s, float firstEdge, float lastEdge, float before, float after,
               std::vector<LineCandidate>& out)
{
    const std::size_t n = s.widths.size();
    for (std::u16string& m : s.modules) {
        if (DetectBarcodeType(m) == BarcodeUnknown) {
            continue;
        }
        float mean = NarrowWidth(m, s.widths, 0, n);
        if (mean <= 0) {
            mean = std::abs(lastEdge - firstEdge) / static_cast<float>(m.size());
        }
        const float head = NarrowWidth(m, s.widths, 0, std::min(n, kEndElements));
        const float tail = NarrowWidth(m, s.widths, n - std::min(n, kEndElements), n);
        out.push_back({std::move(m), firstEdge, lastEdge, before / (head > 0 ? std::min(head, mean) : mean),
                       after / (tail > 0 ? std::min(tail, mean) : mean)});
    }
}

// Fits the runs first..last (bars both) read from either end; `twoWidths` also the two-width form.
void ReadSpan(Scratch& s, std::size_t first, std::size_t last, bool twoWidths, std::vector<LineCandidate>& out)
{
    const float firstEdge = s.bounds[first];
    const float lastEdge = s.bounds[last + 1];
    // A bar at an end of the line has no margin at all on that side.
    const float before = first > 0 ? s.runs[first - 1] : 0.0f;
    const float after = last + 1 < s.runs.size() ? s.runs[last + 1] : 0.0f;
    s.widths.assign(s.runs.begin() + static_cast<std::ptrdiff_t>(first),
                    s.runs.begin() + static_cast<std::ptrdiff_t>(last + 1));
    s.modules.clear();
    FitFixedWidths(s.widths, s.modules);
    const bool local = twoWidths && FitTwoWidthsLocally(s.widths, s.localTwoWidths);
    twoWidths = twoWidths && FitTwoWidths(s.widths, s.twoWidths);
    if (twoWidths) {
        s.modules.push_back(s.twoWidths);
    }
    if (local && (!twoWidths || s.localTwoWidths != s.twoWidths)) {
        s.modules.push_back(s.localTwoWidths);
    }
    AddFitted(s, firstEdge, lastEdge, before, after, out);
    // The decoders read left to right only: the same stretch read from its other end.
    std::reverse(s.widths.begin(), s.widths.end());
    s.modules.clear();
    FitFixedWidths(s.widths, s.modules);
    if (twoWidths) {
        s.modules.emplace_back(s.twoWidths.rbegin(), s.twoWidths.rend());
    }
    if (local && (!twoWidths || s.localTwoWidths != s.twoWidths)) {
        s.modules.emplace_back(s.localTwoWidths.rbegin(), s.localTwoWidths.rend());
    }
    AddFitted(s, lastEdge, firstEdge, after, before, out);
}

// Whether the readings fitted to a stretch, from `from` on in `out`, show a sharp symbol, which
// reading its grey levels could not better: one that fits a fixed-width symbology at all (its
// element count and module widths already hold), or a two-width reading that decodes in full. The
// two-width readings that blur makes of a retail symbol decode to nothing.
bool FitsSharply(const std::vector<LineCandidate>& out, std::size_t from)
{
    return std::any_of(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), [](const LineCandidate& c) {
        const BarcodeTypeCode type = CandidateType(c.modules);
        if (type == BarcodeEanUpc || type == BarcodeUpcE || type == BarcodeCode128) {
            return true;
        }
        return !FullText(c.modules).empty();
    });
}

// EAN and UPC read from the grey levels between the stretch's outer bars, both ways.
void ReadProfiles(Scratch& s, std::size_t first, std::size_t last, float quietModules, std::vector<LineCandidate>& out)
{
    const float firstEdge = s.bounds[first];
    const float lastEdge = s.bounds[last + 1];
    const float before = first > 0 ? s.runs[first - 1] : 0.0f;
    const float after = last + 1 < s.runs.size() ? s.runs[last + 1] : 0.0f;
    for (int way = 0; way < 2; ++way) {
        const float from = way == 0 ? firstEdge : lastEdge;
        const float to = way == 0 ? lastEdge : firstEdge;
        s.modules.clear();
        ReadRetailProfiles(s.samples, from, to, last - first + 1, std::min(before, after), quietModules, s.modules);
        for (std::u16string& m : s.modules) {
            const float module = std::abs(lastEdge - firstEdge) / static_cast<float>(m.size());
            out.push_back({std::move(m), from, to, (way == 0 ? before : after) / module,
                           (way == 0 ? after : before) / module});
        }
    }
}

}  // namespace

void ReadLineCandidates(const GreyView& image, const ScanLineGeometry& line, int across,
                        const EdgeOptions& options, std::vector<LineCandidate>& out)
{
    out.clear();
    thread_local Scratch s;
    SampleLine(image, line, across, s.samples);
    EdgeOptions used = options;
    if (options.noiseFloor) {
        used.minContrast = std::max(options.minContrast, NoiseFloor(s.samples));
    }
    if (options.betweenExtremes) {
        FindEdgesBetweenExtremes(s.samples, used, s.edges);
    } else {
        FindEdges(s.samples, used, s.edges);
    }
    const std::vector<float>& e = s.edges.edges;
    if (e.size() < kMinEdges) {
        return;
    }
    // Run j lies between boundary j and j + 1: the line's ends and its edges.
    s.bounds.clear();
    s.bounds.push_back(s.edges.begin);
    s.bounds.insert(s.bounds.end(), e.begin(), e.end());
    s.bounds.push_back(s.edges.end);
    s.runs.clear();
    for (std::size_t k = 1; k < s.bounds.size(); ++k) {
        s.runs.push_back(s.bounds[k] - s.bounds[k - 1]);
    }
    FindStretches(s.runs, s.edges.startsDark, s.stretches);
    for (const Stretch& st : s.stretches) {
        const std::size_t fitted = out.size();
        ReadSpan(s, st.first, st.last, true, out);
        if (options.retailProfiles && !FitsSharply(out, fitted)) {
            ReadProfiles(s, st.first, st.last, options.profileQuiet, out);
        }
        // Text or a cut bar beside an EAN-13 or UPC-A without a margin between them joins its
        // stretch: the symbol's own element count is tried at each bar near the stretch's ends.
        const std::size_t n = st.last - st.first + 1;
        if (n > kEan13Elements && n <= kEan13Elements + kMaxStrayElements) {
            for (std::size_t skip = 0; skip <= n - kEan13Elements; skip += 2) {
                ReadSpan(s, st.first + skip, st.first + skip + kEan13Elements - 1, false, out);
            }
        }
    }
}

}  // namespace corvane::tryharder
