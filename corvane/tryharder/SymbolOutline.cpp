#include "tryharder/SymbolOutline.h"

#include "reader/OwnedBitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
// Samples along a window at most, and never closer than half a pixel.
constexpr double kWindowSamples = 128;
constexpr double kFinestSample = 0.5;
// Lines shorter than this hold too few bars to follow.
constexpr double kMinLength = 6.0;
// Bars leaning further than this from square on the scan line (45 degrees) were not read along it.
constexpr double kMaxLean = 1.0;
// The outer bars' own windows: a share of the symbol's width (at least a few pixels), and how much
// further than the rest of the bars, as a share of the width, they are followed.
constexpr double kOuterWindowShare = 24;
constexpr double kMinOuterWindow = 3;
constexpr double kOuterReachShare = 8;
// Light this many narrow elements wide (and at least this many pixels) ends a symbol: wider than
// any space inside one, narrower than the quiet zones beside it.
constexpr double kQuietNarrow = 8;
constexpr double kMinQuiet = 3;
// Halvings of the step that leaves the area, to find where the bars meet its edge.
constexpr int kEdgeHalvings = 6;
// Fewer runs than this inside a reading are no bars to measure.
constexpr std::size_t kMinRuns = 6;

// The area's grey, (b + g + r) / 3 as the reader sees it, between pixel centres (whole numbers).
class AreaGrey {
public:
    AreaGrey(const CorvaneBitmap& bitmap, int x, int y, int width, int height)
        : bitmap_(bitmap), bpp_(static_cast<std::size_t>(BytesPerPixel(bitmap.pixelFormat))), left_(x), top_(y),
          right_(x + width - 1), bottom_(y + height - 1)
    {
    }

    std::optional<double> At(double x, double y) const
    {
        if (!(x >= left_ && y >= top_ && x <= right_ && y <= bottom_))  // NaN too
            return std::nullopt;
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);  // not negative: truncation floors
        const int jx = std::min(ix + 1, right_), jy = std::min(iy + 1, bottom_);
        const double fx = x - ix, fy = y - iy;
        const double upper = Pixel(ix, iy) + fx * (Pixel(jx, iy) - Pixel(ix, iy));
        const double lower = Pixel(ix, jy) + fx * (Pixel(jx, jy) - Pixel(ix, jy));
        return upper + fy * (lower - upper);
    }

private:
    int Pixel(int x, int y) const
    {
        const std::uint8_t* p = bitmap_.scan0 + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap_.stride) +
                                static_cast<std::size_t>(x) * bpp_;
        return bpp_ == 1 ? p[0] : (p[0] + p[1] + p[2]) / 3;
    }

    const CorvaneBitmap& bitmap_;
    std::size_t bpp_;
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

// A stretch of the scan line that is followed up and down the bars.
struct Window {
    double from = 0;
    double step = kFinestSample;
    int count = 0;

    Window(double a, double b)
    {
        step = std::max(kFinestSample, (b - a) / kWindowSamples);
        count = static_cast<int>((b - a) / step) + 1;
        from = a;
    }
    double Centre() const { return from + step * (count - 1) / 2.0; }
};

// The window's grey on the line t, shifted by `shift` along it; false where it leaves the area.
bool Profile(const AreaGrey& grey, const Frame& f, const Window& w, double t, double shift, std::vector<double>& out)
{
    out.resize(static_cast<std::size_t>(w.count));
    for (int i = 0; i < w.count; ++i) {
        const auto v = f.Grey(grey, w.from + shift + i * w.step, t);
        if (!v)
            return false;
        out[static_cast<std::size_t>(i)] = *v;
    }
    return true;
}

// The scan line's own grey, less its mean.
struct Reference {
    std::vector<double> centred;
    double variance = 0;  // sum of squares
};

Reference Centred(const std::vector<double>& p)
{
    Reference r;
    double mean = 0;
    for (const double v : p)
        mean += v;
    mean /= static_cast<double>(p.size());
    for (const double v : p) {
        r.centred.push_back(v - mean);
        r.variance += (v - mean) * (v - mean);
    }
    return r;
}

struct Match {
    double correlation = -1;
    double contrast = 0;  // the reference's contrast that the line keeps: 1 on the scan line
};

Match Compare(const std::vector<double>& p, const Reference& r)
{
    double mean = 0;
    for (const double v : p)
        mean += v;
    mean /= static_cast<double>(p.size());
    double covariance = 0, variance = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        covariance += (p[i] - mean) * r.centred[i];
        variance += (p[i] - mean) * (p[i] - mean);
    }
    Match m;
    m.correlation = variance > 0 ? covariance / std::sqrt(variance * r.variance) : 0;
    m.contrast = covariance / r.variance;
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
    static Lean Known(double slope) { return {1e9, slope * 1e9}; }
};

