#include "tryharder/Ladder.h"

#include "corvane_tryharder.h"
#include "reader/ScanDriver.h"
#include "tryharder/Acceptance.h"
#include "tryharder/BandStep.h"
#include "tryharder/FrontEndStep.h"
#include "tryharder/PlacedImage.h"
#include "tryharder/Preparation.h"
#include "tryharder/RegionAreas.h"
#include "tryharder/frontend/BarTexture.h"

#include <algorithm>
#include <bit>
#include <new>

namespace corvane::tryharder {

namespace {

// What ReadImage reads by default, with kBandRotations turns.
constexpr int kDefaultScanLines = 20;
// Region size of the local stretch, in pixels.
constexpr int kStretchTile = 32;

struct EffortStep {
    int effort;
    LadderStep step;
    // From this effort on, the step reads only the parts where a line across a region decoded a
    // text (LadderStep::afterDecoding).
    int decodedFrom = CORVANE_EFFORT_MAX + 1;
    // From this effort on, the lines across the regions offer what they read (LadderStep::offers).
    int offeredFrom = CORVANE_EFFORT_MAX + 1;
};

// Lines through the middle that the first front-end step reads: the centre row and column and
// their nearest neighbours of level 1. Most photographs hold one symbol near the middle, which
// these read in full; the rest of level 1 runs only when they leave something unread.
constexpr int kCentreLines = 6;

// Every step in the order it runs, with the lowest effort that takes it: cost follows evidence.
// The front end's rows and columns through the middle read most photographs in well under a
// millisecond; the bar map costs a little more and ends the read of a picture without bars;
// with it come the lines across each region of bars, at its own angle, those through its middle
// first, which read most symbols there, the rest only where those leave the region unread; then
// the steps that read the whole area again, level 4 first, as it reads more of what the steps
// before leave than the band reader's copies do, for less. Where no line across a region decoded
// anything, those lines have crossed it at its angle already, and level 2 has read it with the
// edges that blur leaves: from effort 2 the copies read only where a region's line decoded a
// text, and the tilted lines of levels 5 and 3 and the sharpened copy likewise. Elsewhere the
// copies read nothing on the real photographs, for a third of effort 2's time there; what they
// still read is noise that their bands average away, which level 4's wide lines read at effort 3.
constexpr EffortStep kLadder[] = {
    {2, {LadderStep::FrontEnd, Preparation::Grey, 0, 1, kCentreLines}},
    {.effort = 1, .step = {LadderStep::Map}, .offeredFrom = 2},
    {2, {LadderStep::FrontEnd, Preparation::Grey, 0, 1}},
    {2, {LadderStep::FrontEnd, Preparation::Grey, 0, 2}},
    {3, {LadderStep::FrontEnd, Preparation::Grey, 0, 4}},
    {3, {LadderStep::FrontEnd, Preparation::Grey, 0, 5}, 3},
    {1, {LadderStep::Prepared, Preparation::Grey, kDefaultScanLines}, 2},
    {1, {LadderStep::Prepared, Preparation::GlobalStretch, kDefaultScanLines}, 2},
    {1, {LadderStep::Prepared, Preparation::LocalStretch, kDefaultScanLines}, 2},
    {3, {LadderStep::FrontEnd, Preparation::Grey, 0, 3}, 3},
    {3, {LadderStep::Prepared, Preparation::SharpStretch, kDefaultScanLines, 1}, 3},
};

PlacedImage Prepare(const PlacedImage& grey, Preparation preparation)
{
    PlacedImage placed{GreyImage{}, grey.originX, grey.originY, grey.area};
    switch (preparation) {
    case Preparation::Grey: placed.image = grey.image; break;
    case Preparation::GlobalStretch: placed.image = StretchGlobal(grey.image); break;
    case Preparation::LocalStretch: placed.image = StretchLocal(grey.image, kStretchTile); break;
    case Preparation::SharpStretch: placed.image = StretchLocal(Sharpen(grey.image), kStretchTile); break;
    }
    return placed;
}

// The step the band reader's results of a prepared copy report.
int StepOf(const LadderStep& step)
{
    return step.preparation == Preparation::Grey ? CorvaneStepBands : CorvaneStepPrepared;
}

// A region that fills its box with bars is read again even when no line across it found a
// stretch that decodes (blur, a symbol cut by the picture's edge, text beside it turning the
// angle), unless it is as large as a photograph's grain of wood or weave of cloth, which would
// cost the steps that read whole pictures most of their time for nothing.
constexpr float kSureFill = 0.5f;
constexpr float kSureArea = 400.0f * 400.0f;

// The regions the steps that read whole pictures can still help with: those where the lines
// across them crossed at least one stretch that decodes, and the sure ones. A texture of parallel
// strokes has neither. `decoded` tells which kept region is of the first kind.
std::vector<BarRegion> WorthReadingAgain(const std::vector<BarRegion>& regions, const RegionScan& scan,
                                         std::vector<bool>& decoded)
{
    std::vector<BarRegion> kept;
    decoded.clear();
    for (std::size_t r = 0; r < regions.size(); ++r)
        if (scan.stretches[r] > 0 ||
            (regions[r].fill >= kSureFill && regions[r].length * regions[r].height <= kSureArea)) {
            kept.push_back(regions[r]);
            decoded.push_back(scan.stretches[r] > 0);
        }
    return kept;
}

// Scan lines and bands cross bars squarely or at a small tilt; the steps after the map read a
// region whose bars cross the rows within this many degrees of square along the rows only, one
// whose bars cross the columns as squarely along the columns only, and one between both ways.
constexpr float kOneWayDegrees = 35.0f;

// What the map says of one part of the picture: the ways (LineDirections) that cross the bars of
// its regions, and whether a line across one of them decoded a text.
struct PartEvidence {
    unsigned directions = kAnyDirection;
    bool decoded = true;
};

// The evidence of the `regions` (decoded: which decoded) inside `area`, a part of `grey`.
PartEvidence EvidenceFor(const PlacedImage& area, const PlacedImage& grey, const std::vector<BarRegion>& regions,
                         const std::vector<bool>& decoded)
{
    PartEvidence evidence{0, false};
    const float x0 = static_cast<float>(area.originX - grey.originX);
    const float y0 = static_cast<float>(area.originY - grey.originY);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const BarRegion& r = regions[i];
        if (r.cx < x0 || r.cy < y0 || r.cx >= x0 + static_cast<float>(area.image.width) ||
            r.cy >= y0 + static_cast<float>(area.image.height))
            continue;
        // How far the direction across the bars (0 to 180) is from the rows.
        const float fromRows = std::min(r.degrees, 180.0f - r.degrees);
        if (fromRows < 90.0f - kOneWayDegrees)
            evidence.directions |= kAlongRows;
        if (fromRows > kOneWayDegrees)
            evidence.directions |= kAlongColumns;
        evidence.decoded = evidence.decoded || decoded[i];
    }
    return evidence;
}

}  // namespace

