#include "tryharder/Preparation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane::tryharder {

namespace {

// Below this difference between dark and light a region is taken as blank.
constexpr int kMinContrast = 24;
// Share of pixels ignored at each end when finding the dark and light levels.
constexpr double kClipShare = 0.01;

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

struct Levels {
    int dark = 0;
    int light = 255;
};

// Dark and light levels of the pixels of a rectangle, from its histogram.
Levels LevelsOf(const GreyImage& image, int x0, int y0, int x1, int y1)
{
    std::array<int, 256> histogram{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ++histogram[image.At(x, y)];
    const long total = static_cast<long>(x1 - x0) * (y1 - y0);
    const long clip = static_cast<long>(static_cast<double>(total) * kClipShare);
    Levels levels;
    long seen = 0;
    for (int v = 0; v < 256; ++v)
        if ((seen += histogram[static_cast<std::size_t>(v)]) > clip) {
            levels.dark = v;
            break;
        }
    seen = 0;
    for (int v = 255; v >= 0; --v)
        if ((seen += histogram[static_cast<std::size_t>(v)]) > clip) {
            levels.light = v;
            break;
        }
    return levels;
}

// std::lround for the small values a stretch gives (well inside an int), without the library
// call: the fraction left after truncation is exact, halves go away from zero.
int RoundHalfAway(double q)
{
    const int whole = static_cast<int>(q);
    const double fraction = q - whole;
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

std::uint8_t Stretch(int v, double dark, double light)
{
    if (light - dark < kMinContrast)
        return 255;
    return Clamp(RoundHalfAway((v - dark) * 255.0 / (light - dark)));
}

}  // namespace

GreyImage StretchGlobal(const GreyImage& image)
{
    const Levels levels = LevelsOf(image, 0, 0, image.width, image.height);
    GreyImage out(image.width, image.height);
    std::array<std::uint8_t, 256> map{};
    for (int v = 0; v < 256; ++v)
        map[static_cast<std::size_t>(v)] = levels.light - levels.dark < kMinContrast
                                               ? static_cast<std::uint8_t>(v)
                                               : Stretch(v, levels.dark, levels.light);
    std::transform(image.pixels.begin(), image.pixels.end(), out.pixels.begin(),
                   [&](std::uint8_t v) { return map[v]; });
    return out;
}

GreyImage StretchLocal(const GreyImage& image, int tile)
{
    tile = std::max(tile, 4);
    const int columns = (image.width + tile - 1) / tile;
    const int rows = (image.height + tile - 1) / tile;
    std::vector<Levels> levels(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < columns; ++tx) {
            // Each square is measured with half a square around it, so neighbours overlap.
            const int x0 = std::max(0, tx * tile - tile / 2), x1 = std::min(image.width, (tx + 1) * tile + tile / 2);
            const int y0 = std::max(0, ty * tile - tile / 2), y1 = std::min(image.height, (ty + 1) * tile + tile / 2);
            levels[static_cast<std::size_t>(ty) * columns + tx] = LevelsOf(image, x0, y0, x1, y1);
        }
    // The blend between the centres of the four nearest squares, worked out once a column and
    // once a row of squares rather than at every pixel; the arithmetic is the same.
    struct Column {
        int left, right;  // squares either side, clamped
        double wx;        // weight of the right one
    };
    std::vector<Column> across(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x) {
        const double fx = (x + 0.5) / tile - 0.5;
        const int tx = static_cast<int>(std::floor(fx));
        across[static_cast<std::size_t>(x)] = {std::clamp(tx, 0, columns - 1), std::clamp(tx + 1, 0, columns - 1), fx - tx};
    }
    std::vector<double> upperDark(across.size()), upperLight(across.size());
    std::vector<double> lowerDark(across.size()), lowerLight(across.size());
    int blendedRow = -2;  // the row of squares the four blends above are for
    GreyImage out(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        const double fy = (y + 0.5) / tile - 0.5;
        const int ty = static_cast<int>(std::floor(fy));
        const double wy = fy - ty;
        if (ty != blendedRow) {
            const Levels* upper = &levels[static_cast<std::size_t>(std::clamp(ty, 0, rows - 1)) * columns];
            const Levels* lower = &levels[static_cast<std::size_t>(std::clamp(ty + 1, 0, rows - 1)) * columns];
            for (std::size_t x = 0; x < across.size(); ++x) {
                const Column& c = across[x];
                upperDark[x] = upper[c.left].dark * (1 - c.wx) + upper[c.right].dark * c.wx;
                upperLight[x] = upper[c.left].light * (1 - c.wx) + upper[c.right].light * c.wx;
                lowerDark[x] = lower[c.left].dark * (1 - c.wx) + lower[c.right].dark * c.wx;
                lowerLight[x] = lower[c.left].light * (1 - c.wx) + lower[c.right].light * c.wx;
            }
            blendedRow = ty;
        }
        const std::uint8_t* in = &image.pixels[static_cast<std::size_t>(y) * image.width];
        std::uint8_t* to = &out.pixels[static_cast<std::size_t>(y) * image.width];
        for (std::size_t x = 0; x < across.size(); ++x) {
            const double dark = upperDark[x] * (1 - wy) + lowerDark[x] * wy;
            const double light = upperLight[x] * (1 - wy) + lowerLight[x] * wy;
            to[x] = Stretch(in[x], dark, light);
        }
    }
    return out;
}

GreyImage Sharpen(const GreyImage& image)
{
    GreyImage out = image;
    const auto w = static_cast<std::size_t>(image.width);
    if (image.width < 3 || image.height < 3)
        return out;
    // Sums of three pixels along each row, kept for the three rows around the one sharpened.
    std::vector<int> sums(3 * w);
    const auto rowSums = [&](int y, int* to) {
        const std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y) * w];
        for (std::size_t x = 1; x + 1 < w; ++x)
            to[x] = p[x - 1] + p[x] + p[x + 1];
    };
    rowSums(0, &sums[0]);
    rowSums(1, &sums[w]);
    for (int y = 1; y + 1 < image.height; ++y) {
        int* above = &sums[static_cast<std::size_t>((y - 1) % 3) * w];
        int* here = &sums[static_cast<std::size_t>(y % 3) * w];
        int* below = &sums[static_cast<std::size_t>((y + 1) % 3) * w];
        rowSums(y + 1, below);
        const std::uint8_t* in = &image.pixels[static_cast<std::size_t>(y) * w];
        std::uint8_t* to = &out.pixels[static_cast<std::size_t>(y) * w];
        for (std::size_t x = 1; x + 1 < w; ++x) {
            const int v = in[x];
            const int sum = above[x] + here[x] + below[x];
            to[x] = Clamp(v + (9 * v - sum) / 9);
        }
    }
    return out;
}

}  // namespace corvane::tryharder