// The bars run on to the area's edge, which lies between the lines `inside` and `outside`: where
// the window leaves the area, and half a pixel on to the edge of the pixels it last saw.
double AreaEdge(const AreaGrey& grey, const Frame& f, const Window& w, double inside, double outside, double lean)
{
    std::vector<double> p;
    const double direction = outside > inside ? 1 : -1;
    for (int i = 0; i < kEdgeHalvings; ++i) {
        const double t = (inside + outside) / 2;
        (Profile(grey, f, w, t, lean * t, p) ? inside : outside) = t;
    }
    return inside + direction * 0.5;
}

// How far the window's bars reach from the scan line in `direction` (1 up, -1 down), at most
// `limit` pixels; the shifts that line them up go into `lean`.
double FollowOneWay(const AreaGrey& grey, const Frame& f, const Window& w, const Reference& reference, int direction,
                    int limit, Lean& lean)
{
    std::vector<double> p;
    double kept = 1;  // contrast of the last line on the bars
    double extent = 0;
    for (int i = 1; i <= limit; ++i) {
        const double t = direction * i;
        const double predicted = lean.Slope() * t;
        std::array<double, kShifts.size()> correlation{};
        Match best;
        std::size_t at = 0;
        for (std::size_t j = 0; j < kShifts.size(); ++j) {
            if (!Profile(grey, f, w, t, predicted + kShifts[j], p))
                return AreaEdge(grey, f, w, t - direction, t, lean.Slope());
            const Match m = Compare(p, reference);
            correlation[j] = m.correlation;
            if (m.correlation > best.correlation) {
                best = m;
                at = j;
            }
        }
        if (best.contrast < kContrastKept) {
            // Between the last line on the bars and this one, where half the contrast is left.
            const double drop = kept - best.contrast;
            return t - direction + direction * std::clamp((kept - kContrastKept) / drop, 0.0, 1.0);
        }
        if (best.correlation < kSameBars)
            return t - direction * 0.5;
        // The best shift between the tried ones: the top of a parabola through three.
        double shift = predicted + kShifts[at];
        if (at > 0 && at + 1 < kShifts.size()) {
            const double curve = correlation[at - 1] - 2 * correlation[at] + correlation[at + 1];
            if (curve < 0)
                shift += kShiftStep * (correlation[at - 1] - correlation[at + 1]) / (2 * curve);
        }
        lean.Add(t, shift);
        kept = best.contrast;
        extent = t;
    }
    return extent;
}

// How far a window's bars reach above (up, t > 0) and below (down, t < 0) the scan line, and
// how they lean.
struct Reach {
    double up = 0, down = 0;
    double lean = 0;
};

Reach Follow(const AreaGrey& grey, const Frame& f, const Window& w, Lean lean, int limitUp, int limitDown)
{
    std::vector<double> p;
    if (!Profile(grey, f, w, 0, 0, p))
        return {};
    const Reference reference = Centred(p);
    if (reference.variance <= 0)
        return {};
    Reach reach;
    reach.up = FollowOneWay(grey, f, w, reference, 1, limitUp, lean);
    reach.down = FollowOneWay(grey, f, w, reference, -1, limitDown, lean);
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

// The symbol's extent along a line square across its bars, 0 to `length` being a part of it that
// was read: a band reading of a tilted symbol may hold only some of its bars. From the middle the
// bars are followed outwards, over spaces, to the first light as wide as a quiet zone or the
// area's edge; at most `length` further each way. Returns the new ends, or the old ones when
// the line holds no bars.
std::pair<double, double> WholeSymbol(const AreaGrey& grey, const Frame& f, double length)
{
    const double threshold = MiddleGrey(grey, f, length);
    // Runs of light and dark along the line, from the first sample to the last inside the area.
    struct Run {
        double from, to;
        bool dark;
    };
    std::vector<Run> runs;
    for (double at = -length; at <= 2 * length; at += kFinestSample) {
        const auto v = f.Grey(grey, at, 0);
        if (!v) {
            if (at < 0) {
                runs.clear();  // outside before the line: start again where it enters
                continue;
            }
            break;
        }
        const bool dark = *v <= threshold;
        if (runs.empty() || runs.back().dark != dark)
            runs.push_back({at, at + kFinestSample, dark});
        else
            runs.back().to = at + kFinestSample;
    }
    std::vector<double> widths;
    for (const Run& r : runs)
        if (r.from > 0 && r.to < length)
            widths.push_back(r.to - r.from);
    if (widths.size() < kMinRuns)
        return {0, length};
    // About the narrow element: most symbols' commonest width.
    std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 4), widths.end());
    const double quiet = std::max(kMinQuiet, kQuietNarrow * widths[widths.size() / 4]);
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
        return {0, length};
    return {runs[first].from, runs[last].to};
}

