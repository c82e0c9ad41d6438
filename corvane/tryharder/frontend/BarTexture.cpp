#include "tryharder/frontend/BarTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace corvane::tryharder {

namespace {

// Tile side in pixels: two bars and a space of a symbol of usual size fit in one, a letter of
// printed text rarely holds edges of one direction only.
constexpr int kTile = 16;
// Tiles a side of the blocks that find bars too wide for a tile.
constexpr int kBlock = 2;
// Pictures above this many pixels are sampled on every second row: bars run on across rows, and
// the map costs half.
constexpr long kDenseLimit = 600L * 1000L;
// A tile holds bars when its grey spans this much,
constexpr int kMinContrast = 20;
// its gradients agree on one direction this well (1: all parallel, 0: no preferred direction),
constexpr double kMinCoherence = 0.55;
// and it crosses at least this many edges of that contrast along the direction.
constexpr double kMinCrossings = 1.6;
// Neighbouring tiles belong to one region when their directions differ by at most this.
constexpr double kJoinDegrees = 20.0;
// A region needs this many tiles, and to reach this far across its bars: a few tiles of bars
// are as often letters, and the edges of a box, a shelf or a line of print run along the edge,
// where a symbol of the smallest size already spans several tiles across its bars.
constexpr int kMinTiles = 3;
constexpr float kMinLength = 2.5f * kTile;
// and it must cross this many edges end to end, as the shortest symbols do (an EAN-8 has 43);
// the few parallel lines of a frame, a rail or a ruled form have fewer.
constexpr double kMinEdges = 16.0;
// Symbols are printed longer than high or not much higher: a region far higher along its bars
// than it is long across them is a moulding, a row of shelves or the grain of wood.
constexpr float kMaxHeightShare = 3.0f;
// At most this many regions are handed on, the largest first.
constexpr std::size_t kMaxRegions = 12;

struct TileSums {
    std::int64_t xx = 0, yy = 0, xy = 0, abs = 0;
    int samples = 0;
    int dark = 255, light = 0;
};

struct Tile {
    bool bars = false;
    double degrees = 0;
    double crossings = 0;  // edges crossed along its gradient
    int region = -1;
};

double DegreesOf(double xx, double yy, double xy)
{
    double degrees = 0.5 * std::atan2(2.0 * xy, xx - yy) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 180.0 : degrees;
}

double AngleBetween(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 180.0 - d);
}

// Gradient sums over the 2x2 blocks along part of a row.
struct BlockSums {
    int xx = 0, yy = 0, xy = 0, abs = 0, dark = 255, light = 0;

    // The block whose top left pixel is p[0], the one below it below[0]. Differences over the
    // block, unlike forward differences from one pixel, do not share a pixel between gx and gy,
    // which would lean noise to 45 degrees. They fit in 16 bits, and sums of their products in
    // 32, which vector code multiplies and adds pairwise in one instruction.
    void Add(const std::uint8_t* p, const std::uint8_t* below)
    {
        const int v = p[0];
        const auto gx = static_cast<std::int16_t>(p[1] - v + below[1] - below[0]);
        const auto gy = static_cast<std::int16_t>(below[0] - v + below[1] - p[1]);
        xx += gx * gx;
        yy += gy * gy;
        xy += gx * gy;
        abs += std::abs(gx) + std::abs(gy);
        dark = std::min(dark, v);
        light = std::max(light, v);
    }
};

template <int N>
BlockSums SumBlocks(const std::uint8_t* p, const std::uint8_t* below)
{
    BlockSums b;
    for (int x = 0; x < N; ++x)
        b.Add(p + x, below + x);
    return b;
}

// Gradient sums of every tile, from the sampled rows.
std::vector<TileSums> SumTiles(const GreyView& image, int columns, int rows, int rowStep)
{
    std::vector<TileSums> sums(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int y = 0; y + 1 < image.height; y += rowStep) {
        const std::uint8_t* p = image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride;
        const std::uint8_t* below = p + image.stride;
        TileSums* row = &sums[static_cast<std::size_t>(y / kTile) * static_cast<std::size_t>(columns)];
        for (int tx = 0; tx < columns; ++tx) {
            const int x0 = tx * kTile;
            const int x1 = std::min(x0 + kTile, image.width - 1);
            BlockSums b;
            // A whole tile in a loop of fixed length, which the compiler turns into vector code.
            if (x1 - x0 == kTile)
                b = SumBlocks<kTile>(p + x0, below + x0);
            else
                for (int x = x0; x < x1; ++x)
                    b.Add(p + x, below + x);
            const auto [xx, yy, xy, abs, dark, light] = b;
            TileSums& t = row[tx];
            t.xx += xx;
            t.yy += yy;
            t.xy += xy;
            t.abs += abs;
            t.samples += std::max(0, x1 - x0);
            t.dark = std::min(t.dark, dark);
            t.light = std::max(t.light, light);
        }
    }
    return sums;
}