std::vector<LadderStep> StepsFor(int effort)
{
    std::vector<LadderStep> steps;
    for (const EffortStep& s : kLadder)
        if (s.effort <= effort) {
            steps.push_back(s.step);
            steps.back().afterDecoding = effort >= s.decodedFrom;
            steps.back().offers = effort >= s.offeredFrom;
        }
    return steps;
}

std::vector<Finding> ReadAsBands(const CorvaneBitmap& bitmap, int x, int y, int height, int width)
{
    CorvaneBitmap copy = bitmap;
    ReadContext context;
    ReadImageInto(context, &copy, x, y, height, width, kDefaultScanLines, kBandRotations);
    if (copy.lastStatus == CorvaneOutOfMemory)
        throw std::bad_alloc();
    std::vector<Finding> findings;
    for (const BarcodesInfo& r : context.barcodes) {
        const BandLine line = LineOfRecord(r, width, height);
        const PlacedImage area{GreyImage{}, x, y};
        findings.push_back({r.typeName, r.value, r.score, area.CallerX(line.x0), area.CallerY(line.y0),
                            area.CallerX(line.x1), area.CallerY(line.y1), CorvaneStepBands});
    }
    return findings;
}

std::vector<Finding> ReadWithSteps(const CorvaneBitmap& bitmap, int x, int y, int height, int width,
                                   const std::vector<LadderStep>& steps, StepCounts* counts, GreyImage* area)
{
    StepCounts local;
    StepCounts& count = counts ? *counts : local;
    count = StepCounts{};
    PlacedImage grey{GreyFromArea(bitmap, x, y, width, height), x, y};
    const auto result = [&](const Findings& findings) {
        if (area)
            *area = std::move(grey.image);
        return findings.All();
    };
    std::vector<BarRegion> regions;
    std::vector<PlacedImage> areas{grey};  // what the steps that read whole pictures read
    std::vector<PartEvidence> evidence{PartEvidence{}};  // what the map says of each
    Findings findings;
    Acceptance acceptance(findings);
    LineIds ids;
    for (const LadderStep& step : steps) {
        switch (step.kind) {
        case LadderStep::Prepared: {
            bool read = false;
            for (std::size_t a = 0; a < areas.size(); ++a) {
                if (step.afterDecoding && !evidence[a].decoded)
                    continue;
                OfferBandReadings(Prepare(areas[a], step.preparation), step.scanLines, StepOf(step),
                                  evidence[a].directions, acceptance);
                count.bandPasses += std::popcount(BandPasses(evidence[a].directions));
                read = true;
            }
            count.bandSteps += read ? 1 : 0;
            break;
        }
        case LadderStep::FrontEnd: {
            bool read = false;
            for (std::size_t a = 0; a < areas.size(); ++a) {
                if (step.afterDecoding && !evidence[a].decoded)
                    continue;
                OfferFrontEndReadings(areas[a], step.level, step.lines, evidence[a].directions, acceptance);
                read = true;
            }
            count.frontEndSteps += read ? 1 : 0;
            break;
        }
        case LadderStep::Map: {
            regions = FindBarRegions(grey.image.View());
            count.regions = static_cast<int>(regions.size());
            if (regions.empty())
                return result(findings);
            const RegionScan regionScan = ReadRegions(grey, regions, ids, step.offers ? &acceptance : nullptr);
            count.regionLines = regionScan.lines;
            // From here on, the steps that read the whole picture again read only around the
            // regions they can still help with.
            std::vector<bool> decoded;
            const std::vector<BarRegion> worth = WorthReadingAgain(regions, regionScan, decoded);
            areas = AreasAround(grey, worth);
            if (areas.empty())
                return result(findings);
            evidence.clear();
            for (const PlacedImage& area : areas)
                evidence.push_back(EvidenceFor(area, grey, worth, decoded));
            for (const PlacedImage& area : areas)
                count.areaPixels += static_cast<long>(area.image.width) * area.image.height;
            break;
        }
        }
        if (findings.Complete())
            break;
    }
    return result(findings);
}

}  // namespace corvane::tryharder