// The two halves of the line from the first bar's edge (s = 0) to the last's (s = span),
// followed each on its own: a symbol seen at a slant has bars that grow shorter towards one end
// and lean differently at each.
struct Halves {
    Window first, last;
    Reach a, b;
};

Halves FollowHalves(const AreaGrey& grey, const Frame& f, double span, int limit)
{
    Halves h{Window(-kWindowMargin, span / 2), Window(span / 2, span + kWindowMargin), {}, {}};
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

Outline MeasureOutline(const CorvaneBitmap& bitmap, int x, int y, int width, int height, int x0, int y0, int x1,
                       int y1)
{
    const AreaGrey grey(bitmap, x, y, width, height);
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
    const Halves seen = FollowHalves(grey, line, end - start, limit);

    // Then square across the bars, halfway up them: there every bar is crossed (a scan line
    // through the guard bars of an EAN or UPC symbol misses the others' ends), and the bars'
    // ends run along the windows.
    const double lean = std::clamp((seen.a.lean + seen.b.lean) / 2, -kMaxLean, kMaxLean);
    const double halfway = (seen.a.up + seen.a.down + seen.b.up + seen.b.down) / 4;
    const double upX = line.Nx() + lean * line.ux, upY = line.Ny() + lean * line.uy;
    const double norm = std::hypot(upX, upY);
    Frame f;
    f.ux = -upY / norm;  // the up direction turned a quarter clockwise as seen
    f.uy = upX / norm;
    const double firstS = start + seen.a.lean * halfway, lastS = end + seen.b.lean * halfway;
    const double firstX = x0 + firstS * line.ux + halfway * line.Nx(), firstY = y0 + firstS * line.uy + halfway * line.Ny();
    const double lastX = x0 + lastS * line.ux + halfway * line.Nx(), lastY = y0 + lastS * line.uy + halfway * line.Ny();
    const double midX = (firstX + lastX) / 2, midY = (firstY + lastY) / 2;
    const double before = (midX - firstX) * f.ux + (midY - firstY) * f.uy;
    const double across = (lastX - firstX) * f.ux + (lastY - firstY) * f.uy;
    f.ox = midX - before * f.ux;
    f.oy = midY - before * f.uy;
    const auto [from, to] = WholeSymbol(grey, f, across);
    f.ox += from * f.ux;
    f.oy += from * f.uy;
    if (!FindEnds(grey, f, to - from, start, end))
        return AlongTheLine(line, length);
    f.ox += start * f.ux;
    f.oy += start * f.uy;
    const double span = end - start;
    const Halves h = FollowHalves(grey, f, span, limit);

    // The sides through the halves' reach, at their middles; the outer bars may reach further
    // (the guard bars of EAN and UPC symbols do), which their own narrow windows find.
    const auto at = [](const Window& w, const Reach& r, double t) { return std::pair{w.Centre() + r.lean * t, t}; };
    std::array<std::pair<double, double>, 4> st = {
        Meet(at(h.first, h.a, h.a.up), at(h.last, h.b, h.b.up), 0, h.a.lean),
        Meet(at(h.first, h.a, h.a.up), at(h.last, h.b, h.b.up), span, h.b.lean),
        Meet(at(h.first, h.a, h.a.down), at(h.last, h.b, h.b.down), span, h.b.lean),
        Meet(at(h.first, h.a, h.a.down), at(h.last, h.b, h.b.down), 0, h.a.lean),
    };
    const double outerWidth = std::max(kMinOuterWindow, span / kOuterWindowShare);
    const int further = static_cast<int>(span / kOuterReachShare);
    const auto outer = [&](const Window& w, const Reach& half, double edge, std::size_t top, std::size_t bottom) {
        const Reach r = Follow(grey, f, w, Lean::Known(half.lean), static_cast<int>(std::ceil(st[top].second)) + further,
                               static_cast<int>(std::ceil(-st[bottom].second)) + further);
        if (r.up > st[top].second)
            st[top] = {edge + half.lean * r.up, r.up};
        if (r.down < st[bottom].second)
            st[bottom] = {edge + half.lean * r.down, r.down};
    };
    outer(Window(-kWindowMargin, outerWidth), h.a, 0, 0, 3);
    outer(Window(span - outerWidth, span + kWindowMargin), h.b, span, 1, 2);

    Outline o;
    for (std::size_t i = 0; i < st.size(); ++i)
        o.corners[i] = f.Point(st[i].first, st[i].second);
    const auto& c = o.corners;
    o.degrees = Degrees((c[1].x + c[2].x - c[0].x - c[3].x) / 2, (c[1].y + c[2].y - c[0].y - c[3].y) / 2);
    return o;
}

}  // namespace corvane::tryharder
