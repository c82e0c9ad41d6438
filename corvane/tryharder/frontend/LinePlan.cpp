#include "tryharder/frontend/LinePlan.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace corvane::tryharder {

namespace {

// Level 1 reads about this many rows and as many columns; level 2 as many again between them.
// Sixteen read one photograph more of the development set than twelve, for a third more time;
// ten lose small symbols.
constexpr int kSparseLines = 12;
// Tilts of the tilted lines, in degrees from the rows (and from the columns).
constexpr float kTilts[] = {-8.0f, 8.0f, -16.0f, 16.0f, -24.0f, 24.0f};
constexpr int kTiltCount = static_cast<int>(std::size(kTilts));
// Centres of tilted lines along the other axis.
constexpr int kTiltedLines = 8;

// Every `step`-th position, shifted by `phase`, nearest the middle first: a symbol in the middle
// of the picture, the usual case, is found before the rest is read.
std::vector<int> CentreOut(int size, int step, int phase)
{
    std::vector<int> out;
    const int middle = size / 2;
    for (int p = (middle + phase) % step; p < size; p += step) {
        out.push_back(p);
    }
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return std::abs(a - middle) < std::abs(b - middle); });
    return out;
}

PlannedLine Row(const GreyView& image, int y)
{
    PlannedLine line;
    line.geometry = {0.5f, static_cast<float>(y) + 0.5f, 1.0f, 0.0f, image.width};
    line.id = LineIds::Row(y);
    return line;
}

PlannedLine Column(const GreyView& image, int x)
{
    PlannedLine line;
    line.geometry = {static_cast<float>(x) + 0.5f, 0.5f, 0.0f, 1.0f, image.height};
    line.degrees = 90.0f;
    line.id = LineIds::Column(x);
    return line;
}

// Rows and columns every 1/kSparseLines of the picture, or those halfway between them, taking a
// row and a column in turn so that a symbol either way up is found as early.
void AddStraight(const GreyView& image, const LinePass& pass, std::vector<PlannedLine>& out)
{
    const bool between = pass.set == LineSet::Between;
    const auto positions = [&](int size) {
        const int step = std::max(1, size / kSparseLines);
        return between && step < 2 ? std::vector<int>{} : CentreOut(size, step, between ? step / 2 : 0);
    };
    const std::vector<int> rows = positions(image.height);
    const std::vector<int> columns = positions(image.width);
    for (std::size_t k = 0; k < std::max(rows.size(), columns.size()); ++k) {
        for (PlannedLine line : {k < rows.size() ? Row(image, rows[k]) : PlannedLine{},
                                 k < columns.size() ? Column(image, columns[k]) : PlannedLine{}}) {
            if (line.geometry.length > 0) {
                line.edgeOptions.betweenExtremes = pass.betweenExtremes;
                line.edgeOptions.noiseFloor = pass.noiseFloor;
                line.edgeOptions.retailProfiles = pass.retailProfiles;
                line.across = pass.across;
                out.push_back(line);
            }
        }
    }
}

void AddTilted(const GreyView& image, const LinePass& pass, std::vector<PlannedLine>& out)
{
    const std::vector<int> rows = CentreOut(image.height, std::max(1, image.height / kTiltedLines), 0);
    const std::vector<int> columns = CentreOut(image.width, std::max(1, image.width / kTiltedLines), 0);
    const float midX = 0.5f * static_cast<float>(image.width);
    const float midY = 0.5f * static_cast<float>(image.height);
    for (std::size_t k = 0; k < std::max(rows.size(), columns.size()); ++k) {
        for (int t = 0; t < kTiltCount; ++t) {
            PlannedLine line;
            line.angled = true;
            line.across = pass.across;
            line.edgeOptions.betweenExtremes = pass.betweenExtremes;
            line.edgeOptions.noiseFloor = pass.noiseFloor;
            line.edgeOptions.retailProfiles = pass.retailProfiles;
            if (k < rows.size()) {
                line.degrees = kTilts[t];
                line.geometry = LineThrough(image, midX, static_cast<float>(rows[k]) + 0.5f, line.degrees);
                line.id = LineIds::Tilted(t, false, rows[k]);
                if (line.geometry.length > 1) {
                    out.push_back(line);
                }
            }
            if (k < columns.size()) {
                line.degrees = 90.0f + kTilts[t];
                line.geometry = LineThrough(image, static_cast<float>(columns[k]) + 0.5f, midY, line.degrees);
                line.id = LineIds::Tilted(t, true, columns[k]);
                if (line.geometry.length > 1) {
                    out.push_back(line);
                }
            }
        }
    }
}

}  // namespace

std::vector<PlannedLine> PlanLines(const GreyView& image, int level)
{
    std::vector<PlannedLine> out;
    for (const LinePass& pass : kLinePasses) {
        if (pass.level != level) {
            continue;
        }
        if (pass.set == LineSet::Tilted) {
            AddTilted(image, pass, out);
        } else {
            AddStraight(image, pass, out);
        }
    }
    return out;
}

}  // namespace corvane::tryharder
