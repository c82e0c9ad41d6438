#include "tryharder/SymbolOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace corvane::tryharder {

namespace {

// A line still crosses the bars while it keeps this share of the scan line's contrast: the
// bars' ends lie where half their ink is left, as on a sharp print.
constexpr double kContrastKept = 0.5;
// Below this correlation with the scan line's grey a line crosses something else (text, a
// picture) even where it is as dark.
constexpr double kSameBars = 0.5;
// Shifts along the line tried at each step away from it, in pixels around the one the bars'
// lean so far predicts: the bars need not stand square on the scan line.
constexpr std::array<double, 5> kShifts = {-1.0, -0.5, 0.0, 0.5, 1.0};
constexpr double kShiftStep = 0.5;
// How far from the scan line's ends the outer bars' edges are looked for, in pixels, and how
// finely.
constexpr double kEndSearch = 2.5;
constexpr double kEndStep = 0.25;
// Light taken in beyond the outer bars when following them, so that their edges are in view.
constexpr double kWindowMargin = 2.0;
// Samples along a window at most; a third of a mean element apart, never closer than half a
// pixel.
constexpr int kWindowSamples = 64;
constexpr double kSamplesPerElement = 3;
constexpr double kFinestSample = 0.5;
// Lines shorter than this hold too few bars to follow.
constexpr double kMinLength = 6.0;
// Bars leaning further than this from square on the scan line (45 degrees) were not read along it.
constexpr double kMaxLean = 1.0;
// The outer bars' own windows: a share of the symbol's width (at least a few pixels), and how much
// further than the rest of the bars, as a share of the width, they are followed.
constexpr double kOuterWindowShare = 24;
constexpr double kMinOuterWindow = 3;
constexpr double kOuterReachShare = 3;
// Light this much wider than the widest space read inside a symbol (and at least this many
// pixels) ends it: its spaces are at most four modules, its quiet zones seven and more.
constexpr double kQuietWidest = 1.25;
constexpr double kMinQuiet = 3;
// Lines followed one pixel apart before the steps grow, so that the bars' lean is known before
// a step moves them by more than the shifts tried; then steps of a share of the reach so far,
// within bounds.
constexpr int kFineLines = 4;
constexpr double kStepShare = 4;
constexpr double kMinStep = 2;
constexpr double kMaxStep = 32;
// Windows less than this share inside the area are not followed further.
constexpr double kMinInside = 0.5;
// Halvings of the step that leaves the area, to find where the bars meet its edge.
constexpr int kEdgeHalvings = 6;
// Fewer runs than this inside a reading are no bars to measure.
constexpr std::size_t kMinRuns = 6;

// The area's grey copy, (b + g + r) / 3 as the reader sees it, in the caller's bitmap
// coordinates, interpolated between pixel centres (whole numbers).
class AreaGrey {
public:
    AreaGrey(const GreyImage& area, int x, int y)
        : area_(area), left_(x), top_(y), right_(x + area.width - 1), bottom_(y + area.height - 1)
    {
    }

    bool Inside(double x, double y) const { return x >= left_ && y >= top_ && x <= right_ && y <= bottom_; }  // NaN not

    std::optional<double> At(double x, double y) const
    {
        if (!Inside(x, y))
            return std::nullopt;
        return AtInside(x, y);
    }

    // Samples at (x + i * dx, y + i * dy), i < count, all inside.
    void Row(double x, double y, double dx, double dy, int count, double* out) const
    {
        for (int i = 0; i < count; ++i)
            out[i] = AtInside(x + i * dx, y + i * dy);
    }

private:
    double AtInside(double x, double y) const
    {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);  // not negative: truncation floors
        const std::size_t right = ix < right_ ? 1 : 0;
        const std::size_t down = iy < bottom_ ? static_cast<std::size_t>(area_.width) : 0;
        const std::uint8_t* p = area_.pixels.data() + static_cast<std::size_t>(iy - top_) * static_cast<std::size_t>(area_.width) +
                                static_cast<std::size_t>(ix - left_);
        const double fx = x - ix, fy = y - iy;
        const double a = p[0], b = p[right], c = p[down], d = p[down + right];
        const double upper = a + fx * (b - a), lower = c + fx * (d - c);
        return upper + fy * (lower - upper);
    }

