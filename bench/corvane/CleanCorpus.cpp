/*
 * Measures how often each reader finds a clean printed symbol on a white page, and how long it
 * takes. For each symbology, RunCleanCorpus renders the symbol with zint at module widths 1 to 4
 * (Render). It turns each copy a random quarter turn (TurnClockwise), pastes it at a random spot
 * and runs the readers on the page. Record adds each result to a Tally for that reader, or for
 * that symbology when no peer reads it. The tallies are then printed as one table, with the first
 * reader's median time as the yardstick.
 */
#include "CleanCorpus.h"

#include "Readers.h"
#include "Symbologies.h"
#include "Timing.h"

#include <zint.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace bench {
namespace {

// With zint's height counted in modules, 120 / moduleWidth keeps the bars about 120 pixels tall at
// every module width: width 4 gives 30 modules of 4 pixels each. A zint error stops the whole
// program with exit code 2, because a symbology that cannot be drawn would leave its rows of the
// table meaningless.
Grey Render(const Symbology& s, int moduleWidth, std::string& zintText)
{
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> z(ZBarcode_Create(), &ZBarcode_Delete);
    z->symbology = s.zint;
    z->scale = static_cast<float>(moduleWidth) / 2.0f;  // zint draws a module as 2 x scale pixels
    z->height = 120.0f / static_cast<float>(moduleWidth);
    z->show_hrt = 0;
    z->output_options |= BARCODE_QUIET_ZONES;
    if (ZBarcode_Encode_and_Buffer(z.get(), reinterpret_cast<const unsigned char*>(s.data),
                                   static_cast<int>(std::char_traits<char>::length(s.data)), 0) >= ZINT_ERROR) {
        std::fprintf(stderr, "zint cannot render %s: %s\n", s.name, z->errtxt);
        std::exit(2);
    }
    zintText = reinterpret_cast<const char*>(z->text);
    // zint's bitmap holds three bytes per pixel, row by row, so pixel i starts at byte 3 * i and
    // its grey is the mean of the three.
    Grey g{z->bitmap_width, z->bitmap_height, {}};
    g.pixels.resize(static_cast<std::size_t>(g.width) * g.height);
    for (std::size_t i = 0; i < g.pixels.size(); ++i) {
        const unsigned char* p = z->bitmap + 3 * i;
        g.pixels[i] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
    }
    return g;
}

// Pixel (x, y) moves to (height - 1 - y, x) and width and height swap. In a 3 x 2 picture the
// top-left pixel lands at (1, 0), the top-right corner of the 2 x 3 result.
Grey TurnClockwise(const Grey& in)
{
    Grey out{in.height, in.width, std::vector<std::uint8_t>(in.pixels.size())};
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            out.at(in.height - 1 - y, x) = in.pixels[static_cast<std::size_t>(y) * in.width + x];
    return out;
}

// images counts every run, aborted ones included; read counts pictures where at least one result
// matched, so read / images is the read rate.
struct Tally {
    int read = 0;
    int images = 0;
    int aborted = 0;
    int wrong = 0;       // pictures with a result that is not the expected text
    int wrongAt100 = 0;  // such results at score 100
    std::vector<double> times;
    std::vector<std::string> misses;  // a few, to show what a reader returned instead
};

// A picture can count as both read and wrong when a reader returns the right text together with
// another. wrongAt100 counts wrong results rather than pictures. Only the first three misses keep
// their text.
void Record(Tally& tally, const Reading& reading, const std::string& expected, const char* symbology)
{
    ++tally.images;
    if (reading.aborted) {
        ++tally.aborted;  // counts as not read; its time is unknown
        return;
    }
    tally.times.push_back(reading.microseconds);
    bool wrong = false;
    for (const Decoded& d : reading.found)
        if (d.text != expected) {
            wrong = true;
            tally.wrongAt100 += d.score == 100;
        }
    tally.wrong += wrong;
    if (std::any_of(reading.found.begin(), reading.found.end(), [&](const Decoded& d) { return d.text == expected; })) {
        ++tally.read;
    } else if (tally.misses.size() < 3) {
        std::string got;
        for (const auto& d : reading.found)
            got += (got.empty() ? "" : ", ") + d.text;
        tally.misses.push_back(std::string(symbology) + ": expected " + expected + ", got [" + got + "]");
    }
}

}  // namespace

