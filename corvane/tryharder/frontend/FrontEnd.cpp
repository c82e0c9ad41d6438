#include "tryharder/FrontEnd.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>

#include "decoders/BarcodeTypeCode.h"
#include "decoders/DecoderDispatch.h"
#include "tryharder/frontend/CandidateType.h"
#include "reader/BarcodeResults.h"
#include "tryharder/frontend/LineCandidates.h"
#include "tryharder/frontend/LinePlan.h"
#include "tryharder/frontend/RegionLines.h"

namespace corvane::tryharder {

namespace {

// Pixels between a line and the parallel line that must confirm what it read.
constexpr float kConfirmOffset = 3.0f;
// How far, in modules, the symbol's first and last bars may lie from where the first line saw
// them. Along a whole symbol the parallel line finds them within a fraction of a pixel (the line
// levels are never more than a few degrees off the symbol's own tilt); a piece entering through
// the bars' tops starts several modules away.
constexpr float kConfirmSlack = 1.0f;

// A line that crosses a symbol's bars at a slant, entering through their tops and leaving through
// their bottoms, sees light on both sides of a piece of the symbol, and a piece can pass for a
// whole short symbol. A line a few pixels to the side sees another piece, starting elsewhere;
// along a whole symbol it reads the same text between the same first and last bars.
class Confirmation {
public:
    Confirmation(const GreyView& image, const PlannedLine& planned) : image_(image), planned_(planned) {}

    bool Confirms(const LineCandidate& c)
    {
        const std::u16string text = FullText(c.modules);
        if (text.empty()) {
            return false;
        }
        const ScanLineGeometry& g = planned_.geometry;
        const float module = std::abs(c.lastEdge - c.firstEdge) / static_cast<float>(c.modules.size());
        int sides = 0;
        int confirmed = 0;
        for (int side = 0; side < 2; ++side) {
            std::vector<LineCandidate>& seen = side == 0 ? plus_ : minus_;
            ScanLineGeometry& shifted = side == 0 ? plusLine_ : minusLine_;
            if (!read_[side]) {
                const float offset = side == 0 ? kConfirmOffset : -kConfirmOffset;
                const float mid = 0.5f * static_cast<float>(g.length);
                shifted = LineThrough(image_, g.x + mid * g.dx - offset * g.dy, g.y + mid * g.dy + offset * g.dx,
                                      planned_.degrees);
                if (shifted.length > 1) {
                    ReadLineCandidates(image_, shifted, planned_.across, planned_.edgeOptions, seen);
                }
                read_[side] = true;
            }
            if (shifted.length <= 1) {
                continue;  // no room on this side of the picture
            }
            ++sides;
            // The first and last bars in picture coordinates, then along the other line.
            const auto along = [&](float edge) {
                const float x = g.x + edge * g.dx;
                const float y = g.y + edge * g.dy;
                return (x - shifted.x) * shifted.dx + (y - shifted.y) * shifted.dy;
            };
            const float first = along(c.firstEdge);
            const float last = along(c.lastEdge);
            confirmed += std::any_of(seen.begin(), seen.end(), [&](const LineCandidate& o) {
                return std::abs(o.firstEdge - first) <= kConfirmSlack * module
                       && std::abs(o.lastEdge - last) <= kConfirmSlack * module && o.modules.size() == c.modules.size()
                       && DecodeCandidate(o.modules).text == text;
            });
        }
        // Both neighbours where the picture has room for them: a line that enters a piece through
        // a wide space can share its first bar with one of them, not with both. A picture too thin
        // for any second line cannot confirm anything: there the line alone counts.
        return confirmed == sides;
    }

