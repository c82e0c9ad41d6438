/*
 * Painting helpers for the synthetic pictures: random draws, shapes with soft edges, rotation,
 * hashed value noise and bitmap-font text, all on a Plane of floats. FillRect and FillEllipse
 * blend each pixel toward the value by the share the shape covers, so a later shape partly covers
 * an earlier one. The noise functions depend only on the seed and the point, not on the rng.
 * DrawText turns the quads of stb_easy_font into FillRect calls.
 */
#include "Drawing.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"  // the header's helpers we do not call
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// Uniform draws from [lo, hi); Int includes both ends.
double Uniform(std::mt19937& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
int Int(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// cover is the area the rectangle overlaps the unit square of a pixel. With x0 = 2.5 and x1 = 4,
// pixel 2 gets cover 0.5 (halfway to value) and pixel 3 gets full cover. An empty or inverted
// rectangle gives no pixels or zero cover.
void FillRect(Plane& p, double x0, double y0, double x1, double y1, float value)
{
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(p.height, static_cast<int>(std::ceil(y1))); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(p.width, static_cast<int>(std::ceil(x1))); ++x) {
            const double cover = std::max(0.0, std::min<double>(x + 1, x1) - std::max<double>(x, x0)) *
                                 std::max(0.0, std::min<double>(y + 1, y1) - std::max<double>(y, y0));
            p.at(x, y) += static_cast<float>(cover) * (value - p.at(x, y));
        }
}

// u and v put the pixel centre into the ellipse's own axes, scaled so that the edge lies at radius
// 1. Cover is 0.5 on the edge and ramps over about one pixel of the smaller radius. With rx = ry =
// 10, a centre 9.5 pixels out gets cover 1 and one 10.5 pixels out gets 0. The loop only visits
// the bounding square widened by a pixel.
void FillEllipse(Plane& p, double cx, double cy, double rx, double ry, double angle, float value)
{
    const double c = std::cos(angle), s = std::sin(angle), reach = std::max(rx, ry) + 1;
    const double inner = std::max(std::min(rx, ry), 0.5);  // pixels per unit of the normalised radius at the edge
    for (int y = std::max(0, static_cast<int>(cy - reach)); y < std::min(p.height, static_cast<int>(cy + reach) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(cx - reach)); x < std::min(p.width, static_cast<int>(cx + reach) + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double u = (c * dx + s * dy) / rx, v = (-s * dx + c * dy) / ry;
            const double cover = std::clamp((1 - std::sqrt(u * u + v * v)) * inner + 0.5, 0.0, 1.0);
            if (cover > 0)
                p.at(x, y) += static_cast<float>(cover) * (value - p.at(x, y));
        }
}

// For each output pixel the source is sampled at the point turned back by the angle about the
// centre. The picture keeps its size, so its corners are cut off.
Plane Turn(const Plane& p, double angle)
{
    Plane out(p.width, p.height);
    const double c = std::cos(angle), s = std::sin(angle), cx = p.width / 2.0, cy = p.height / 2.0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            out.at(x, y) = p.Sample(static_cast<float>(cx + c * (x - cx) + s * (y - cy)), static_cast<float>(cy - s * (x - cx) + c * (y - cy)));
    return out;
}

namespace {

// The coordinates and seed are mixed into 64 bits. The top 53 bits, divided by 2^52, give 0 to 2,
// and subtracting 1 yields -1 to 1.
float Hashed(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                      (static_cast<std::uint64_t>(seed) << 32 | seed);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 33;
    return static_cast<float>(static_cast<double>(h >> 11) / static_cast<double>(1ull << 52) - 1);
}

}  // namespace

// The four lattice values around the point are blended bilinearly with smoothstep weights. t * t *
// (3 - 2 * t) has zero slope at 0 and 1, so the noise shows no creases along lattice lines. At
// integer points it equals the hashed value.
float LatticeNoise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double top = Hashed(ix, iy, seed) + (Hashed(ix + 1, iy, seed) - Hashed(ix, iy, seed)) * tx;
    const double bottom = Hashed(ix, iy + 1, seed) + (Hashed(ix + 1, iy + 1, seed) - Hashed(ix, iy + 1, seed)) * tx;
    return static_cast<float>(top + (bottom - top) * ty);
}

// Each octave gets its own seed, offset by 7919 per octave. Dividing by the sum of the weights
// keeps the range: for 3 octaves the weights 1, 0.5 and 0.25 sum to 1.75. octaves must be at least
// 1, since total is 0 otherwise.
float FractalNoise(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o, x *= 2, y *= 2, weight /= 2) {
        sum += weight * LatticeNoise(x, y, seed + static_cast<std::uint32_t>(o) * 7919u);
        total += weight;
    }
    return static_cast<float>(sum / total);
}

// Words of 1 to 9 characters, each followed by a space, are added until the length reaches
// letters. The result can run up to 9 characters past it, always ends in a space, and is empty
// when letters is 0 or less. The - 2 drops the string's terminating zero from the choice.
std::string RandomWords(std::mt19937& rng, int letters)
{
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,-:/";
    std::string text;
    while (static_cast<int>(text.size()) < letters) {
        const int word = Int(rng, 1, 9);
        for (int i = 0; i < word; ++i)
            text += kCharacters[Int(rng, 0, static_cast<int>(sizeof kCharacters) - 2)];
        text += ' ';
    }
    return text;
}

// stb lays the text out from the origin in font units; each quad is scaled by scale and moved to
// (x, y). bold widens each stroke by bold pixels on the left and right and by half that above and
// below. The returned width leaves the bold out.
double DrawText(Plane& p, double x, double y, double scale, const std::string& text, float ink, double bold)
{
    std::string line = text;  // stb wants a mutable string
    std::vector<char> quads(300 * (line.size() + 1));  // stb's advice: about 270 bytes a character
    unsigned char colour[4] = {0, 0, 0, 255};
    const int count = stb_easy_font_print(0, 0, line.data(), colour, quads.data(), static_cast<int>(quads.size()));
    for (int q = 0; q < count; ++q) {
        const float* v = reinterpret_cast<const float*>(quads.data() + static_cast<std::ptrdiff_t>(q) * 64);
        // Each vertex is x, y, z and four colour bytes: 16 bytes; corners 0 and 2 are opposite.
        FillRect(p, x + v[0] * scale - bold, y + v[1] * scale - bold / 2, x + v[8] * scale + bold, y + v[9] * scale + bold / 2, ink);
    }
    return stb_easy_font_width(line.data()) * scale;
}

}  // namespace bench
