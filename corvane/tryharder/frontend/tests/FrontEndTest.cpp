// The front end on synthetic pictures: non-whole module widths with blur, noise and low contrast,
// a tilted symbol, quiet zones, line ids, and pictures without any symbol.
#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "SyntheticImage.h"
#include "ZintModules.h"
#include "decoders/DecoderDispatch.h"
#include "reader/BandSampler.h"
#include "reader/RunExtraction.h"
#include "tryharder/FrontEnd.h"
#include "tryharder/frontend/CandidateType.h"
#include "tryharder/frontend/CheckCharacters.h"
#include "tryharder/frontend/FixedWidthFit.h"
#include "tryharder/frontend/LineCandidates.h"
#include "tryharder/frontend/LinePlan.h"
#include "tryharder/frontend/StretchFinder.h"
#include "tryharder/frontend/TwoWidthFit.h"

namespace corvane::tryharder {
namespace {

using corvane::test::EncodeWithZint;
using test::GreyImage;
using test::Print;
using test::PrintSymbol;

std::vector<LineRead> ReadLevel(const GreyImage& image, int level)
{
    std::vector<LineRead> reads;
    ScanFrontEnd(image.View(), level, [&](const LineRead& r) {
        reads.push_back(r);
        return true;
    });
    return reads;
}

// Texts that decode from the reads and pass their check, as "type:text", with the number of
// different scan lines each came from.
std::map<std::string, int> VerifiedTextLines(const std::vector<LineRead>& reads)
{
    std::map<std::string, std::set<int>> lines;
    for (const LineRead& r : reads) {
        const DecodedSymbol d = DecodeCandidate(r.modules);
        if (!d.text.empty() && d.text.find(u'?') == std::u16string::npos && PassesCheck(d.typeName, d.text, r.modules)) {
            lines[std::string(d.typeName.begin(), d.typeName.end()) + ":" + std::string(d.text.begin(), d.text.end())]
                .insert(r.line);
        }
    }
    std::map<std::string, int> out;
    for (const auto& [text, ids] : lines) {
        out[text] = static_cast<int>(ids.size());
    }
    return out;
}

std::set<std::string> VerifiedTexts(const std::vector<LineRead>& reads)
{
    std::set<std::string> texts;
    for (const auto& [text, lines] : VerifiedTextLines(reads)) {
        texts.insert(text);
    }
    return texts;
}

bool HasModules(const std::vector<LineRead>& reads, const std::u16string& modules)
{
    return std::any_of(reads.begin(), reads.end(), [&](const LineRead& r) { return r.modules == modules; });
}

// The old band quantiser on one row: threshold at half the range, runs against the narrowest
// run times each of its factors, rounded up.
std::vector<std::u16string> OldQuantiser(const GreyImage& image, int row)
{
    std::vector<int> sums(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x) {
        sums[static_cast<std::size_t>(x)] = image.pixels[static_cast<std::size_t>(row * image.width + x)];
    }
    BandSamples band;
    FinishBand(sums, 1, band);
    std::vector<std::u16string> out;
    for (const Candidate& c : ExtractRuns(Binarise(band))) {
        out.push_back(c.modules);
    }
    return out;
}

TEST(FrontEnd, NonWholeModuleWidthUnderBlurGivesTheExactModules)
{
    const std::u16string ean = EncodeWithZint(BARCODE_EANX, "590123412345").modules;
    const std::u16string code128 = EncodeWithZint(BARCODE_CODE128, "Lot 42/7").modules;
    for (const std::u16string& modules : {ean, code128}) {
        Print print;
        print.moduleWidth = 2.3f;
        print.blurSigma = 1.0f;
        const GreyImage image = PrintSymbol(modules, false, print);
        EXPECT_TRUE(HasModules(ReadLevel(image, 1), modules));
        const std::vector<std::u16string> old = OldQuantiser(image, image.height / 2);
        EXPECT_EQ(std::count(old.begin(), old.end(), modules), 0) << "the old quantiser reads it too";
        // Whole pixels a module and sharp: there the old quantiser gets it right as well.
        print.moduleWidth = 2.0f;
        print.blurSigma = 0.0f;
        const std::vector<std::u16string> sharp = OldQuantiser(PrintSymbol(modules, false, print), 30);
        EXPECT_GE(std::count(sharp.begin(), sharp.end(), modules), 1);
    }
}

struct Symbol {
    int symbology;
    std::string data;
    bool twoWidth;
    std::string expected;  // type:text as decoded
};

TEST(FrontEnd, ReadsEachSymbologyAtNonWholeWidthsBlurredNoisyShadedGreyOnGrey)
{
    const Symbol symbols[] = {
        {BARCODE_EANX, "590123412345", false, "EAN 13:5901234123457"},
        {BARCODE_UPCA, "03600029145", false, "UPC-A:0036000291452"},
        {BARCODE_EANX, "9638507", false, "EAN 8:096385074"},
        {BARCODE_UPCE, "0123456", false, "UPC-E:01234565"},
        {BARCODE_CODE128, "Corvane 128", false, "Code128:Corvane 128"},
        {BARCODE_CODE39, "CORVANE-39", true, "Code39:CORVANE-39"},
        {BARCODE_CODABAR, "A40156B", true, "Codabar:40156"},
        {BARCODE_C25INTER, "12345678", true, "Interleaved25:12345678"},
        {BARCODE_CODE11, "123-45", true, "Code11:123-4552"},
    };
    for (const Symbol& symbol : symbols) {
        const std::u16string modules = EncodeWithZint(symbol.symbology, symbol.data).modules;
        for (const float width : {1.6f, 2.3f, 3.4f, 4.7f}) {
            Print print;
            print.moduleWidth = width;
            print.wideRatio = 2.6f;
            print.blurSigma = 0.3f * width;
            print.noise = 4.0f;
            print.dark = 80;
            print.light = 170;
            print.shading = 0.45f;
            print.inkSpread = 0.3f;
            const GreyImage image = PrintSymbol(modules, symbol.twoWidth, print);
            std::map<std::string, int> texts = VerifiedTextLines(ReadLevel(image, 1));
            texts.merge(VerifiedTextLines(ReadLevel(image, 2)));
            EXPECT_TRUE(texts.count(symbol.expected)) << symbol.expected << " at " << width << " px a module";
            for (const auto& [text, lines] : texts) {
                // Without a check character a lost narrow space can still give a valid text
                // once; the reader accepts such symbologies only when two lines agree.
                if (text != symbol.expected) {
                    EXPECT_TRUE(symbol.twoWidth && symbol.symbology != BARCODE_CODE11 && lines == 1)
                        << text << " instead of " << symbol.expected << " at " << width;
                }
            }
        }
    }
}

TEST(FrontEnd, HeavyNoiseIsReadOnlyThroughTheWideBand)
{
    // Noise in the margins gives the usual lines edges there, so that no stretch of bars stands
    // alone; the wide band averages it down and the floor keeps the margins plain.
    const Symbol symbols[] = {
        {BARCODE_C25IND, "2053010151", false, "Industrial25:2053010151"},
        {BARCODE_C25STANDARD, "4822279", false, "Matrix25:4822279"},
    };
    for (const Symbol& symbol : symbols) {
        const std::u16string modules = EncodeWithZint(symbol.symbology, symbol.data).modules;
        for (const float width : {2.6f, 3.7f}) {
            Print print;
            print.moduleWidth = width;
            print.noise = 16.0f;
            print.dark = 110;
            print.light = 200;
            const GreyImage image = PrintSymbol(modules, symbol.twoWidth, print);
            for (int level = 1; level < kWideLevel; ++level) {
                EXPECT_FALSE(VerifiedTexts(ReadLevel(image, level)).count(symbol.expected))
                    << symbol.expected << " at " << width << " px, level " << level;
            }
            const std::map<std::string, int> wide = VerifiedTextLines(ReadLevel(image, kWideLevel));
            ASSERT_TRUE(wide.count(symbol.expected)) << symbol.expected << " at " << width << " px";
            // Two lines must agree on a symbology without a check character.
            EXPECT_GE(wide.at(symbol.expected), 2);
            EXPECT_EQ(wide.size(), 1u) << symbol.expected << " at " << width << " px";
        }
    }
}

TEST(FrontEnd, HeavyNoiseOnATiltedSymbolIsReadByTheTiltedLinesAboveTheNoiseFloor)
{
    // Rows cross the bars at too steep a slant; tilted lines of one pixel see edges in the noise.
    const std::u16string modules = EncodeWithZint(BARCODE_C25IND, "8397364").modules;
    const std::string expected = "Industrial25:8397364";
    Print print;
    print.moduleWidth = 3.2f;
    print.barHeight = 90;
    print.tiltDegrees = 15.0f;
    print.noise = 16.0f;
    print.dark = 110;
    print.light = 200;
    const GreyImage image = PrintSymbol(modules, false, print);
    for (int level = 1; level < FrontEndLevels(); ++level) {
        EXPECT_FALSE(VerifiedTexts(ReadLevel(image, level)).count(expected)) << "level " << level;
    }
    int tilted = 0;
    for (const LineRead& r : ReadLevel(image, FrontEndLevels())) {
        const DecodedSymbol d = DecodeModuleString(r.modules);
        tilted += r.angled && d.text == u"8397364";
        EXPECT_TRUE(d.text.empty() || d.text.find(u'?') != std::u16string::npos || d.text == u"8397364")
            << std::string(d.text.begin(), d.text.end());
    }
    EXPECT_GE(tilted, 2);
}

// `modules` printed along the rows with a module that grows (or shrinks) evenly from `first` to
// `last` pixels, as on a label seen at a slant; margins of `quietFirst` modules of `first` and
// `quietLast` of `last`, and a dark surround beyond them. Pixels take the dark share of their area.
GreyImage GradedSymbol(const std::u16string& modules, float first, float last, float quietFirst, float quietLast)
{
    const float border = 20.0f;
    // Element boundaries, the dark surround and margins included, in pixels from the left.
    std::vector<float> bounds{0.0f, border};
    float x = border + quietFirst * first;
    bounds.push_back(x);
    for (std::size_t i = 0; i < modules.size();) {
        std::size_t j = i;
        while (j < modules.size() && modules[j] == modules[i]) {
            ++j;
        }
        const float share = static_cast<float>(i) / static_cast<float>(modules.size());
        x += static_cast<float>(j - i) * (first + (last - first) * share);
        bounds.push_back(x);
        i = j;
    }
    x += quietLast * last;
    bounds.push_back(x);
    bounds.push_back(x + border);
    const int width = static_cast<int>(std::ceil(bounds.back()));
    const int height = 30;
    // Runs alternate dark (surround), light (margin), dark (first bar), ...
    std::vector<float> darkShare(static_cast<std::size_t>(width), 0.0f);
    for (std::size_t k = 0; k + 1 < bounds.size(); k += 2) {
        for (int px = 0; px < width; ++px) {
            const float overlap = std::min(bounds[k + 1], px + 1.0f) - std::max(bounds[k], static_cast<float>(px));
            darkShare[static_cast<std::size_t>(px)] += std::max(0.0f, overlap);
        }
    }
    GreyImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int px = 0; px < width; ++px) {
            image.pixels[static_cast<std::size_t>(y * width + px)] =
                static_cast<std::uint8_t>(std::lround(220.0f - 190.0f * darkShare[static_cast<std::size_t>(px)]));
        }
    }
    return image;
}

