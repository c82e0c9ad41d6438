// Surfaces that fill the frame: planks of wood, woven cloth, leaves. Each holds long runs of
// parallel edges (grain, threads, veins) of the kind a reader could take for bars.
#include "CameraScenes.h"
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace bench {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

std::uint32_t Seed(std::mt19937& rng) { return static_cast<std::uint32_t>(rng()); }

}  // namespace

// Planks side by side, each with its own tone, growth rings bent by slow noise, fine fibres
// along the grain, dark seams between planks and joints across them.
Plane Wood(int w, int h, std::mt19937& rng)
{
    Plane p(w, h);
    const double angle = Uniform(rng, 0, std::numbers::pi), c = std::cos(angle), s = std::sin(angle);
    const double plankWidth = Uniform(rng, 90, 320), joint = Uniform(rng, 500, 2200);
    const double tone = Uniform(rng, 95, 185), ringStrength = Uniform(rng, 0.15, 0.4), bend = Uniform(rng, 5, 40);
    const std::uint32_t warpSeed = Seed(rng), fibreSeed = Seed(rng), plankSeed = Seed(rng);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = c * x + s * y, v = -s * x + c * y + 4000;  // along and across the grain
            const double plank = std::floor(v / plankWidth);
            const double across = v - plank * plankWidth;
            const double shift = (LatticeNoise(plank, 0.5, plankSeed) + 1) * joint;  // joints fall anywhere
            const double piece = std::floor((u + shift) / joint);
            const double id = plank * 131 + piece;
            const double own = LatticeNoise(id, 3.5, plankSeed);  // -1..1: this piece's tone and rings
            const double period = 7 + 8 * (own + 1);
            const double ringCentre = 300 + 900 * (LatticeNoise(id, 7.5, plankSeed) + 1);
            const double r = std::hypot(across + ringCentre, 0.15 * (u - shift)) + bend * FractalNoise(u / 400, v / 120, 3, warpSeed);
            const double ring = std::pow(0.5 + 0.5 * std::sin(kTau * r / period), 3);
            const double fibre = FractalNoise(u / 45, v / 1.6, 2, fibreSeed);
            double value = tone * (1 + 0.18 * own) * (1 - ringStrength * ring - 0.06 * fibre);
            const double edge = std::min({across, plankWidth - across, std::abs(std::fmod(u + shift + 1e6 * joint, joint))});
            if (edge < 1.8)
                value *= 0.35 + 0.3 * edge;
            p.at(x, y) = static_cast<float>(value);
        }
    return p;
}

// Threads woven over and under (plain or twill), in bands of tone like a check or tartan, each
// thread rounded and a little different, the whole cloth draped in soft folds.
Plane Fabric(int w, int h, std::mt19937& rng)
{
    Plane p(w, h);
    const double angle = Uniform(rng, 0, std::numbers::pi), c = std::cos(angle), s = std::sin(angle);
    const double pitch = Uniform(rng, 2.6, 9), drape = Uniform(rng, 0, 14), fold = Uniform(rng, 0.1, 0.35);
    const long repeat = Int(rng, 0, 1) ? 4 : 2;  // 2 x 2 twill's diagonal, or plain weave
    // Bands of threads: a repeat of a few widths and tones, the same across warp and weft.
    std::vector<float> bandTone;
    for (int bands = Int(rng, 1, 6); bands > 0; --bands) {
        const float t = static_cast<float>(Uniform(rng, 50, 220));
        for (int n = Int(rng, 2, 24); n > 0; --n)
            bandTone.push_back(t);
    }
    const std::uint32_t drapeSeed = Seed(rng), threadSeed = Seed(rng);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = drape * FractalNoise(x / 350.0, y / 350.0, 2, drapeSeed);
            const double dy = drape * FractalNoise(x / 350.0 + 40, y / 350.0, 2, drapeSeed);
            const double u = (c * (x + dx) + s * (y + dy)) / pitch + 1e5, v = (-s * (x + dx) + c * (y + dy)) / pitch + 1e5;
            const auto i = static_cast<long>(u), j = static_cast<long>(v);
            const double fu = u - static_cast<double>(i), fv = v - static_cast<double>(j);
            const bool warpOnTop = (i + j) % repeat < repeat / 2;
            const long thread = warpOnTop ? i : j;
            const double across = warpOnTop ? fu : fv;
            const float band = bandTone[static_cast<std::size_t>(thread) % bandTone.size()];
            const double own = 1 + 0.08 * LatticeNoise(static_cast<double>(thread), warpOnTop ? 0.5 : 9.5, threadSeed);
            const double round = 0.62 + 0.38 * std::sin(std::numbers::pi * across);
            const double shade = 1 + fold * FractalNoise(x / 260.0, y / 260.0, 3, drapeSeed + 1);
            p.at(x, y) = static_cast<float>(band * own * round * shade);
        }
    return p;
}

namespace {

// A pointed leaf along `angle`, lighter towards its tip, with a midrib.
void DrawLeaf(Plane& p, double cx, double cy, double length, double width, double angle, float tone)
{
    const double c = std::cos(angle), s = std::sin(angle), reach = length / 2 + 2;
    for (int y = std::max(0, static_cast<int>(cy - reach)); y < std::min(p.height, static_cast<int>(cy + reach) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(cx - reach)); x < std::min(p.width, static_cast<int>(cx + reach) + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double along = (c * dx + s * dy) / length + 0.5, across = std::abs(-s * dx + c * dy);
            if (along <= 0 || along >= 1)
                continue;
            const double half = width / 2 * std::pow(std::sin(std::numbers::pi * along), 0.8);
            const double cover = std::clamp(half - across + 0.5, 0.0, 1.0);
            if (cover <= 0)
                continue;
            double value = tone * (0.8 + 0.35 * along) * (1 - 0.25 * across / std::max(half, 1.0));
            if (across < std::max(0.6, width * 0.035))
                value *= 1.18;
            p.at(x, y) += static_cast<float>(cover) * (static_cast<float>(value) - p.at(x, y));
        }
}

}  // namespace

// Leaves at every angle over a dark tangle: a layer far away, out of focus, under a sharp one.
Plane Foliage(int w, int h, std::mt19937& rng)
{
    Plane p(w, h);
    const std::uint32_t groundSeed = Seed(rng);
    const double dark = Uniform(rng, 15, 55);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = static_cast<float>(dark * (1 + 0.6 * FractalNoise(x / 40.0, y / 40.0, 4, groundSeed)));
    const double size = Uniform(rng, 30, 90), light = Uniform(rng, 90, 200);
    for (int layer = 0; layer < 2; ++layer) {
        const double scale = layer == 0 ? 0.6 : 1.0;
        const double leafArea = 0.35 * size * scale * size * scale * 0.4;
        const int leaves = static_cast<int>(Uniform(rng, 1.2, 2.2) * w * h / leafArea);
        const double flow = Uniform(rng, 0, kTau), spread = Uniform(rng, 0.6, 3.2);  // leaves on a plant point alike
        for (int n = 0; n < leaves; ++n) {
            const double length = size * scale * Uniform(rng, 0.6, 1.4);
            DrawLeaf(p, Uniform(rng, -20, w + 20), Uniform(rng, -20, h + 20), length, length * Uniform(rng, 0.25, 0.55),
                     flow + Uniform(rng, -spread, spread), static_cast<float>(light * scale * Uniform(rng, 0.45, 1.15)));
        }
        if (layer == 0)
            GaussianBlur(p, Uniform(rng, 1.5, 3.5));
    }
    return p;
}

}  // namespace bench