    // Whether the lines that confirmed share no pixel with this one, and there were two of them.
    bool Independent() const
    {
        return static_cast<float>(planned_.across) <= kConfirmOffset && plusLine_.length > 1
               && minusLine_.length > 1;
    }

private:
    const GreyView& image_;
    const PlannedLine& planned_;
    bool read_[2] = {false, false};
    ScanLineGeometry plusLine_;
    ScanLineGeometry minusLine_;
    std::vector<LineCandidate> plus_;
    std::vector<LineCandidate> minus_;
};

// Symbologies whose texts carry no check character.
bool Unchecked(BarcodeTypeCode code)
{
    return code == BarcodeCode39 || code == BarcodeCodabar || code == BarcodeInterleaved25
           || code == BarcodeIndustrial25 || code == BarcodeMatrix25;
}

// Whether a candidate decodes in full to a text as long as any the reader reports, whether or
// not it holds up: what a stretch of a real symbol gives even where a missing quiet zone or a
// second line keeps it from being reported, and the stripes of wood or cloth rarely do.
bool Decodes(const LineCandidate& c)
{
    return FullText(c.modules).size() >= kMinTextLength;
}

// Emits the candidates of one line, all of them: another symbol on the same line is read even
// when the sink has had enough. Returns false when the sink said so. `decoded`, when given,
// counts the candidates that decode.
bool ReadLine(const GreyView& image, const PlannedLine& planned, std::vector<LineCandidate>& candidates,
              const std::function<bool(const LineRead&)>& sink, int* decoded = nullptr, bool lazyConfirm = false)
{
    ReadLineCandidates(image, planned.geometry, planned.across, planned.edgeOptions, candidates);
    if (decoded) {
        *decoded += static_cast<int>(std::count_if(candidates.begin(), candidates.end(), Decodes));
    }
    if (!sink) {
        return true;
    }
    Confirmation confirmation(image, planned);
    const ScanLineGeometry& g = planned.geometry;
    bool goOn = true;
    for (LineCandidate& c : candidates) {
        LineRead read;
        read.marginBefore = c.marginBefore;
        read.marginAfter = c.marginAfter;
        // A tilted line crosses the ends of bars, text and pictures far more often than a row or
        // column does: there only a stretch with quiet zones on both sides counts as a symbol.
        if (planned.angled && (!read.QuietBefore() || !read.QuietAfter())) {
            continue;
        }
        // Pieces of a tilted symbol pass for whole ones most easily where no check character
        // catches them, and anywhere on a tilted line. Through heavy noise a Code 11 line can
        // gain a character: a 0 added to digits whose sum is a multiple of eleven passes both
        // its check characters.
        const BarcodeTypeCode type = CandidateType(c.modules);
        if (planned.angled || Unchecked(type) || (planned.edgeOptions.noiseFloor && type == BarcodeCode11)) {
            if (!confirmation.Confirms(c)) {
                continue;
            }
            read.confirmed = confirmation.Independent();
        } else if (type == BarcodeEanUpc) {
            // A retail symbol read on one line wants a second: its neighbours may be it.
            const auto confirm = [&confirmation, &c] { return confirmation.Confirms(c) && confirmation.Independent(); };
            if (lazyConfirm) {
                read.confirm = confirm;
            } else {
                read.confirmed = confirm();
            }
        }
        // Positions along the line are sample indices; sample i lies on the line's origin + i.
        read.x0 = g.x + c.firstEdge * g.dx;
        read.y0 = g.y + c.firstEdge * g.dy;
        read.x1 = g.x + c.lastEdge * g.dx;
        read.y1 = g.y + c.lastEdge * g.dy;
        // A lazy confirmation still reads the candidate.
        read.modules = read.confirm ? c.modules : std::move(c.modules);
        read.line = planned.id;
        read.angled = planned.angled;
        goOn = sink(read) && goOn;
    }
    return goOn;
}

}  // namespace

int FrontEndLevels() { return kFrontEndLevels; }

void ScanFrontEnd(const GreyView& image, int level, const std::function<bool(const LineRead&)>& sink)
{
    ScanFrontEnd(image, level, std::numeric_limits<int>::max(), sink);
}

void ScanFrontEnd(const GreyView& image, int level, int lines, const std::function<bool(const LineRead&)>& sink,
                  unsigned directions, bool lazyConfirm)
{
    if (image.pixels == nullptr || image.width < 1 || image.height < 1 || image.stride < image.width
        || level < 1 || level > kFrontEndLevels || lines < 1) {
        return;
    }
    std::vector<LineCandidate> candidates;
    int read = 0;
    unsigned waysRead = 0;
    bool stopping = false;
    for (const PlannedLine& planned : PlanLines(image, level)) {
        const float fromRows = std::fabs(std::remainder(planned.degrees, 180.0f));
        const unsigned way = fromRows < 45.0f ? kAlongRows : kAlongColumns;
        // Once the sink has had enough, only the next line running a way not read yet: a symbol
        // the other way up beside the first, as on a label of two, is still crossed.
        if ((directions & way) == 0 || (stopping && (waysRead & way) != 0)) {
            continue;
        }
        if (read++ == lines) {
            return;
        }
        waysRead |= way;
        stopping = !ReadLine(image, planned, candidates, sink, nullptr, lazyConfirm) || stopping;
        if (stopping && (waysRead & directions) == directions) {
            return;
        }
    }
}

}  // namespace corvane::tryharder

namespace corvane::tryharder {

RegionScan ScanRegions(const GreyView& image, const std::vector<BarRegion>& regions, LineIds& ids,
                       const std::function<bool(const LineRead&)>& settles)
{
    RegionScan scan;
    scan.stretches.assign(regions.size(), 0);
    if (image.pixels == nullptr || image.width < 1 || image.height < 1 || image.stride < image.width) {
        return scan;
    }
    std::function<bool(const LineRead&)> goOn;
    if (settles) {
        goOn = [&settles](const LineRead& read) { return !settles(read); };
    }
    std::vector<LineCandidate> candidates;
    std::vector<bool> settled(regions.size(), false);
    for (const RegionLineSet set : {RegionLineSet::Middle, RegionLineSet::Others}) {
        for (std::size_t r = 0; r < regions.size(); ++r) {
            if (settled[r]) {
                continue;
            }
            for (const PlannedLine& planned : LinesAcross(image, regions[r], set, ids)) {
                ++scan.lines;
                if (!ReadLine(image, planned, candidates, goOn, &scan.stretches[r], true)) {
                    settled[r] = true;
                    break;
                }
            }
        }
    }
    return scan;
}

}  // namespace corvane::tryharder