TEST(FrontEnd, QuietZonesOfAWideRatioThreeSymbolAreCountedInNarrowElements)
{
    // Matrix 2 of 5 prints wide elements three modules wide and its guard bars four; only the
    // two-width reading fits a module that grows along the row. Its margins of twelve modules are
    // quiet zones, though the narrower one is under nine of the module its length over its module
    // count would give.
    const std::u16string modules = EncodeWithZint(BARCODE_C25STANDARD, "4822279").modules;
    int quietReads = 0;
    for (const LineRead& r : ReadLevel(GradedSymbol(modules, 3.0f, 3.9f, 12.0f, 12.0f), 1)) {
        const DecodedSymbol d = DecodeModuleString(r.modules);
        if (d.text == u"4822279" && d.typeName == u"Matrix25") {
            quietReads += r.QuietBefore() && r.QuietAfter();
        }
    }
    EXPECT_GT(quietReads, 0);
}

TEST(FrontEnd, EachMarginIsCountedInTheModulesNearestIt)
{
    // The far side of a curved label: the module shrinks from 3.9 to 2.6 pixels, and the nine
    // modules of light after the symbol are under seven of its mean module.
    const std::u16string modules = EncodeWithZint(BARCODE_C25STANDARD, "4822279").modules;
    int reads = 0;
    for (const LineRead& r : ReadLevel(GradedSymbol(modules, 3.9f, 2.6f, 12.0f, 9.0f), 1)) {
        const DecodedSymbol d = DecodeModuleString(r.modules);
        if (d.text != u"4822279" || r.y0 != r.y1) {
            continue;
        }
        ++reads;
        // In reading order: leftwards, the nine modules come first.
        const bool rightwards = r.x0 < r.x1;
        const float narrowSide = rightwards ? r.marginAfter : r.marginBefore;
        const float wideSide = rightwards ? r.marginBefore : r.marginAfter;
        EXPECT_GT(narrowSide, 8.2f);
        EXPECT_LT(narrowSide, 10.0f);
        EXPECT_GT(wideSide, 11.0f);
    }
    EXPECT_GT(reads, 0);
}