void RunCleanCorpus(int width, int height, int placements, std::mt19937& rng, bool corvaneOnly, bool verbose)
{
    const BenchReader readers[] = {
        {"Corvane ReadImage(20 lines, 3 rotations)", "", ReadWithCorvane, ReaderFamily::Corvane, 3, false},
        {"ZXing-C++ 1.4, tryHarder + tryRotate", "", ZXingReader(true), ReaderFamily::ZXing, 1, true},
        {"ZXing-C++ 1.4, fast (both off)", "", ZXingReader(false), ReaderFamily::ZXing, 3, true},
        {"ZBar 0.23.92, all symbologies", "", ZBarReader(), ReaderFamily::ZBar, 1, false},
    };
    // With corvaneOnly only readers[0] runs, but both tables keep their full size, so the unused
    // tallies stay at zero.
    const std::size_t kReaders = corvaneOnly ? 1 : std::size(readers);
    Tally common[std::size(readers)];
    Tally alone[std::size(kSymbologies)];
    int skipped = 0;

    for (std::size_t si = 0; si < std::size(kSymbologies); ++si) {
        const Symbology& symbology = kSymbologies[si];
        for (int moduleWidth = 1; moduleWidth <= 4; ++moduleWidth) {
            std::string zintText;
            const Grey upright = Render(symbology, moduleWidth, zintText);
            for (int n = 0; n < placements; ++n) {
                // A random quarter turn; when the symbol does not fit the page that way, the next.
                Grey symbol = upright;
                // Two quarter turns give the same size, so a single extra turn already tries the
                // other orientation. The loop stops after at most four. When neither orientation
                // fits, the placement is counted as skipped and no reader sees it.
                const int turns = std::uniform_int_distribution(0, 3)(rng);
                for (int t = 0; t < turns; ++t)
                    symbol = TurnClockwise(symbol);
                int tries = 0;
                while ((symbol.width > width || symbol.height > height) && tries++ < 4)
                    symbol = TurnClockwise(symbol);
                if (symbol.width > width || symbol.height > height) {
                    ++skipped;
                    continue;
                }
                Grey page{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 255)};
                // The ranges end at width - symbol.width and height - symbol.height, so the whole
                // symbol lands on the page.
                const int x0 = std::uniform_int_distribution(0, width - symbol.width)(rng);
                const int y0 = std::uniform_int_distribution(0, height - symbol.height)(rng);
                for (int y = 0; y < symbol.height; ++y)
                    std::copy_n(&symbol.at(0, y), symbol.width, &page.at(x0, y0 + y));

                // Symbologies no peer reads go only to readers[0] and into alone[si], so the
                // common table compares all readers on the same pictures.
                if (!symbology.peersRead) {
                    Record(alone[si], Run(readers[0], page), Expected(zintText, symbology.corvane), symbology.name);
                    continue;
                }
                for (std::size_t r = 0; r < kReaders; ++r)
                    Record(common[r], Run(readers[r], page), Expected(zintText, symbology.For(readers[r].family)),
                           symbology.name);
            }
        }
    }

    std::printf("\n%d x %d pages: %d images of 8 symbologies all three read (module widths 1-4)%s\n", width, height,
                common[0].images, skipped ? ", some turned to fit" : "");
    std::printf("%-42s %9s %6s %6s %9s %9s %9s %14s %6s\n", "reader", "read rate", "wrong", "at 100", "total s", "median us",
                "p95 us", "Corvane / peer", "aborts");
    // This median comes straight from the recorded microseconds, which is why it is divided by
    // medianMs * 1000. The last column is above 1 where a reader's median is shorter than the
    // first reader's, and 0 when its median is 0. The read rate divides by at least 1, so a reader
    // that saw no image shows 0 %.
    const double corvaneMedian = Median(common[0].times);
    for (std::size_t r = 0; r < kReaders; ++r) {
        const TimeSummary t = Summarise(common[r].times);
        std::printf("%-42s %7.1f %% %6d %6d %9.3f %9.0f %9.0f %14.3f %6d\n", readers[r].label,
                    100.0 * common[r].read / std::max(1, common[r].images), common[r].wrong, common[r].wrongAt100, t.totalMs / 1000,
                    t.medianMs * 1000, t.p95Ms * 1000, t.medianMs > 0 ? corvaneMedian / (t.medianMs * 1000) : 0.0, common[r].aborted);
    }
    std::printf("Corvane alone (no peer reads these):");
    for (std::size_t si = 0; si < std::size(kSymbologies); ++si)
        if (!kSymbologies[si].peersRead)
            std::printf("  %s %d/%d", kSymbologies[si].name, alone[si].read, alone[si].images);
    std::printf("\n");
    if (verbose)
        for (std::size_t r = 0; r < kReaders; ++r)
            for (const auto& miss : common[r].misses)
                std::printf("  missed by %s: %s\n", readers[r].label, miss.c_str());
}

}  // namespace bench