    const GreyImage& area_;
    int left_, top_, right_, bottom_;
};

// Coordinates of the scan line: s along it in reading order, t towards the symbol's top.
struct Frame {
    double ox = 0, oy = 0;  // s = t = 0
    double ux = 1, uy = 0;  // reading direction
    // Up, for a symbol turned to read left to right: the reading direction turned a quarter
    // counter-clockwise as seen (y grows downwards).
    double Nx() const { return uy; }
    double Ny() const { return -ux; }

    std::optional<double> Grey(const AreaGrey& grey, double s, double t) const
    {
        return grey.At(ox + s * ux + t * Nx(), oy + s * uy + t * Ny());
    }
    OutlinePoint Point(double s, double t) const
    {
        // Pixel centres lie half a pixel into their squares.
        return {ox + s * ux + t * Nx() + 0.5, oy + s * uy + t * Ny() + 0.5};
    }
};

// A stretch of the scan line that is followed up and down the bars: samples about half a narrow
// element apart (finer would cost, coarser could fall in step with the modules), as many as fit
// in it up to kWindowSamples around its middle. `element` is the mean element's width, 0 when
// not known.
struct Window {
    double from = 0;
    double step = kFinestSample;
    int count = 0;

    Window(double a, double b, double element)
    {
        step = std::max(kFinestSample, element / kSamplesPerElement);
        count = std::min(static_cast<int>((b - a) / step) + 1, kWindowSamples);
        from = (a + b) / 2 - step * (count - 1) / 2.0;
    }
    double Centre() const { return from + step * (count - 1) / 2.0; }
};

// The window's grey on the line t, shifted by `shift` along it, NaN outside the area; returns
// the share of it inside.
double Profile(const AreaGrey& grey, const Frame& f, const Window& w, double t, double shift, std::vector<double>& out)
{
    out.resize(static_cast<std::size_t>(w.count));
    const double from = w.from + shift, last = from + (w.count - 1) * w.step;
    const double x = f.ox + t * f.Nx(), y = f.oy + t * f.Ny();
    // The area is a rectangle: a window whose ends lie in it lies in it.
    if (grey.Inside(x + from * f.ux, y + from * f.uy) && grey.Inside(x + last * f.ux, y + last * f.uy)) {
        grey.Row(x + from * f.ux, y + from * f.uy, w.step * f.ux, w.step * f.uy, w.count, out.data());
        return 1.0;
    }
    int inside = 0;
    for (int i = 0; i < w.count; ++i) {
        const auto v = f.Grey(grey, from + i * w.step, t);
        out[static_cast<std::size_t>(i)] = v ? *v : std::numeric_limits<double>::quiet_NaN();
        inside += v ? 1 : 0;
    }
    return static_cast<double>(inside) / w.count;
}

struct Match {
    double correlation = -1;
    double contrast = 0;  // the reference's contrast that the line keeps: 1 on the scan line
};

// The line's grey against the scan line's, where both are inside the area.
Match Compare(const std::vector<double>& p, const std::vector<double>& reference)
{
    double n = 0, meanP = 0, meanR = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!std::isnan(p[i]) && !std::isnan(reference[i])) {
            ++n;
            meanP += p[i];
            meanR += reference[i];
        }
    Match m;
    if (n < 2)
        return m;
    meanP /= n;
    meanR /= n;
    double covariance = 0, varianceP = 0, varianceR = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!std::isnan(p[i]) && !std::isnan(reference[i])) {
            covariance += (p[i] - meanP) * (reference[i] - meanR);
            varianceP += (p[i] - meanP) * (p[i] - meanP);
            varianceR += (reference[i] - meanR) * (reference[i] - meanR);
        }
    if (varianceR <= 0)
        return m;
    m.correlation = varianceP > 0 ? covariance / std::sqrt(varianceP * varianceR) : 0;
    m.contrast = covariance / varianceR;
    return m;
}