TEST(FrontEnd, AUpcEReadFromItsEndIsNotFittedOutOfStep)
{
    // Element widths of two UPC-E symbols on generated photographs (noise and JPEG; thick ink),
    // read from their last bar. Fitted as if read from the first, three elements out of step
    // with the characters, they decoded to another UPC-E with a passing check.
    const std::vector<std::pair<std::vector<float>, std::pair<std::u16string, std::u16string>>> cases = {
        {{3.52f, 4.83f, 3.53f, 4.75f, 3.61f, 4.87f, 11.77f, 8.89f, 3.67f, 4.63f, 11.83f,
          4.76f, 7.76f, 4.83f, 7.75f, 4.59f, 3.74f, 12.96f, 7.90f, 8.59f, 7.82f, 4.89f,
          7.81f, 8.86f, 3.43f, 9.04f, 11.78f, 8.99f, 3.46f, 4.77f, 3.70f, 4.65f, 3.60f},
         {u"16914229", u"00219808"}},
        {{5.33f, 3.01f, 5.16f, 3.01f, 5.00f, 3.17f, 9.30f, 7.37f, 9.15f, 3.01f, 9.19f,
          11.63f, 5.01f, 3.08f, 9.09f, 11.50f, 4.98f, 3.35f, 4.98f, 7.18f, 5.17f, 11.33f,
          5.00f, 3.34f, 17.34f, 3.01f, 9.27f, 3.40f, 9.12f, 7.11f, 5.09f, 3.00f, 5.32f},
         {u"18296778", u"02384418"}},
    };
    for (const auto& [widths, texts] : cases) {
        const auto upcETexts = [](std::span<const float> w) {
            std::vector<std::u16string> fitted;
            FitFixedWidths(w, fitted);
            std::set<std::u16string> out;
            for (const std::u16string& m : fitted) {
                const DecodedSymbol d = DecodeModuleString(m);
                if (d.typeName == u"UPC-E") {
                    out.insert(d.text);
                }
            }
            return out;
        };
        EXPECT_TRUE(upcETexts(widths).empty()) << std::string(texts.first.begin(), texts.first.end());
        const std::vector<float> forwards(widths.rbegin(), widths.rend());
        EXPECT_EQ(upcETexts(forwards), std::set<std::u16string>{texts.second});
    }
}

