// The exported entry points of libcorvane_tryharder.so. Every call owns its results, so calls
// from different threads never meet.

#include "corvane_tryharder.h"
#include "reader/OwnedBitmap.h"
#include "tryharder/Ladder.h"
#include "tryharder/SymbolOutline.h"

#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// The list handed to the caller, with the storage its pointers point into. Positions cost about a
// fifth of a read that finds something; they are measured when first asked for, from the area's
// grey copy that the read made and the list keeps while it has results.
struct OwnedResults : CorvaneResults {
    std::vector<std::u16string> types;
    std::vector<std::u16string> texts;
    std::vector<CorvaneResult> results;
    std::vector<corvane::tryharder::Finding> findings;
    corvane::tryharder::GreyImage area;
    int x = 0, y = 0;  // the area's top left pixel in the caller's bitmap

    std::once_flag measured;
    std::vector<CorvanePosition> positions;  // one a result, once measured
    bool measuredAll = false;                // false also when memory ran out
};

// Where the finding's symbol lies, measured in the area it was read in.
CorvanePosition PositionOf(const corvane::tryharder::Finding& f, const corvane::tryharder::GreyImage& area, int x,
                           int y)
{
    // A band's reading may hold only part of a tilted symbol; EAN and UPC are read whole or not at
    // all, and an add-on printed close beside them must not pass for more of their bars.
    const bool band = f.step == CorvaneStepBands || f.step == CorvaneStepPrepared;
    const bool retail = f.type.starts_with(u"EAN") || f.type.starts_with(u"UPC");
    const auto outline = corvane::tryharder::MeasureOutline(area, x, y, {f.x0, f.y0, f.x1, f.y1, !band || retail});
    CorvanePosition p{};
    for (std::size_t i = 0; i < outline.corners.size(); ++i)
        p.corners[i] = {outline.corners[i].x, outline.corners[i].y};
    p.angle = outline.degrees;
    return p;
}

std::unique_ptr<OwnedResults> ToOwnedResults(std::vector<corvane::tryharder::Finding> findings,
                                             corvane::tryharder::GreyImage area, int x, int y)
{
    auto owned = std::make_unique<OwnedResults>();
    for (const auto& f : findings) {
        owned->types.push_back(f.type);
        owned->texts.push_back(f.text);
    }
    // Pointers are taken once the strings no longer move.
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const auto& f = findings[i];
        owned->results.push_back(
            {owned->types[i].c_str(), owned->texts[i].c_str(), f.score, f.x0, f.y0, f.x1, f.y1, f.step});
    }
    owned->count = static_cast<int>(owned->results.size());
    owned->items = owned->results.data();
    if (!findings.empty()) {
        owned->findings = std::move(findings);
        owned->area = std::move(area);
        owned->x = x;
        owned->y = y;
    }
    return owned;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int CorvaneReadTryHarder(const CorvaneBitmap* bitmap, int x, int y,
                                                                int height, int width, int effort,
                                                                CorvaneResults** results)
{
    if (results == nullptr)
        return CorvaneInvalidParameter;
    *results = nullptr;
    if (bitmap == nullptr || effort < CORVANE_EFFORT_MIN || effort > CORVANE_EFFORT_MAX ||
        !corvane::IsValidArea(*bitmap, x, y, width, height))
        return CorvaneInvalidParameter;
    try {
        corvane::tryharder::GreyImage area;
        auto findings = effort == 0 ? corvane::tryharder::ReadAsBands(*bitmap, x, y, height, width)
                                    : corvane::tryharder::ReadWithSteps(*bitmap, x, y, height, width,
                                                                        corvane::tryharder::StepsFor(effort), nullptr,
                                                                        &area);
        if (effort == 0 && !findings.empty())
            area = corvane::tryharder::GreyFromArea(*bitmap, x, y, width, height);
        *results = ToOwnedResults(std::move(findings), std::move(area), x, y).release();
        return CorvaneOk;
    } catch (const std::bad_alloc&) {
        return CorvaneOutOfMemory;
    }
}

__attribute__((visibility("default"))) const CorvanePosition* CorvaneResultPositions(const CorvaneResults* results)
{
    if (results == nullptr)
        return nullptr;
    // Every list handed out is an OwnedResults; measuring fills in what the list keeps for it.
    auto* owned = const_cast<OwnedResults*>(static_cast<const OwnedResults*>(results));
    std::call_once(owned->measured, [owned] {
        try {
            for (const auto& f : owned->findings)
                owned->positions.push_back(PositionOf(f, owned->area, owned->x, owned->y));
            owned->measuredAll = true;
            owned->area = {};
        } catch (const std::bad_alloc&) {
            owned->positions.clear();
        }
    });
    return owned->measuredAll ? owned->positions.data() : nullptr;
}

__attribute__((visibility("default"))) void CorvaneFreeResults(CorvaneResults* results)
{
    // Every list handed out is an OwnedResults.
    std::unique_ptr<OwnedResults> owned(static_cast<OwnedResults*>(results));
}

}  // extern "C"