// The scan line's grey that lines along the bars are compared against, with its mean and
// variance over all its samples when it lies wholly in the area: most lines do too, and are
// compared with it far more often than it changes.
struct Reference {
    std::vector<double> grey;
    bool complete = false;
    double mean = 0, variance = 0;

    // From the scan line's grey and the share of it inside the area.
    Reference(std::vector<double> line, double inside) : grey(std::move(line)), complete(inside >= 1.0)
    {
        if (!complete || grey.size() < 2)
            return;
        for (const double r : grey)
            mean += r;
        mean /= static_cast<double>(grey.size());
        for (const double r : grey)
            variance += (r - mean) * (r - mean);
    }
};

// Compare(p, reference.grey) for a line wholly in the area, without looking for samples outside
// it: the same sums in the same order, and the reference's own worked out once.
Match Compare(const std::vector<double>& p, double inside, const Reference& reference)
{
    if (inside < 1.0 || !reference.complete || p.size() < 2)
        return Compare(p, reference.grey);
    const std::vector<double>& r = reference.grey;
    double meanP = 0;
    for (const double v : p)
        meanP += v;
    meanP /= static_cast<double>(p.size());
    double covariance = 0, varianceP = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        covariance += (p[i] - meanP) * (r[i] - reference.mean);
        varianceP += (p[i] - meanP) * (p[i] - meanP);
    }
    Match m;
    if (reference.variance <= 0)
        return m;
    m.correlation = varianceP > 0 ? covariance / std::sqrt(varianceP * reference.variance) : 0;
    m.contrast = covariance / reference.variance;
    return m;
}

// The bars' lean: the shift along the line per pixel up, fitted through the scan line (no shift
// at t = 0) by least squares.
struct Lean {
    double tt = 0, ts = 0;
    double Slope() const { return tt > 0 ? ts / tt : 0; }
    void Add(double t, double shift)
    {
        tt += t * t;
        ts += t * shift;
    }
    // A lean already known, which the window's own lines hardly move.
    static Lean Given(double slope) { return {kGiven, slope * kGiven}; }
    bool Known() const { return tt >= kGiven; }
    static constexpr double kGiven = 1e9;
};

// The bars run on to the area's edge, which lies between the lines `inside` and `outside`: where
// the window's middle leaves the area, and half a pixel on to the edge of the pixels it last saw.
double AreaEdge(const AreaGrey& grey, const Frame& f, const Window& w, double inside, double outside, double lean)
{
    std::vector<double> p;
    const double direction = outside > inside ? 1 : -1;
    for (int i = 0; i < kEdgeHalvings; ++i) {
        const double t = (inside + outside) / 2;
        (Profile(grey, f, w, t, lean * t, p) >= kMinInside ? inside : outside) = t;
    }
    return inside + direction * 0.5;
}

// One line across the bars, parallel to the scan line: the best of the shifts tried.
struct Line {
    bool inside = false;  // enough of it in the area
    Match best;
    double shift = 0;  // along the scan line, to line the bars up
    bool OnBars() const { return inside && best.contrast >= kContrastKept && best.correlation >= kSameBars; }
};

// `wide`: all the shifts, while the lean is not known yet; otherwise the three in the middle.
Line LookAt(const AreaGrey& grey, const Frame& f, const Window& w, const Reference& reference, double t,
            double predicted, bool wide)
{
    thread_local std::vector<double> p;  // no allocation a line
    std::array<double, kShifts.size()> correlation{};
    Line line;
    const std::size_t first = wide ? 0 : 1, end = wide ? kShifts.size() : kShifts.size() - 1;
    std::size_t at = first;
    for (std::size_t j = first; j < end; ++j) {
        const double inside = Profile(grey, f, w, t, predicted + kShifts[j], p);
        if (inside < kMinInside)
            return line;
        const Match m = Compare(p, inside, reference);
        correlation[j] = m.correlation;
        if (m.correlation > line.best.correlation) {
            line.best = m;
            at = j;
        }
    }
    line.inside = true;
    // The best shift between the tried ones: the top of a parabola through three.
    line.shift = predicted + kShifts[at];
    if (at > first && at + 1 < end) {
        const double curve = correlation[at - 1] - 2 * correlation[at] + correlation[at + 1];
        if (curve < 0)
            line.shift += kShiftStep * (correlation[at - 1] - correlation[at + 1]) / (2 * curve);
    }
    return line;
}