TEST(FrontEnd, RetailBarsFarThinnerOrWiderThanTheirSpacesAreRead)
{
    // Bars printed or shown half a module thinner than their spaces (a screen, a thin-ink press)
    // or that much wider: one correction of the bars' growth leaves whole modules wrong.
    struct Case {
        int symbology;
        std::string data;
        std::string expected;
        float inkSpread;
        float moduleWidth;
    };
    const Case cases[] = {
        {BARCODE_UPCA, "02394243101", "UPC-A:0023942431015", -0.5f, 3.0f},
        {BARCODE_EANX, "978044101498", "EAN 13:9780441014989", -0.55f, 3.4f},
        {BARCODE_EANX, "978044101498", "EAN 13:9780441014989", 0.5f, 3.4f},
        {BARCODE_EANX, "9638507", "EAN 8:096385074", -0.5f, 2.8f},
        {BARCODE_UPCE, "0123456", "UPC-E:01234565", -0.5f, 3.0f},
    };
    for (const Case& c : cases) {
        Print print;
        print.moduleWidth = c.moduleWidth;
        print.inkSpread = c.inkSpread;
        print.blurSigma = 0.4f;
        const GreyImage image = PrintSymbol(EncodeWithZint(c.symbology, c.data).modules, false, print);
        const std::set<std::string> texts = VerifiedTexts(ReadLevel(image, 1));
        EXPECT_EQ(texts, std::set<std::string>{c.expected}) << c.expected << " spread " << c.inkSpread;
    }
}

