#pragma once
// The fine front end of the try-harder reader: it walks scan lines across a grey image and turns
// each stretch that looks like a barcode into module strings for the same decoders ReadImage uses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane::tryharder {

struct BarRegion;
class LineIds;

// Modules of light a symbol wants before its first bar and after its last: the most any rule of
// the reader asks for, and how far margins are measured.
inline constexpr double kQuietZoneModules = 10.0;

// The two parallel lines, one either side, that confirm a reading.
inline constexpr int kConfirmingLines = 2;

// An 8-bit grey image the front end only reads.
struct GreyView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
};

// One candidate symbol on one scan line.
struct LineRead {
    std::u16string modules;  // '1' per bar module, '0' per space module, first bar to last bar
    float x0 = 0, y0 = 0;    // outer edge of the first bar, in the view's pixels
    float x1 = 0, y1 = 0;    // outer edge of the last bar
    std::int64_t line = 0;   // scan line id (LineIds): alternatives read from one stretch share it
    float marginBefore = 0;    // light before the first bar, in the narrow elements nearest it (0 at the line's end)
    float marginAfter = 0;     // and after the last
    bool angled = false;       // found on a tilted scan line (not along rows or columns)
    // Read the same, between the same end bars, by kConfirmingLines parallel lines, one on each
    // side, that share no pixel with this one.
    bool confirmed = false;
    // Where the walk was asked to, an EAN or UPC reading leaves `confirmed` to this, which reads
    // the parallel lines only when called, and only during the sink's call: they are wanted only
    // while no other line has read the same text.
    std::function<bool()> confirm;

    // A whole quiet zone before the first bar, and after the last.
    bool QuietBefore() const { return marginBefore >= kQuietZoneModules; }
    bool QuietAfter() const { return marginAfter >= kQuietZoneModules; }
};

// Number of front-end levels; level 1 is the cheapest.
int FrontEndLevels();

// Calls `sink` for every candidate the scan lines of `level` produce. The sink returns false to
// stop the walk early: after the line it is reading, and the next line running the other way if
// none has yet.
void ScanFrontEnd(const GreyView& image, int level, const std::function<bool(const LineRead&)>& sink);

// The ways scan lines run: within 45 degrees of the rows, or of the columns.
enum LineDirections : unsigned { kAlongRows = 1, kAlongColumns = 2, kAnyDirection = kAlongRows | kAlongColumns };

// The same, reading only the first `lines` scan lines of the level that run one of the ways in
// `directions`. A level reads the lines nearest the middle of the picture first, where most
// symbols are.
// `lazyConfirm`: retail readings carry `confirm` instead of `confirmed`.
void ScanFrontEnd(const GreyView& image, int level, int lines, const std::function<bool(const LineRead&)>& sink,
                  unsigned directions = kAnyDirection, bool lazyConfirm = false);

// What the lines across the regions saw.
struct RegionScan {
    int lines = 0;                // lines read
    std::vector<int> stretches;   // per region: stretches that decode to a text, whether it holds up or not
};

// The same along lines across the bars of each region, at its own angle, sampled between pixels;
// the lines take fresh ids from `ids`, and retail readings carry `confirm`. Every region's middle
// lines are read first, and the others of a region only while none of its readings `settles` it:
// the sink returns true for a reading that leaves nothing for the region's other lines to read.
// An empty sink only counts the stretches, along every line.
RegionScan ScanRegions(const GreyView& image, const std::vector<BarRegion>& regions, LineIds& ids,
                       const std::function<bool(const LineRead&)>& settles);

}  // namespace corvane::tryharder