// How far the window's bars reach from the scan line in `direction` (1 up, -1 down), at most
// `limit` pixels; the shifts that line them up go into `lean`. After a few lines a pixel apart
// the steps grow with the bars' reach so far; the step that leaves them is halved down to a
// pixel, unless a `rough` reach, the last line found on the bars, will do.
double FollowOneWay(const AreaGrey& grey, const Frame& f, const Window& w, const Reference& reference,
                    int direction, int limit, bool rough, Lean& lean)
{
    double kept = 1;     // contrast of the last line on the bars
    double reached = 0;  // that line
    int lines = 0;
    const auto look = [&](double t) {
        return LookAt(grey, f, w, reference, t, lean.Slope() * t, lines < kFineLines && !lean.Known());
    };
    const auto keep = [&](double t, const Line& line) {
        lean.Add(t, line.shift);
        kept = line.best.contrast;
        reached = t;
    };
    for (;; ++lines) {
        const double step = lines < kFineLines ? 1.0 : std::clamp(std::floor(std::abs(reached) / kStepShare), kMinStep, kMaxStep);
        double t = reached + direction * step;
        if (std::abs(t) > limit)
            return reached;
        Line line = look(t);
        if (line.OnBars()) {
            keep(t, line);
            continue;
        }
        if (rough)
            return reached;
        while (std::abs(t - reached) > 1) {
            const double middle = reached + direction * std::floor(std::abs(t - reached) / 2);
            const Line m = look(middle);
            if (m.OnBars()) {
                keep(middle, m);
            } else {
                t = middle;
                line = m;
            }
        }
        if (!line.inside)
            return AreaEdge(grey, f, w, reached, t, lean.Slope());
        if (line.best.contrast < kContrastKept) {
            // Between the last line on the bars and this one, where half the contrast is left.
            const double drop = kept - line.best.contrast;
            return reached + direction * std::clamp((kept - kContrastKept) / drop, 0.0, 1.0);
        }
        return reached + direction * 0.5;  // something else, as dark, goes on from here
    }
}

// How far a window's bars reach above (up, t > 0) and below (down, t < 0) the scan line, and
// how they lean.
struct Reach {
    double up = 0, down = 0;
    double lean = 0;
};

Reach Follow(const AreaGrey& grey, const Frame& f, const Window& w, Lean lean, int limitUp, int limitDown,
             bool rough = false)
{
    std::vector<double> line;
    const double inside = Profile(grey, f, w, 0, 0, line);
    if (inside < kMinInside || Compare(line, line).contrast <= 0)
        return {};
    const Reference reference(std::move(line), inside);
    Reach reach;
    reach.up = FollowOneWay(grey, f, w, reference, 1, limitUp, rough, lean);
    reach.down = FollowOneWay(grey, f, w, reference, -1, limitDown, rough, lean);
    reach.lean = lean.Slope();
    return reach;
}

// The outer edge of the first bar (entering: light before, dark after) or of the last (light
// after) nearest `s` on the scan line, where its grey crosses `threshold`; `s` when none is near.
double EdgeNear(const AreaGrey& grey, const Frame& f, double s, bool entering, double threshold)
{
    double best = s;
    double distance = kEndSearch + 1;
    std::optional<double> previous;
    for (double at = s - kEndSearch; at <= s + kEndSearch; at += kEndStep) {
        const auto v = f.Grey(grey, at, 0);
        if (v && previous) {
            const bool crosses = entering ? (*previous > threshold && *v <= threshold)
                                          : (*previous <= threshold && *v > threshold);
            if (crosses) {
                const double edge = at - kEndStep + kEndStep * (*previous - threshold) / (*previous - *v);
                if (std::abs(edge - s) < distance) {
                    distance = std::abs(edge - s);
                    best = edge;
                }
            }
        }
        previous = v;
    }
    return best;
}