TEST(FrontEnd, RetailSymbolsWhoseNarrowElementsBlurTogetherAreReadFromTheirGreyLevels)
{
    // Blur of most of a module, at a module and a half a pixel or less, merges narrow spaces with
    // the bars beside them: the edges no longer count the symbol's elements, and no fit of widths
    // can read it. A row through the middle reads it only from the grey levels.
    struct Case {
        int symbology;
        std::string data;
        std::string expected;
        float moduleWidth;
        float blur;  // pixels
        float tilt;  // degrees
    };
    const Case cases[] = {
        {BARCODE_EANX, "978155860497", "EAN 13:9781558604971", 1.5f, 1.1f, 0.0f},
        {BARCODE_UPCA, "75205020013", "UPC-A:0752050200137", 1.3f, 0.9f, 0.0f},
        {BARCODE_UPCA, "31254770131", "UPC-A:0312547701310", 3.7f, 2.8f, 2.0f},
        {BARCODE_EANX, "9638507", "EAN 8:096385074", 1.4f, 1.0f, 0.0f},
        {BARCODE_UPCE, "0490000", "UPC-E:04900009", 1.6f, 1.2f, 1.0f},
    };
    for (const Case& c : cases) {
        Print print;
        print.moduleWidth = c.moduleWidth;
        print.blurSigma = c.blur;
        print.tiltDegrees = c.tilt;
        print.noise = 2.0f;
        const GreyImage image = PrintSymbol(EncodeWithZint(c.symbology, c.data).modules, false, print);
        const auto texts = [&](bool profiles, float quiet = 0) {
            EdgeOptions options;
            options.retailProfiles = profiles;
            options.profileQuiet = quiet;
            std::vector<LineRead> reads;
            for (const bool betweenExtremes : {false, true}) {
                options.betweenExtremes = betweenExtremes;
                std::vector<LineCandidate> candidates;
                const int y = image.height / 2;
                ReadLineCandidates(image.View(), {0.5f, static_cast<float>(y) + 0.5f, 1.0f, 0.0f, image.width}, 3,
                                   options, candidates);
                for (LineCandidate& candidate : candidates) {
                    reads.push_back({});
                    reads.back().modules = std::move(candidate.modules);
                }
            }
            return VerifiedTexts(reads);
        };
        EXPECT_TRUE(texts(false).empty()) << c.expected << " is read from its edges already";
        EXPECT_EQ(texts(true), std::set<std::string>{c.expected});
        // Printed with twelve modules of light either side and a few pixels beyond: a line that
        // wants ten reads it, one that wants twice that does not try.
        EXPECT_EQ(texts(true, 10), std::set<std::string>{c.expected});
        EXPECT_TRUE(texts(true, 25).empty()) << c.expected;
    }
}

TEST(FrontEnd, AnInterleavedSymbolShowingRetailGuardsIsReadAsInterleaved)
{
    // Wide elements as two modules, as the front end writes them.
    const auto twoWidths = [](const std::u16string& modules) {
        std::u16string out;
        for (std::size_t i = 0; i < modules.size();) {
            std::size_t j = i;
            while (j < modules.size() && modules[j] == modules[i]) {
                ++j;
            }
            out.append(j - i > 1 ? 2 : 1, modules[i]);
            i = j;
        }
        return out;
    };
    const std::pair<std::u16string, std::string> cases[] = {
        // "101" at both ends and "01010" halfway: the decoders take it for a retail symbol.
        {twoWidths(EncodeWithZint(BARCODE_C25INTER, "0829220874").modules), "Interleaved25:0829220874"},
        {twoWidths(EncodeWithZint(BARCODE_C25INTER, "12345678").modules), "Interleaved25:12345678"},
        {EncodeWithZint(BARCODE_EANX, "590123412345").modules, "EAN 13:5901234123457"},
        {EncodeWithZint(BARCODE_EANX, "9638507").modules, "EAN 8:096385074"},
    };
    for (const auto& [modules, expected] : cases) {
        const DecodedSymbol d = DecodeCandidate(modules);
        EXPECT_EQ(std::string(d.typeName.begin(), d.typeName.end()) + ":" + std::string(d.text.begin(), d.text.end()),
                  expected);
    }
}

