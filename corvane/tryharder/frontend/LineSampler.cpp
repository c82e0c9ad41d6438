/*
 * Turns a scan line into a profile of grey levels along it. LineThrough clips a line at a given
 * angle through a point to the picture, and gives a start, a unit step and a sample count.
 * SampleLine then reads that many samples one pixel apart, each the mean of a band across the
 * line. Exact rows and columns read bytes directly; any other angle interpolates bilinearly.
 */
#include "tryharder/frontend/LineSampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::tryharder {

namespace {

float Pixel(const GreyView& image, int x, int y)
{
    // Coordinates off the picture read the nearest edge pixel, so a tilted band that leaves the
    // picture repeats its border.
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    return image.pixels[static_cast<std::ptrdiff_t>(y) * image.stride + x];
}

// floor(v) for values well inside int's range, without a call.
int Floor(float v)
{
    // The cast truncates toward zero, so negatives need a step down: -0.3 gives 0, which exceeds
    // -0.3, so the result is -1.
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

float Bilinear(const GreyView& image, float x, float y)
{
    // Pixel centres sit at integer + 0.5.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int ix = Floor(fx);
    const int iy = Floor(fy);
    // ax and ay weight the right and lower neighbours: x = 3.5 gives ix = 3 and ax = 0, pixel 3
    // alone; x = 4.0 gives an even mix of pixels 3 and 4.
    const float ax = fx - static_cast<float>(ix);
    const float ay = fy - static_cast<float>(iy);
    float p00, p10, p01, p11;
    if (ix >= 0 && iy >= 0 && ix + 1 < image.width && iy + 1 < image.height) {
        // Inside the picture, as nearly every sample is: no pixel needs clamping.
        const std::uint8_t* p = image.pixels + static_cast<std::ptrdiff_t>(iy) * image.stride + ix;
        p00 = p[0];
        p10 = p[1];
        p01 = p[image.stride];
        p11 = p[image.stride + 1];
    } else {
        p00 = Pixel(image, ix, iy);
        p10 = Pixel(image, ix + 1, iy);
        p01 = Pixel(image, ix, iy + 1);
        p11 = Pixel(image, ix + 1, iy + 1);
    }
    const float top = p00 * (1 - ax) + p10 * ax;
    const float bottom = p01 * (1 - ax) + p11 * ax;
    return top * (1 - ay) + bottom * ay;
}

// Sums `across` rows (or columns) centred on the line, stepping `step` bytes along it.
void SampleStraight(const std::uint8_t* first, std::ptrdiff_t step,
                    std::ptrdiff_t acrossStep, int acrossBefore, int acrossAfter, int length,
                    std::vector<float>& out)
{
    // Dividing by the rows actually summed keeps the mean right where the band is cut short at the
    // picture's edge: three across on row 0 averages two rows.
    const float scale = 1.0f / static_cast<float>(acrossBefore + acrossAfter + 1);
    for (int i = 0; i < length; ++i) {
        const std::uint8_t* p = first + i * step;
        int sum = 0;
        for (int k = -acrossBefore; k <= acrossAfter; ++k) {
            sum += p[k * acrossStep];
        }
        out[static_cast<std::size_t>(i)] = static_cast<float>(sum) * scale;
    }
}

}  // namespace

ScanLineGeometry LineThrough(const GreyView& image, float cx, float cy, float degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // Rows and columns come out exact, so that they are sampled directly.
    const auto snap = [](double v) { return static_cast<float>(std::fabs(v) < 1e-9 ? 0.0 : v); };
    const float dx = snap(std::cos(radians));
    const float dy = snap(std::sin(radians));
    // Parameter range where the line stays inside [0.5, size - 0.5] on both axes.
    float lo = -1e9f;
    float hi = 1e9f;
    const auto clip = [&](float c, float d, int size) {
        const float a = 0.5f;
        const float b = static_cast<float>(size) - 0.5f;
        if (std::fabs(d) < 1e-6f) {
            if (c < a || c > b) {
                // A line parallel to this axis that lies outside the picture gets an empty range.
                hi = lo - 1;
            }
            return;
        }
        const float t0 = (a - c) / d;
        const float t1 = (b - c) / d;
        lo = std::max(lo, std::min(t0, t1));
        hi = std::min(hi, std::max(t0, t1));
    };
    clip(cx, dx, image.width);
    clip(cy, dy, image.height);
    ScanLineGeometry line;
    if (hi < lo) {
        // An empty range returns a default geometry.
        return line;
    }
    line.x = cx + lo * dx;
    line.y = cy + lo * dy;
    line.dx = dx;
    line.dy = dy;
    // Samples fall at whole steps from lo: a row of a picture 100 wide through x = 50 gives t from
    // -49.5 to 49.5, so it starts at x = 0.5 and has 100 samples.
    line.length = static_cast<int>(std::floor(hi - lo)) + 1;
    return line;
}

void SampleLine(const GreyView& image, const ScanLineGeometry& line, int across, std::vector<float>& out)
{
    out.resize(static_cast<std::size_t>(std::max(line.length, 0)));
    if (line.length <= 0) {
        return;
    }
    const int half = across / 2;
    // Comparing exactly works because LineThrough snaps rows and columns to directions of exactly
    // 1 and 0; a line.y of y + 0.5 truncates to row y.
    if (line.dy == 0 && line.dx == 1) {
        const int y = static_cast<int>(line.y);
        // The band narrows at the picture's edge instead of clamping, so no row is counted twice.
        const int before = std::min(half, y);
        const int after = std::min(half, image.height - 1 - y);
        const std::uint8_t* first = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride + static_cast<int>(line.x);
        SampleStraight(first, 1, image.stride, before, after, line.length, out);
        return;
    }
    if (line.dx == 0 && line.dy == 1) {
        const int x = static_cast<int>(line.x);
        const int before = std::min(half, x);
        const int after = std::min(half, image.width - 1 - x);
        const std::uint8_t* first = image.pixels + static_cast<std::ptrdiff_t>(line.y) * image.stride + x;
        SampleStraight(first, image.stride, 1, before, after, line.length, out);
        return;
    }
    // (nx, ny) is the unit normal, so the band lies across the line at its own tilt.
    const float nx = -line.dy;
    const float ny = line.dx;
    // An even across gives 2 * (across / 2) + 1 samples: 4 averages five, as the straight paths
    // do, and 1 reads the line alone.
    const float scale = 1.0f / static_cast<float>(2 * half + 1);
    for (int i = 0; i < line.length; ++i) {
        const float x = line.x + static_cast<float>(i) * line.dx;
        const float y = line.y + static_cast<float>(i) * line.dy;
        float sum = 0;
        for (int k = -half; k <= half; ++k) {
            sum += Bilinear(image, x + static_cast<float>(k) * nx, y + static_cast<float>(k) * ny);
        }
        out[static_cast<std::size_t>(i)] = sum * scale;
    }
}

}  // namespace corvane::tryharder