// Halfway between the darkest and lightest grey on the scan line and just beyond its ends.
double MiddleGrey(const AreaGrey& grey, const Frame& f, double length)
{
    double dark = 255, light = 0;
    for (double at = -kEndSearch; at <= length + kEndSearch; at += kFinestSample)
        if (const auto v = f.Grey(grey, at, 0)) {
            dark = std::min(dark, *v);
            light = std::max(light, *v);
        }
    return (dark + light) / 2;
}

// Where the side through a and b (s, t pairs) meets the edge s = edge + lean * t.
std::pair<double, double> Meet(std::pair<double, double> a, std::pair<double, double> b, double edge, double lean)
{
    const double ds = b.first - a.first, dt = b.second - a.second;
    const double across = ds - lean * dt;
    if (std::abs(across) < 1e-9)
        return {edge + lean * a.second, a.second};
    const double k = (edge - (a.first - lean * a.second)) / across;
    return {a.first + k * ds, a.second + k * dt};
}

// The first and last bar's edges on a line across the symbol, in its frame: false when they are
// too close to follow.
bool FindEnds(const AreaGrey& grey, const Frame& f, double length, double& start, double& end)
{
    const double threshold = MiddleGrey(grey, f, length);
    start = EdgeNear(grey, f, 0, true, threshold);
    end = EdgeNear(grey, f, length, false, threshold);
    return end - start >= kMinLength;
}

// A stretch of light or dark along a line.
struct Run {
    double from, to;
    bool dark;
};

// Runs of light and dark along the line from `from` to `to`, split at `threshold`: from where the
// line is inside the area to where it leaves it.
std::vector<Run> RunsAlong(const AreaGrey& grey, const Frame& f, double from, double to, double threshold)
{
    std::vector<Run> runs;
    for (double at = from; at <= to; at += kFinestSample) {
        const auto v = f.Grey(grey, at, 0);
        if (!v) {
            if (runs.empty())
                continue;
            break;
        }
        const bool dark = *v <= threshold;
        if (runs.empty() || runs.back().dark != dark)
            runs.push_back({at, at + kFinestSample, dark});
        else
            runs.back().to = at + kFinestSample;
    }
    return runs;
}

// The mean width of the runs from a to b: about one and a half narrow elements in every
// symbology. Stray pixels of noise only make it smaller; 0 when there are too few runs to tell.
double MeanElement(const std::vector<Run>& runs, double a, double b)
{
    const auto count = std::count_if(runs.begin(), runs.end(), [&](const Run& r) { return r.to > a && r.from < b; });
    return count < static_cast<std::ptrdiff_t>(kMinRuns) ? 0 : (b - a) / static_cast<double>(count);
}

// The symbol's extent along a line square across its bars, 0 to `length` being a part of it that
// was read, and the width of its mean element. Unless its ends are known to be the symbol's,
// the bars are followed outwards from the middle, over spaces, to the first light as wide as a
// quiet zone or the area's edge, at most `length` further each way. The old ends stay when the
// line holds too few bars to tell.
struct Extent {
    double from = 0, to = 0;
    double element = 0;  // the mean element's width, 0 when not known
};