TEST(FrontEnd, TwoWidthSymbolsSeenAtASlantAreReadAgainstTheirLocalWidths)
{
    // A label seen at a slant: the module shrinks along the symbol until a narrow element at the
    // wide end is wider than a wide one at the narrow end, and no one threshold tells them apart.
    struct Case {
        int symbology;
        std::string data;
        std::string expected;
        float firstModule;  // pixels, at the first bar
        float lastModule;   // at the last
    };
    const Case cases[] = {
        {BARCODE_C25INTER, "30712345000010", "Interleaved25:30712345000010", 3.3f, 1.0f},
        // Its module string also shows an EAN's guards, centre guard included.
        {BARCODE_C25INTER, "0829220874", "Interleaved25:0829220874", 2.9f, 1.2f},
        {BARCODE_CODE39, "SLANT-39", "Code39:SLANT-39", 1.1f, 3.0f},
        {BARCODE_CODE39, "SLANT-39", "Code39:SLANT-39", 3.0f, 1.1f},
        {BARCODE_CODABAR, "A40156B", "Codabar:40156", 1.0f, 2.8f},
        {BARCODE_C25INTER, "12345678", "", 2.0f, 2.0f},  // no slant: the plain reading alone
        {BARCODE_C25INTER, "30712345000010", "", 3.4f, -1.6f},  // narrowest in the middle: no slant either
    };
    for (const Case& c : cases) {
        const std::u16string modules = EncodeWithZint(c.symbology, c.data).modules;
        std::vector<float> widths;
        for (std::size_t i = 0; i < modules.size();) {
            std::size_t j = i;
            while (j < modules.size() && modules[j] == modules[i]) {
                ++j;
            }
            const float middle = 0.5f * static_cast<float>(i + j) / static_cast<float>(modules.size());
            // A negative last module: down to one pixel in the middle, then up to its size.
            const float module =
                c.lastModule > 0 ? c.firstModule + middle * (c.lastModule - c.firstModule)
                : middle < 0.5f  ? c.firstModule + (1.0f - c.firstModule) * 2.0f * middle
                                 : 1.0f + (-c.lastModule - 1.0f) * 2.0f * (middle - 0.5f);
            // Bars a little thinner than their spaces, as a threshold often makes them.
            widths.push_back(static_cast<float>(j - i) * module + (modules[i] == u'1' ? -0.2f : 0.2f) * module);
            i = j;
        }
        const auto text = [](const std::u16string& m) {
            const DecodedSymbol d = DecodeCandidate(m);
            return std::string(d.typeName.begin(), d.typeName.end()) + ":" + std::string(d.text.begin(), d.text.end());
        };
        std::u16string local;
        if (c.expected.empty()) {
            EXPECT_FALSE(FitTwoWidthsLocally(widths, local)) << c.data;
            continue;
        }
        std::u16string plain;
        EXPECT_FALSE(FitTwoWidths(widths, plain) && text(plain) == c.expected) << c.expected << " read plainly";
        ASSERT_TRUE(FitTwoWidthsLocally(widths, local)) << c.expected;
        EXPECT_EQ(text(local), c.expected);
    }
}

TEST(FrontEnd, AReadCountsAsConfirmedOnlyByTwoNeighboursThatShareNoPixelWithIt)
{
    // Confirmed reads count as two scan lines. Level 1 averages three pixels across a line and its
    // neighbours lie three pixels off; level 4's rows average seven, which the neighbours share.
    const std::u16string modules = EncodeWithZint(BARCODE_C25STANDARD, "4822279").modules;
    Print print;
    print.moduleWidth = 2.6f;
    print.wideRatio = 3.0f;
    const auto confirmedAlongRows = [&](const GreyImage& image, int level) {
        std::pair<int, int> counts;  // confirmed, not confirmed
        for (const LineRead& r : ReadLevel(image, level)) {
            if (DecodeModuleString(r.modules).text == u"4822279" && r.y0 == r.y1) {
                ++(r.confirmed ? counts.first : counts.second);
            }
        }
        return counts;
    };
    const GreyImage tall = PrintSymbol(modules, true, print);
    const auto [level1, level1Not] = confirmedAlongRows(tall, 1);
    EXPECT_GT(level1, 0);
    EXPECT_EQ(level1Not, 0);
    const auto [wide, wideNot] = confirmedAlongRows(tall, kWideLevel);
    EXPECT_EQ(wide, 0);
    EXPECT_GT(wideNot, 0);
    // A strip too thin for a neighbour on either side confirms nothing, though its rows read.
    print.barHeight = 3;
    print.margin = 1;
    const auto [thin, thinNot] = confirmedAlongRows(PrintSymbol(modules, true, print), 1);
    EXPECT_EQ(thin, 0);
    EXPECT_GT(thinNot, 0);
}

TEST(FrontEnd, PiecesOfATiltedSymbolWithoutCheckCharacterAreNotReported)
{
    // Rows cross a tilted symbol's bars at a slant: light above and below a piece of it looks
    // like quiet zones, and a piece of Interleaved 2 of 5 is a valid shorter symbol.
    const std::u16string modules = EncodeWithZint(BARCODE_C25INTER, "12345678").modules;
    for (const float tilt : {5.0f, 12.0f}) {
        for (const float width : {2.0f, 3.1f}) {
            Print print;
            print.moduleWidth = width;
            print.wideRatio = 2.5f;
            print.tiltDegrees = tilt;
            const GreyImage image = PrintSymbol(modules, true, print);
            for (int level = 1; level <= FrontEndLevels(); ++level) {
                for (const std::string& text : VerifiedTexts(ReadLevel(image, level))) {
                    EXPECT_EQ(text, "Interleaved25:12345678") << "tilt " << tilt << ", " << width << " px, level " << level;
                }
            }
        }
    }
}

