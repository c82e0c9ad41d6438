#include "tryharder/FrontEndStep.h"

#include "corvane_tryharder.h"
#include "decoders/DecoderDispatch.h"
#include "reader/BarcodeResults.h"
#include "tryharder/BandStep.h"
#include "tryharder/FrontEnd.h"
#include "tryharder/frontend/CandidateType.h"

#include <algorithm>
#include <limits>

namespace corvane::tryharder {

namespace {

// Decodes one front-end candidate and offers it: whether it holds up with every character read.
bool Offer(const PlacedImage& placed, const LineRead& read, Acceptance& acceptance)
{
    const DecodedSymbol decoded = DecodeCandidate(read.modules);
    if (decoded.text.empty())
        return false;
    Reading reading;
    reading.source = Reading::FrontEnd;
    reading.modules = read.modules;
    reading.finding = {decoded.typeName,
                       decoded.text,
                       ScoreText(decoded.text),
                       placed.CallerX(read.x0),
                       placed.CallerY(read.y0),
                       placed.CallerX(read.x1),
                       placed.CallerY(read.y1),
                       read.angled ? CorvaneStepAngled : CorvaneStepScanLines};
    // The front end counts the light beside a symbol in the modules nearest it; whether the
    // light runs into the image's edge is measured here, and the larger count holds. Light that
    // runs into the edge does so whichever count holds: a symbol seen at a slant has wider modules
    // at one end than the mean this measure counts in.
    const auto [before, after] =
        MarginsOf(placed.image, BandLine{read.x0, read.y0, read.x1, read.y1}, read.modules.size());
    const auto wider = [](Margin measured, float seen) {
        if (seen > measured.modules) {
            return Margin{std::min(kQuietZoneModules, static_cast<double>(seen)), measured.edge};
        }
        return measured;
    };
    reading.before = wider(before, read.marginBefore);
    reading.after = wider(after, read.marginAfter);
    reading.line = LineIds::InArea(read.line, placed.area);
    reading.confirmed = read.confirmed;
    reading.confirm = read.confirm;
    return acceptance.Offer(reading) && reading.finding.score == 100;
}

}  // namespace

void OfferFrontEndReadings(const PlacedImage& placed, int level, int lines, unsigned directions,
                           Acceptance& acceptance)
{
    const int limit = lines > 0 ? lines : std::numeric_limits<int>::max();
    ScanFrontEnd(
        placed.image.View(), level, limit,
        [&](const LineRead& read) { return !(Offer(placed, read, acceptance) && acceptance.Complete()); }, directions,
        true);
}

RegionScan ReadRegions(const PlacedImage& placed, const std::vector<BarRegion>& regions, LineIds& ids,
                       Acceptance* acceptance)
{
    if (acceptance == nullptr)
        return ScanRegions(placed.image.View(), regions, ids, nullptr);
    return ScanRegions(placed.image.View(), regions, ids,
                       [&](const LineRead& read) { return Offer(placed, read, *acceptance); });
}

}  // namespace corvane::tryharder