Extent WholeSymbol(const AreaGrey& grey, const Frame& f, double length, bool beyond)
{
    const std::vector<Run> runs = RunsAlong(grey, f, -length, 2 * length, MiddleGrey(grey, f, length));
    const double element = MeanElement(runs, 0, length);
    if (element <= 0 || !beyond)
        return {0, length, element};
    // Light wider than any space inside the part read, by a margin, is a quiet zone: blur widens
    // the spaces inside and out alike.
    double widest = 0;
    for (const Run& r : runs)
        if (!r.dark && r.from > 0 && r.to < length)
            widest = std::max(widest, r.to - r.from);
    const double quiet = std::max(kMinQuiet, kQuietWidest * widest);
    std::size_t middle = 0;
    while (middle + 1 < runs.size() && runs[middle].to <= length / 2)
        ++middle;
    // A light run wide enough for a quiet zone.
    const auto margin = [&](std::size_t i) { return !runs[i].dark && runs[i].to - runs[i].from >= quiet; };
    std::size_t first = middle, last = middle;
    while (first > 0 && !margin(first - 1))
        --first;
    while (last + 1 < runs.size() && !margin(last + 1))
        ++last;
    // The outer runs are bars: a light run at either end is a margin.
    while (first < last && !runs[first].dark)
        ++first;
    while (last > first && !runs[last].dark)
        --last;
    if (!runs[first].dark)
        return {0, length, element};
    return {runs[first].from, runs[last].to, element};
}

// The two halves of the line from the first bar's edge (s = 0) to the last's (s = span),
// followed each on its own: a symbol seen at a slant has bars that grow shorter towards one end
// and lean differently at each.
struct Halves {
    Window first, last;
    Reach a, b;
};

Halves FollowHalves(const AreaGrey& grey, const Frame& f, double span, double element, int limit)
{
    Halves h{Window(-kWindowMargin, span / 2, element), Window(span / 2, span + kWindowMargin, element), {}, {}};
    h.a = Follow(grey, f, h.first, Lean{}, limit, limit);
    h.b = Follow(grey, f, h.last, Lean{}, limit, limit);
    return h;
}

double Degrees(double dx, double dy)
{
    // Counter-clockwise as seen: y grows downwards.
    double degrees = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360.0;
    return degrees >= 360.0 ? 0.0 : degrees;
}

Outline AlongTheLine(const Frame& f, double length)
{
    Outline o;
    o.corners = {f.Point(0, 0), f.Point(length, 0), f.Point(length, 0), f.Point(0, 0)};
    o.degrees = length > 0 ? Degrees(f.ux, f.uy) : 0.0;
    return o;
}

}  // namespace

// The symbol measured square across its bars: its frame (s = 0 on the first bar's edge) and its
// corners in it as (s, t) pairs.
struct Squared {
    Frame f;
    std::array<std::pair<double, double>, 4> st{};
    bool found = false;
};

// `f` runs square across the bars from the first bar's edge, as far as `across` is known to hold
// bars; `beyond`: look for more of them past both ends.
Squared Square(const AreaGrey& grey, Frame f, double across, bool beyond, int limit)
{
    const Extent whole = WholeSymbol(grey, f, across, beyond);
    f.ox += whole.from * f.ux;
    f.oy += whole.from * f.uy;
    double start = 0, end = 0;
    if (!FindEnds(grey, f, whole.to - whole.from, start, end))
        return {};
    f.ox += start * f.ux;
    f.oy += start * f.uy;
    const double span = end - start;
    const Halves h = FollowHalves(grey, f, span, whole.element, limit);

    // The sides through the halves' reach, at their middles; the outer bars may reach further
    // (the guard bars of EAN and UPC symbols do), which their own narrow windows find.
    const auto at = [](const Window& w, const Reach& r, double t) { return std::pair{w.Centre() + r.lean * t, t}; };
    Squared q{f, {}, true};
    auto& st = q.st;
    st = {
        Meet(at(h.first, h.a, h.a.up), at(h.last, h.b, h.b.up), 0, h.a.lean),
        Meet(at(h.first, h.a, h.a.up), at(h.last, h.b, h.b.up), span, h.b.lean),
        Meet(at(h.first, h.a, h.a.down), at(h.last, h.b, h.b.down), span, h.b.lean),
        Meet(at(h.first, h.a, h.a.down), at(h.last, h.b, h.b.down), 0, h.a.lean),
    };
    const double outerWidth = std::max(kMinOuterWindow, span / kOuterWindowShare);
    const int further = static_cast<int>(span / kOuterReachShare);
    const auto outer = [&](const Window& w, const Reach& half, double edge, std::size_t top, std::size_t bottom) {
        const Reach r = Follow(grey, f, w, Lean::Given(half.lean), static_cast<int>(std::ceil(st[top].second)) + further,
                               static_cast<int>(std::ceil(-st[bottom].second)) + further);
        if (r.up > st[top].second)
            st[top] = {edge + half.lean * r.up, r.up};
        if (r.down < st[bottom].second)
            st[bottom] = {edge + half.lean * r.down, r.down};
    };
    outer(Window(-kWindowMargin, outerWidth, whole.element), h.a, 0, 0, 3);
    outer(Window(span - outerWidth, span + kWindowMargin, whole.element), h.b, span, 1, 2);
    return q;
}