TEST(FrontEnd, QuietZonesAndEndsAreReportedInReadingOrder)
{
    const std::u16string modules = EncodeWithZint(BARCODE_CODE128, "QUIET").modules;
    Print print;
    print.moduleWidth = 3.0f;
    print.margin = 0;
    print.quietLeft = 12;
    print.quietRight = 4;  // the picture ends four modules after the last bar
    const GreyImage tight = PrintSymbol(modules, false, print);

    const std::vector<LineRead> tightReads = ReadLevel(tight, 1);
    ASSERT_TRUE(HasModules(tightReads, modules));
    for (const LineRead& r : tightReads) {
        if (r.modules == modules && r.y0 == r.y1) {  // along a row
            EXPECT_TRUE(r.QuietBefore());
            EXPECT_FALSE(r.QuietAfter());
            EXPECT_NEAR(r.x0, 12 * print.moduleWidth, 1.0f);
            EXPECT_NEAR(r.x1, static_cast<float>(tight.width) - 4 * print.moduleWidth, 1.0f);
        }
    }
    // A symbol that fills the picture, its first bar on the left border, is still read.
    print.quietLeft = 0;
    const std::vector<LineRead> edgeReads = ReadLevel(PrintSymbol(modules, false, print), 1);
    ASSERT_TRUE(HasModules(edgeReads, modules));
    for (const LineRead& r : edgeReads) {
        if (r.modules == modules) {
            EXPECT_FALSE(r.QuietBefore());
            EXPECT_NEAR(r.x0, 0.0f, 1.0f);
        }
    }

    // Turned half way, the symbol is read leftwards: the flags still follow the reading order,
    // and the ends come right to left.
    GreyImage turned = tight;
    std::reverse(turned.pixels.begin(), turned.pixels.end());
    const std::vector<LineRead> turnedReads = ReadLevel(turned, 1);
    ASSERT_TRUE(HasModules(turnedReads, modules));
    for (const LineRead& r : turnedReads) {
        if (r.modules == modules && r.y0 == r.y1) {
            EXPECT_TRUE(r.QuietBefore());
            EXPECT_FALSE(r.QuietAfter());
            EXPECT_GT(r.x0, r.x1);
            EXPECT_NEAR(r.x1, 4 * print.moduleWidth, 1.0f);
        }
    }
}

TEST(FrontEnd, EanWithAStrayBarCloseBesideIsRead)
{
    // A rule or a cut bar two modules after the end guard, with no margin between: the stretch
    // holds more elements than the symbol.
    const std::u16string ean = EncodeWithZint(BARCODE_EANX, "978020137962").modules;
    Print print;
    print.moduleWidth = 2.4f;
    print.blurSigma = 0.7f;
    for (const std::u16string& stray : {std::u16string(u"00111"), std::u16string(u"001101")}) {
        const GreyImage image = PrintSymbol(ean + stray, false, print);
        EXPECT_TRUE(VerifiedTexts(ReadLevel(image, 1)).count("EAN 13:9780201379624"));
    }
}

TEST(FrontEnd, ALineLimitReadsTheLinesNearestTheMiddleFirst)
{
    const std::u16string modules = EncodeWithZint(BARCODE_EANX, "400638133393").modules;
    Print print;
    print.moduleWidth = 2.5f;
    const GreyImage symbol = PrintSymbol(modules, false, print);
    // The symbol in the top fifth of a tall light picture: only lines far from the middle cross it.
    GreyImage tall{symbol.width, symbol.height * 5, std::vector<std::uint8_t>(symbol.pixels.size() * 5, 220)};
    std::copy(symbol.pixels.begin(), symbol.pixels.end(), tall.pixels.begin());
    GreyImage middle = tall;
    std::fill(middle.pixels.begin(), middle.pixels.end(), 220);
    std::copy(symbol.pixels.begin(), symbol.pixels.end(), middle.pixels.begin() + 2 * symbol.pixels.size());

    const auto texts = [](const GreyImage& image, int lines) {
        std::vector<LineRead> reads;
        ScanFrontEnd(image.View(), 1, lines, [&](const LineRead& r) {
            reads.push_back(r);
            return true;
        });
        return VerifiedTexts(reads);
    };
    const std::string expected = "EAN 13:4006381333931";
    EXPECT_TRUE(texts(middle, 6).count(expected));
    EXPECT_FALSE(texts(tall, 6).count(expected));
    EXPECT_TRUE(texts(tall, 1000).count(expected));
    EXPECT_TRUE(VerifiedTexts(ReadLevel(tall, 1)).count(expected));
    EXPECT_TRUE(texts(middle, 0).empty());
}

