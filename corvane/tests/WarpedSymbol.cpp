/*
 * Renders the symbol with zint at kSourceModule pixels a module and sizes a page to hold it turned
 * by the warp's angle, plus the margin on each side. Each page pixel is sampled on a kSamples by
 * kSamples grid, and each sample is turned back into source pixels to find how much of the pixel
 * is dark. That coverage is then box-blurred and blended between the ground grey and the dark
 * grey. When `bars` is given, the dark pixels' bounding box is also mapped onto the page with the
 * forward turn.
 */
#include "WarpedSymbol.h"

#include "ZintSymbol.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvane::test {

namespace {

// zint's rendering: this many pixels a module, sampled in turn with this many samples a pixel.
constexpr int kSourceModule = 8;
// A 3 by 3 grid gives each pixel's coverage in ninths.
constexpr int kSamples = 3;

}  // namespace

TestPage WarpedSymbol(int symbology, const std::string& data, const Warp& warp, int margin, Corners* bars)
{
    const RenderedSymbol s = RenderSymbol(symbology, data, kSourceModule, 30);
    // With the defaults this is 2.3 / 8 = 0.2875.
    const double scale = warp.pixelsPerModule / kSourceModule;  // page pixels per source pixel
    const double a = warp.degrees * std::numbers::pi / 180.0;
    const double sw = s.width * scale, sh = s.height * scale;
    // This is the bounding box of the turned rectangle: at 0 degrees it is sw + 2 * margin, and at
    // 90 degrees it is sh + 2 * margin.
    const int width = static_cast<int>(std::ceil(std::abs(sw * std::cos(a)) + std::abs(sh * std::sin(a)))) + 2 * margin;
    const int height = static_cast<int>(std::ceil(std::abs(sw * std::sin(a)) + std::abs(sh * std::cos(a)))) + 2 * margin;
    // Ink coverage of each page pixel: 1 where the source is dark.
    std::vector<double> ink(static_cast<std::size_t>(width) * height, 0.0);
    // The page centre is mapped onto the source centre, so onPage and the sampling loop are
    // inverse turns about the same point.
    const double cx = width / 2.0, cy = height / 2.0;
    if (bars) {
        // The dark pixels' bounding box in the source, turned onto the page.
        int left = s.width, right = 0, top = s.height, bottom = 0;
        for (int v = 0; v < s.height; ++v)
            for (int u = 0; u < s.width; ++u)
                if (s.rgb[(static_cast<std::size_t>(v) * s.width + u) * 3] < 128) {
                    left = std::min(left, u);
                    // The +1 makes right and bottom exclusive, which matches pixel (i, j) covering
                    // [i, i + 1).
                    right = std::max(right, u + 1);
                    top = std::min(top, v);
                    bottom = std::max(bottom, v + 1);
                }
        const auto onPage = [&](double u, double v) {
            const double du = (u - s.width / 2.0) * scale, dv = (v - s.height / 2.0) * scale;
            return std::pair{cx + du * std::cos(a) - dv * std::sin(a), cy + du * std::sin(a) + dv * std::cos(a)};
        };
        *bars = {onPage(left, top), onPage(right, top), onPage(right, bottom), onPage(left, bottom)};
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double covered = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    const double px = x + (i + 0.5) / kSamples - cx, py = y + (j + 0.5) / kSamples - cy;
                    // Turned back by the tilt, into source pixels.
                    const double u = (px * std::cos(a) + py * std::sin(a)) / scale + s.width / 2.0;
                    const double v = (-px * std::sin(a) + py * std::cos(a)) / scale + s.height / 2.0;
                    const int su = static_cast<int>(std::floor(u)), sv = static_cast<int>(std::floor(v));
                    // Samples that fall outside the source count as light ground.
                    if (su >= 0 && sv >= 0 && su < s.width && sv < s.height &&
                        s.rgb[(static_cast<std::size_t>(sv) * s.width + su) * 3] < 128)
                        covered += 1;
                }
            ink[static_cast<std::size_t>(y) * width + x] = covered / (kSamples * kSamples);
        }
    const int r = warp.blur;
    TestPage page(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            int n = 0;
            // The blur is clipped at the page edge, and n counts only the neighbours on the page,
            // so edge pixels average fewer values.
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < width && y + dy < height) {
                        sum += ink[static_cast<std::size_t>(y + dy) * width + x + dx];
                        ++n;
                    }
            const double coverage = sum / n;
            // With light 210 and slope -0.1, x = 100 gives a ground of 200. Coverage 1 gives 40,
            // and coverage 0.5 gives 200 - 0.5 * 160 = 120.
            const double ground = warp.light + warp.lightSlope * x;
            // The clamp keeps a sloped ground inside 0 to 255.
            const auto grey = static_cast<std::uint8_t>(
                std::clamp(ground - coverage * (ground - warp.dark), 0.0, 255.0));
            page.SetPixel(x, y, grey, grey, grey);
        }
    return page;
}

}  // namespace corvane::test