Outline MeasureOutline(const GreyImage& area, int x, int y, const ReadAlong& read)
{
    const int x0 = read.x0, y0 = read.y0, x1 = read.x1, y1 = read.y1;
    const int width = area.width, height = area.height;
    const AreaGrey grey(area, x, y);
    const int limit = width + height;
    // First along the scan line, which need not cross the bars square.
    Frame line;
    line.ox = x0;
    line.oy = y0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = std::hypot(dx, dy);
    if (length > 0) {
        line.ux = dx / length;
        line.uy = dy / length;
    }
    double start = 0, end = 0;
    if (length < kMinLength || !FindEnds(grey, line, length, start, end))
        return AlongTheLine(line, length);
    // Roughly, over the whole line: how the bars lean and where their middle is.
    const double element = MeanElement(RunsAlong(grey, line, start, end, MiddleGrey(grey, line, length)), start, end);
    const Reach seen =
        Follow(grey, line, Window(start - kWindowMargin, end + kWindowMargin, element), Lean{}, limit, limit, true);

    // Then square across the bars, halfway up them: there every bar is crossed (a scan line
    // through the guard bars of an EAN or UPC symbol misses the others' ends), and the bars'
    // ends run along the windows.
    const double lean = std::clamp(seen.lean, -kMaxLean, kMaxLean);
    const double halfway = (seen.up + seen.down) / 2;
    const double upX = line.Nx() + lean * line.ux, upY = line.Ny() + lean * line.uy;
    const double norm = std::hypot(upX, upY);
    Frame f;
    f.ux = -upY / norm;  // the up direction turned a quarter clockwise as seen
    f.uy = upX / norm;
    const double firstS = start + lean * halfway, lastS = end + lean * halfway;
    const double firstX = x0 + firstS * line.ux + halfway * line.Nx(), firstY = y0 + firstS * line.uy + halfway * line.Ny();
    const double lastX = x0 + lastS * line.ux + halfway * line.Nx(), lastY = y0 + lastS * line.uy + halfway * line.Ny();
    const double midX = (firstX + lastX) / 2, midY = (firstY + lastY) / 2;
    const double before = (midX - firstX) * f.ux + (midY - firstY) * f.uy;
    const double across = (lastX - firstX) * f.ux + (lastY - firstY) * f.uy;
    f.ox = midX - before * f.ux;
    f.oy = midY - before * f.uy;
    const Squared q = Square(grey, f, across, !read.whole, limit);
    if (!q.found)
        return AlongTheLine(line, length);

    // A symbol cut by the area's edge ends there.
    Outline o;
    for (std::size_t i = 0; i < q.st.size(); ++i) {
        const OutlinePoint p = q.f.Point(q.st[i].first, q.st[i].second);
        o.corners[i] = {std::clamp(p.x, static_cast<double>(x), static_cast<double>(x) + width),
                        std::clamp(p.y, static_cast<double>(y), static_cast<double>(y) + height)};
    }
    const auto& c = o.corners;
    o.degrees = Degrees((c[1].x + c[2].x - c[0].x - c[3].x) / 2, (c[1].y + c[2].y - c[0].y - c[3].y) / 2);
    return o;
}

}  // namespace corvane::tryharder