// The sums of a block of tiles, for bars too wide for one tile to hold two edges.
TileSums Merged(const std::vector<TileSums>& sums, int columns, int rows, int tx, int ty, int span)
{
    TileSums m;
    for (int y = ty; y < std::min(rows, ty + span); ++y)
        for (int x = tx; x < std::min(columns, tx + span); ++x) {
            const TileSums& s = sums[static_cast<std::size_t>(y) * columns + x];
            m.xx += s.xx;
            m.yy += s.yy;
            m.xy += s.xy;
            m.abs += s.abs;
            m.samples += s.samples;
            m.dark = std::min(m.dark, s.dark);
            m.light = std::max(m.light, s.light);
        }
    return m;
}

Tile Classify(const TileSums& s, int rowStep)
{
    Tile tile;
    const int contrast = s.light - s.dark;
    const double energy = static_cast<double>(s.xx + s.yy);
    if (s.samples < kTile * kTile / (4 * rowStep) || contrast < kMinContrast || energy <= 0)
        return tile;
    const double xx = static_cast<double>(s.xx), yy = static_cast<double>(s.yy), xy = static_cast<double>(s.xy);
    const double coherence = std::sqrt((xx - yy) * (xx - yy) + 4.0 * xy * xy) / energy;
    tile.degrees = DegreesOf(xx, yy, xy);
    // The gradient summed over an area is the contrast of each edge times its length; edges
    // crossing the tile are about a tile long. The block differences measure 2 (|gx| + |gy|),
    // which on a slanted edge is twice |cos| + |sin| of its gradient's length.
    const double radians = tile.degrees * std::numbers::pi / 180.0;
    const double slant = std::fabs(std::cos(radians)) + std::fabs(std::sin(radians));
    const double area = static_cast<double>(s.samples) * rowStep;
    tile.crossings =
        static_cast<double>(s.abs) * rowStep / (2.0 * contrast * std::sqrt(area) * slant);
    tile.bars = coherence >= kMinCoherence && tile.crossings >= kMinCrossings;
    return tile;
}

}  // namespace