TEST(FrontEnd, PicturesWithoutSymbolsGiveNoText)
{
    GreyImage noise{320, 240, {}};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grey(0, 255);
    noise.pixels.resize(320 * 240);
    for (auto& p : noise.pixels) {
        p = static_cast<std::uint8_t>(grey(random));
    }
    // Stripes of random widths, as wood grain or a fence might show.
    GreyImage stripes{400, 100, std::vector<std::uint8_t>(400 * 100)};
    std::uniform_int_distribution<int> width(1, 9);
    for (int x = 0, next = 0, dark = 0; x < 400; ++x) {
        if (x == next) {
            next += width(random);
            dark ^= 1;
        }
        for (int y = 0; y < 100; ++y) {
            stripes.pixels[static_cast<std::size_t>(y * 400 + x)] = dark ? 40 : 210;
        }
    }
    for (const GreyImage* image : {&noise, &stripes}) {
        for (int level = 1; level <= FrontEndLevels(); ++level) {
            EXPECT_TRUE(VerifiedTexts(ReadLevel(*image, level)).empty()) << "level " << level;
        }
    }
    // Degenerate views read nothing and do not crash.
    const std::uint8_t pixel = 0;
    int calls = 0;
    const auto count = [&](const LineRead&) { return ++calls > 0; };
    ScanFrontEnd({&pixel, 1, 1, 1}, 1, count);
    ScanFrontEnd({nullptr, 10, 10, 10}, 1, count);
    ScanFrontEnd({&pixel, 1, 1, 1}, FrontEndLevels() + 1, count);
    EXPECT_EQ(calls, 0);
}

TEST(StretchFinder, AMarginCountsAgainstTheMedianOfUpToTwelveElementsBesideIt)
{
    // Margins five times the median element beside them start and end stretches: worked out here
    // plainly, with a sort, on lines of narrow and wide elements with margins and stray wide
    // spaces, including near the line's ends where fewer than twelve elements are beside them.
    const auto wide = [](float margin, const std::vector<float>& runs, std::size_t from, int direction) {
        std::vector<float> near;
        for (auto k = static_cast<std::ptrdiff_t>(from); near.size() < 12 && k >= 0 && k < std::ssize(runs); k += direction)
            near.push_back(runs[static_cast<std::size_t>(k)]);
        std::sort(near.begin(), near.end());
        return margin >= 5.0f * near[near.size() / 2];
    };
    std::mt19937 random(1210);
    for (int line = 0; line < 300; ++line) {
        std::vector<float> runs;
        const auto n = static_cast<std::size_t>(std::uniform_int_distribution(2, 140)(random));
        for (std::size_t k = 0; k < n; ++k) {
            const int kind = std::uniform_int_distribution(0, 19)(random);
            runs.push_back(kind == 0 ? std::uniform_real_distribution(8.0f, 30.0f)(random)
                                     : std::uniform_real_distribution(1.0f, kind < 4 ? 5.0f : 2.5f)(random));
        }
        const bool firstDark = line % 2 == 0;
        std::vector<std::size_t> starts, ends;
        for (std::size_t k = 0; k < n; ++k) {
            if ((k % 2 == 0) != firstDark)
                continue;
            if (k <= 1 || wide(runs[k - 1], runs, k, +1))
                starts.push_back(k);
            if (k + 2 >= n || wide(runs[k + 1], runs, k, -1))
                ends.push_back(k);
        }
        std::vector<std::pair<std::size_t, std::size_t>> expected;
        for (const std::size_t start : starts) {
            int taken = 0;
            for (const std::size_t end : ends)
                if (end >= start + 16 && taken++ < 2)
                    expected.emplace_back(start, end);
        }
        std::vector<Stretch> found;
        FindStretches(runs, firstDark, found);
        std::vector<std::pair<std::size_t, std::size_t>> got;
        for (const Stretch& st : found)
            got.emplace_back(st.first, st.last);
        EXPECT_EQ(got, expected) << "line " << line << " of " << n << " runs";
    }
}

}  // namespace
}  // namespace corvane::tryharder