std::vector<BarRegion> FindBarRegions(const GreyView& image)
{
    std::vector<BarRegion> regions;
    if (image.pixels == nullptr || image.width < 1 || image.height < 1 || image.stride < image.width)
        return regions;
    // Too thin for a tile: a strip cut from a picture, read along its length.
    if (std::min(image.width, image.height) < kTile) {
        const bool wide = image.width >= image.height;
        BarRegion strip;
        strip.cx = 0.5f * static_cast<float>(image.width);
        strip.cy = 0.5f * static_cast<float>(image.height);
        strip.degrees = wide ? 0.0f : 90.0f;
        strip.length = static_cast<float>(wide ? image.width : image.height);
        strip.height = static_cast<float>(wide ? image.height : image.width);
        strip.tiles = 1;
        regions.push_back(strip);
        return regions;
    }
    const int columns = (image.width + kTile - 1) / kTile;
    const int rows = (image.height + kTile - 1) / kTile;
    const int rowStep = static_cast<long>(image.width) * image.height > kDenseLimit ? 2 : 1;
    const std::vector<TileSums> sums = SumTiles(image, columns, rows, rowStep);
    std::vector<Tile> tiles(sums.size());
    std::transform(sums.begin(), sums.end(), tiles.begin(), [&](const TileSums& s) { return Classify(s, rowStep); });
    // Wide bars: blocks of tiles classified as one, their crossings shared out per tile.
    for (int ty = 0; ty < rows; ty += kBlock)
        for (int tx = 0; tx < columns; tx += kBlock) {
            Tile block = Classify(Merged(sums, columns, rows, tx, ty, kBlock), rowStep);
            if (!block.bars)
                continue;
            block.crossings /= kBlock;
            for (int y = ty; y < std::min(rows, ty + kBlock); ++y)
                for (int x = tx; x < std::min(columns, tx + kBlock); ++x) {
                    Tile& t = tiles[static_cast<std::size_t>(y) * columns + x];
                    if (!t.bars)
                        t = block;
                }
        }

    // Regions: bar tiles joined to neighbours (eight around) that agree on the direction.
    std::vector<int> stack;
    std::vector<int> members;
    for (int start = 0; start < static_cast<int>(tiles.size()); ++start) {
        if (!tiles[static_cast<std::size_t>(start)].bars || tiles[static_cast<std::size_t>(start)].region >= 0)
            continue;
        const int id = static_cast<int>(regions.size());
        members.clear();
        stack.assign(1, start);
        tiles[static_cast<std::size_t>(start)].region = id;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            members.push_back(at);
            const Tile& here = tiles[static_cast<std::size_t>(at)];
            const int tx = at % columns, ty = at / columns;
            for (int ny = std::max(0, ty - 1); ny <= std::min(rows - 1, ty + 1); ++ny)
                for (int nx = std::max(0, tx - 1); nx <= std::min(columns - 1, tx + 1); ++nx) {
                    Tile& next = tiles[static_cast<std::size_t>(ny) * columns + nx];
                    if (next.bars && next.region < 0 && AngleBetween(next.degrees, here.degrees) <= kJoinDegrees) {
                        next.region = id;
                        stack.push_back(ny * columns + nx);
                    }
                }
        }
        BarRegion region;
        region.tiles = static_cast<int>(members.size());
        double xx = 0, yy = 0, xy = 0, cx = 0, cy = 0, crossings = 0;
        for (const int m : members) {
            crossings += tiles[static_cast<std::size_t>(m)].crossings;
            const TileSums& s = sums[static_cast<std::size_t>(m)];
            xx += static_cast<double>(s.xx);
            yy += static_cast<double>(s.yy);
            xy += static_cast<double>(s.xy);
            cx += (m % columns + 0.5) * kTile;
            cy += (m / columns + 0.5) * kTile;
        }
        cx /= region.tiles;
        cy /= region.tiles;
        region.degrees = static_cast<float>(DegreesOf(xx, yy, xy));
        region.coherence = static_cast<float>(std::sqrt((xx - yy) * (xx - yy) + 4.0 * xy * xy) / std::max(1.0, xx + yy));
        const double radians = region.degrees * std::numbers::pi / 180.0;
        const double ux = std::cos(radians), uy = std::sin(radians);
        double acrossLo = 0, acrossHi = 0, alongLo = 0, alongHi = 0;
        for (const int m : members) {
            const double dx = (m % columns + 0.5) * kTile - cx, dy = (m / columns + 0.5) * kTile - cy;
            const double across = dx * ux + dy * uy, along = -dx * uy + dy * ux;
            acrossLo = std::min(acrossLo, across);
            acrossHi = std::max(acrossHi, across);
            alongLo = std::min(alongLo, along);
            alongHi = std::max(alongHi, along);
        }
        // The centre of the extent, not of the tiles: a ragged edge does not pull it aside.
        const double midAcross = 0.5 * (acrossLo + acrossHi), midAlong = 0.5 * (alongLo + alongHi);
        region.cx = static_cast<float>(std::clamp(cx + midAcross * ux - midAlong * uy, 0.0, image.width - 1.0));
        region.cy = static_cast<float>(std::clamp(cy + midAcross * uy + midAlong * ux, 0.0, image.height - 1.0));
        region.length = static_cast<float>(acrossHi - acrossLo + kTile);
        region.height = static_cast<float>(alongHi - alongLo + kTile);
        region.edges = static_cast<float>(crossings / region.tiles * region.length / kTile);
        region.fill = static_cast<float>(region.tiles) * kTile * kTile / (region.length * region.height);
        regions.push_back(region);
    }
    std::erase_if(regions, [](const BarRegion& r) { return r.tiles < kMinTiles || r.length < kMinLength || r.edges < kMinEdges ||
               r.height > kMaxHeightShare * r.length;
    });
    std::stable_sort(regions.begin(), regions.end(), [](const BarRegion& a, const BarRegion& b) { return a.tiles > b.tiles; });
    if (regions.size() > kMaxRegions)
        regions.resize(kMaxRegions);
    return regions;
}

}  // namespace corvane::tryharder
