// The try-harder reader's parts: merging findings, and which readings hold up.

#include "WarpedSymbol.h"
#include "ZintSymbol.h"
#include "corvane_tryharder.h"
#include "reader/ScanDriver.h"
#include "tryharder/Acceptance.h"
#include "tryharder/BandStep.h"
#include "tryharder/Findings.h"
#include "tryharder/FrontEndStep.h"
#include "tryharder/frontend/CheckCharacters.h"
#include "tryharder/Ladder.h"
#include "tryharder/PlacedImage.h"
#include "tryharder/RegionAreas.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <random>
#include <string>
#include <vector>

namespace corvane::tryharder {
namespace {

Finding Found(const std::u16string& type, const std::u16string& text, int score, int step = CorvaneStepPrepared)
{
    return Finding{type, text, score, 1, 2, 3, 4, step};
}

TEST(Findings, SameTypeAndTextKeepTheBestScoreInItsFirstPlace)
{
    Findings f;
    EXPECT_FALSE(f.Complete());
    f.Add(Found(u"Code39", u"AB?D", 75, CorvaneStepBands));
    f.Add(Found(u"Code128", u"WXYZ", 100));
    f.Add(Found(u"Code39", u"AB?D", 75, CorvaneStepScanLines));  // equal: the first stays
    f.Add(Found(u"Code39", u"ABCD", 100));                       // another text: its own result
    f.Add(Found(u"Code128", u"ABCD", 100));                      // another type: its own result
    ASSERT_EQ(f.All().size(), 4u);
    EXPECT_EQ(f.All()[0].step, CorvaneStepBands);
    EXPECT_FALSE(f.Complete());

    Finding better = Found(u"Code39", u"AB?D", 90, CorvaneStepAngled);
    better.x0 = 77;
    f.Add(better);
    ASSERT_EQ(f.All().size(), 4u);
    EXPECT_EQ(f.All()[0].score, 90);
    EXPECT_EQ(f.All()[0].step, CorvaneStepAngled);
    EXPECT_EQ(f.All()[0].x0, 77);
    f.Add(Found(u"Code39", u"AB?D", 80));  // worse than the kept one
    EXPECT_EQ(f.All()[0].score, 90);
    EXPECT_FALSE(f.Complete());
}

TEST(Findings, CompleteOnlyWhenEveryResultIsFullyRead)
{
    Findings f;
    f.Add(Found(u"Code39", u"ABCD", 100));
    EXPECT_TRUE(f.Complete());
    f.Add(Found(u"Code39", u"AB?D", 75));
    EXPECT_FALSE(f.Complete());
}

// The module string the band reader reads from a clean zint symbol.
std::u16string ModulesOf(int symbology, const std::string& data)
{
    auto page = test::PageWithSymbol(test::RenderSymbol(symbology, data, 2, 20), 30);
    CorvaneBitmap bmp = page.Bitmap();
    ReadContext context;
    EXPECT_EQ(ReadImageInto(context, &bmp, 0, 0, page.Height(), page.Width(), 10, 0), 1) << data;
    return context.barcodes.empty() ? std::u16string() : context.barcodes.front().modules;
}

Reading ReadingOf(const std::u16string& type, const std::u16string& text, const std::u16string& modules, long line)
{
    Reading r;
    r.modules = modules;
    r.finding = Found(type, text, 100);
    r.before = r.after = Margin{kQuietZoneModules, false};
    r.line = line;
    return r;
}

TEST(Acceptance, TwoOfFiveNeedsTwoScanLinesWholeCharactersAndQuietZones)
{
    const std::u16string modules = ModulesOf(BARCODE_C25INTER, "123456");
    ASSERT_TRUE(HasWholeTwoOfFiveLength(u"Interleaved25", modules));
    Findings findings;
    Acceptance acceptance(findings);
    acceptance.Offer(ReadingOf(u"Interleaved25", u"123456", modules, 1));
    acceptance.Offer(ReadingOf(u"Interleaved25", u"123456", modules, 1));  // the same line again
    EXPECT_TRUE(findings.All().empty());
    acceptance.Offer(ReadingOf(u"Interleaved25", u"123465", modules, 2));  // another text
    EXPECT_TRUE(findings.All().empty());
    acceptance.Offer(ReadingOf(u"Interleaved25", u"123456", modules, 3));
    ASSERT_EQ(findings.All().size(), 1u);
    EXPECT_EQ(findings.All()[0].text, u"123456");

    // A band record that several bands agreed on is two lines by itself.
    Findings counted;
    Acceptance fromBands(counted);
    Reading agreed = ReadingOf(u"Interleaved25", u"123456", modules, 9);
    agreed.lines = 2;
    fromBands.Offer(agreed);
    EXPECT_EQ(counted.All().size(), 1u);

    // Two lines but no quiet zone, a cut-off symbol, or a partial read: never.
    Findings none;
    Acceptance strict(none);
    for (long line : {1, 2}) {
        Reading noQuiet = ReadingOf(u"Interleaved25", u"123456", modules, line);
        noQuiet.after = Margin{4, false};
        strict.Offer(noQuiet);
        Reading atEdge = ReadingOf(u"Interleaved25", u"123456", modules, line + 10);
        atEdge.before = Margin{3, true};
        strict.Offer(atEdge);
        strict.Offer(ReadingOf(u"Interleaved25", u"1234", modules.substr(0, modules.size() - 9) + u"1101", line + 20));
        Reading partial = ReadingOf(u"Interleaved25", u"12345?", modules, line + 30);
        partial.finding.score = 83;
        strict.Offer(partial);
    }
    EXPECT_TRUE(none.All().empty());

    // Cropped close: light running into the image's edge is quiet when no 2 of 5 symbol could
    // hold that much light inside it.
    Findings cropped;
    Acceptance closeCrop(cropped);
    for (long line : {1, 2}) {
        Reading atEdge = ReadingOf(u"Interleaved25", u"123456", modules, line);
        atEdge.after = Margin{6, true};
        closeCrop.Offer(atEdge);
    }
    EXPECT_EQ(cropped.All().size(), 1u);
}

TEST(Acceptance, TwoOfFiveQuietZonesAreEightModulesOnFrontEndLinesAndTenOnBands)
{
    // The front end counts margins in the modules beside them, where a curved label shows fewer
    // than ten; the band reader's lines may enter a tilted symbol through its bars' tops.
    const std::u16string modules = ModulesOf(BARCODE_C25IND, "123456");
    const auto accepted = [&](int step, double margin) {
        Findings findings;
        Acceptance acceptance(findings);
        for (long line : {1, 2}) {
            Reading r = ReadingOf(u"Industrial25", u"123456", modules, line);
            r.finding.step = step;
            r.source = step == CorvaneStepBands || step == CorvaneStepPrepared ? Reading::Bands : Reading::FrontEnd;
            r.after = Margin{margin, false};
            acceptance.Offer(r);
        }
        return findings.All().size() == 1;
    };
    for (const int step : {CorvaneStepScanLines, CorvaneStepAngled}) {
        EXPECT_TRUE(accepted(step, 8.5)) << step;
        EXPECT_FALSE(accepted(step, 7.5)) << step;
    }
    for (const int step : {CorvaneStepBands, CorvaneStepPrepared}) {
        EXPECT_FALSE(accepted(step, 8.5)) << step;
        EXPECT_TRUE(accepted(step, 10)) << step;
    }
}

TEST(Acceptance, WholeTwoOfFiveLengthsOfRealSymbols)
{
    for (const auto& [symbology, type] : {std::pair{BARCODE_C25INTER, u"Interleaved25"},
                                         std::pair{BARCODE_C25IND, u"Industrial25"},
                                         std::pair{BARCODE_C25STANDARD, u"Matrix25"}}) {
        for (const char* data : {"1234", "12345", "9876543210"}) {
            const std::u16string modules = ModulesOf(symbology, data);
            EXPECT_TRUE(HasWholeTwoOfFiveLength(type, modules)) << symbology << " " << data;
            // One bar short of the last character, with the stop kept.
            const std::size_t stop = std::u16string_view(type) == u"Interleaved25" ? 4 : 6;
            std::u16string cut = modules.substr(0, modules.size() - stop);
            cut = cut.substr(0, cut.find_last_of(u'0', cut.size() - 1));
            cut = cut.substr(0, cut.find_last_of(u'1') + 1);
            cut = cut.substr(0, cut.find_last_of(u'0') + 1) + modules.substr(modules.size() - stop);
            EXPECT_FALSE(HasWholeTwoOfFiveLength(type, cut)) << data;
        }
    }
    EXPECT_FALSE(HasWholeTwoOfFiveLength(u"Code39", u"1010101010101010"));
}

TEST(Acceptance, ShortRetailSymbolsNeedLightBesideThemAndASecondLine)
{
    // The left half of an EAN-13 reads as a UPC-E whose check may pass; bars follow it.
    const std::u16string modules = ModulesOf(BARCODE_UPCE, "0123456");
    Findings findings;
    Acceptance acceptance(findings);
    for (long line : {1, 2}) {
        Reading inside = ReadingOf(u"UPC-E", u"01234565", modules, line);
        inside.after = Margin{1.5, false};
        acceptance.Offer(inside);
    }
    EXPECT_TRUE(findings.All().empty());
    Reading tight = ReadingOf(u"UPC-E", u"01234565", modules, 3);
    tight.after = Margin{2, true};  // cropped close: the image ends in light
    acceptance.Offer(tight);
    EXPECT_TRUE(findings.All().empty());  // one line is not enough
    tight.line = 4;
    acceptance.Offer(tight);
    EXPECT_EQ(findings.All().size(), 1u);
}

TEST(Acceptance, BandReadingsWithoutCheckCharactersNeedTwoBands)
{
    const std::u16string modules = ModulesOf(BARCODE_CODABAR, "A123456B");
    Findings findings;
    Acceptance acceptance(findings);
    Reading band = ReadingOf(u"Codabar", u"123456", modules, 1);
    band.finding.step = CorvaneStepPrepared;
    band.source = Reading::Bands;
    acceptance.Offer(band);
    EXPECT_TRUE(findings.All().empty());
    band.lines = 2;  // a record two bands agreed on
    acceptance.Offer(band);
    EXPECT_EQ(findings.All().size(), 1u);
    // The front end's fitted widths are trusted on one line.
    Findings fine;
    Acceptance fromFrontEnd(fine);
    Reading line = ReadingOf(u"Codabar", u"123456", modules, 1);
    line.finding.step = CorvaneStepScanLines;
    fromFrontEnd.Offer(line);
    EXPECT_EQ(fine.All().size(), 1u);
}

TEST(Acceptance, ACode11TextThatOnlyItsCCharacterVouchesForNeedsASecondLine)
{
    // "-904720-95" ends in C and K; "-904720-40", a misread of its last two characters seen on a
    // photographed label, still passes C as "-904720-4" + "0".
    ASSERT_TRUE(PassesStrongCheck(u"Code11", u"-904720-95"));
    ASSERT_FALSE(PassesStrongCheck(u"Code11", u"-904720-40"));
    const std::u16string modules = ModulesOf(BARCODE_CODE11, "-904720-");
    Findings findings;
    Acceptance acceptance(findings);
    acceptance.Offer(ReadingOf(u"Code11", u"-904720-95", modules, 1));
    EXPECT_EQ(findings.All().size(), 1u);  // both checks: one line is enough
    acceptance.Offer(ReadingOf(u"Code11", u"-904720-40", modules, 1));
    EXPECT_EQ(findings.All().size(), 1u);
    acceptance.Offer(ReadingOf(u"Code11", u"-904720-40", modules, 2));
    EXPECT_EQ(findings.All().size(), 2u);
}

TEST(Acceptance, AnEanWithAWrongCheckDigitIsReportedOnlyAtEffortZero)
{
    // 5901234123457 with its last digit printed as 8 (right-half pattern of 8: 1001000).
    std::u16string modules = ModulesOf(BARCODE_EANX, "590123412345");
    ASSERT_GT(modules.size(), 10u);
    modules.replace(modules.size() - 10, 7, u"1001000");
    test::TestPage page(static_cast<int>(modules.size()) * 2 + 80, 120);
    page.DrawModules(40, 20, modules, 2, 80);
    const CorvaneBitmap bmp = page.Bitmap();

    const auto texts = [&](int effort) {
        std::vector<std::u16string> out;
        CorvaneBitmap copy = bmp;
        const std::vector<Finding> found =
            effort == 0 ? ReadAsBands(copy, 0, 0, page.Height(), page.Width())
                        : ReadWithSteps(copy, 0, 0, page.Height(), page.Width(), StepsFor(effort));
        for (const Finding& f : found)
            out.push_back(f.text);
        return out;
    };
    EXPECT_EQ(texts(0), std::vector<std::u16string>{u"5901234123458"});
    for (int effort = 1; effort <= CORVANE_EFFORT_MAX; ++effort)
        EXPECT_TRUE(texts(effort).empty()) << effort;
}

TEST(Acceptance, ARetailSymbolFromOneFrontEndLineWaitsForASecondOrItsNeighbours)
{
    for (const auto& [type, text] : {std::pair{u"EAN 13", u"5901234123457"}, std::pair{u"UPC-A", u"0012345678905"}}) {
        const std::string name = type == std::u16string(u"EAN 13") ? "EAN 13" : "UPC-A";
        const auto offer = [&](const std::vector<Reading>& readings) {
            Findings findings;
            Acceptance acceptance(findings);
            for (const Reading& r : readings)
                acceptance.Offer(r);
            return findings.All().size();
        };
        Reading line = ReadingOf(type, text, u"", 1);
        line.finding.step = CorvaneStepScanLines;
        Reading other = line;
        other.line = 2;
        Reading confirmed = line;
        confirmed.confirmed = true;
        Reading band = line;
        band.source = Reading::Bands;
        EXPECT_EQ(offer({line}), 0u) << name;
        EXPECT_EQ(offer({line, line}), 0u) << name;  // the same line twice is one line
        EXPECT_EQ(offer({line, other}), 1u) << name;
        EXPECT_EQ(offer({confirmed}), 1u) << name;
        EXPECT_EQ(offer({band}), 1u) << name;
        // A confirmation left to acceptance is asked for only while no other line has read the
        // text, and then counts as one given with the reading.
        int asked = 0;
        const auto lazy = [&](bool answer) {
            Reading r = line;
            r.confirm = [&asked, answer] {
                ++asked;
                return answer;
            };
            return r;
        };
        const struct {
            std::vector<Reading> readings;
            std::size_t found;
            int asked;
        } cases[] = {{{lazy(true)}, 1, 1}, {{lazy(false)}, 0, 1}, {{other, lazy(true)}, 1, 0}, {{other, lazy(false)}, 1, 0}};
        for (const auto& c : cases) {
            asked = 0;
            EXPECT_EQ(offer(c.readings), c.found) << name;
            EXPECT_EQ(asked, c.asked) << name;
        }
    }
}

TEST(FrontEndStep, LightRunningIntoTheEdgeStaysAtTheEdgeWhicheverCountOfItHolds)
{
    // Interleaved 2 of 5 printed with wide elements three narrow ones wide, cropped six narrow
    // modules before its first bar. Counted in the symbol's mean module, which its wide elements
    // swell, that light is under the five a 2 of 5 symbol needs at the edge; counted in the narrow
    // elements beside it, it is six, and it still runs into the edge.
    constexpr const char* kPatterns[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                         "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    const std::string digits = "30712345000010";
    std::string elements = "nnnn";
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        for (int k = 0; k < 5; ++k) {
            elements += kPatterns[digits[i] - '0'][k];
            elements += kPatterns[digits[i + 1] - '0'][k];
        }
    }
    elements += "wnn";
    for (const int quiet : {6, 12}) {
        constexpr int kModule = 2;
        GreyImage image(quiet * kModule + 200 * kModule, 40, 250);
        int x = quiet * kModule;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            const int width = (elements[e] == 'w' ? 3 : 1) * kModule;
            for (int dx = 0; dx < width; ++dx, ++x) {
                for (int y = 0; y < image.height; ++y)
                    image.At(x, y) = e % 2 == 0 ? 20 : 250;
            }
        }
        Findings findings;
        Acceptance acceptance(findings);
        OfferFrontEndReadings(PlacedImage{image, 0, 0, 0}, 1, 0, kAnyDirection, acceptance);
        ASSERT_EQ(findings.All().size(), 1u) << quiet;
        EXPECT_EQ(findings.All()[0].text, u"30712345000010");
    }
}

TEST(RegionAreas, BoxesAroundRegionsMergeWhereTheyMeetAndTheWholePictureWhenTheyCoverIt)
{
    const PlacedImage grey{GreyImage(1000, 800), 50, 20};
    const auto region = [](float cx, float cy, float degrees, float length, float height) {
        BarRegion r;
        r.cx = cx, r.cy = cy, r.degrees = degrees, r.length = length, r.height = height;
        return r;
    };
    const auto apart = AreasAround(grey, {region(200, 200, 0, 100, 40), region(800, 600, 90, 100, 40)});
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].area, 1);
    EXPECT_EQ(apart[1].area, 2);
    // Room for quiet zones across the bars: wider than high for bars upright, higher when turned.
    EXPECT_LE(apart[0].originX, 50 + 200 - 50 - 24);
    EXPECT_GT(apart[0].image.width, apart[0].image.height);
    EXPECT_GT(apart[1].image.height, apart[1].image.width);
    EXPECT_LE(apart[1].originY, 20 + 600 - 50 - 24);
    EXPECT_EQ(AreasAround(grey, {region(200, 200, 0, 100, 40), region(260, 210, 0, 100, 40)}).size(), 1u);
    const auto whole = AreasAround(grey, {region(500, 400, 30, 900, 700)});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].area, 0);
    EXPECT_EQ(whole[0].image.width, 1000);
    EXPECT_TRUE(AreasAround(grey, {}).empty());
}

TEST(BandStep, MarginsCountLightModulesAndTheEdge)
{
    GreyImage image(100, 5, 255);
    for (int x = 30; x < 60; x += 2)
        for (int y = 0; y < 5; ++y)
            image.At(x, y) = 0;  // bars of one module (1 px) from 30 to 58
    image.At(25, 2) = 0;         // a dark speck 5 px before the first bar
    const BandLine line{30, 2, 58, 2};
    const auto [before, after] = MarginsOf(image, line, 29);
    EXPECT_NEAR(before.modules, 4.5, 1.0);
    EXPECT_FALSE(before.edge);
    EXPECT_DOUBLE_EQ(after.modules, kQuietZoneModules);
    const auto [nearEdge, unused] = MarginsOf(image, BandLine{3, 2, 58, 2}, 55);
    EXPECT_TRUE(nearEdge.edge);
    EXPECT_LT(nearEdge.modules, 4);
}

TEST(BandStep, OneBandReadInTwoCopiesIsOneScanLine)
{
    // A symbol only a few rows high: one band of twenty crosses it. Each prepared copy reads that
    // band again, and the copies must not confirm each other.
    const std::u16string modules = ModulesOf(BARCODE_C25IND, "2053010151");
    ASSERT_FALSE(modules.empty());
    test::TestPage page(static_cast<int>(modules.size()) * 2 + 120, 200);
    page.DrawModules(60, 101, modules, 2, 4);
    const CorvaneBitmap bmp = page.Bitmap();
    const PlacedImage placed{GreyFromArea(bmp, 0, 0, page.Width(), page.Height()), 0, 0};

    CorvaneBitmap copy = placed.image.Bitmap();
    ReadContext context;
    ReadImageInto(context, &copy, 0, 0, page.Height(), page.Width(), 20, 3);
    ASSERT_EQ(context.barcodes.size(), 1u);
    ASSERT_EQ(context.barcodes.front().value, u"2053010151");
    ASSERT_EQ(context.barcodes.front().bands, 1);

    Findings findings;
    Acceptance acceptance(findings);
    OfferBandReadings(placed, 20, CorvaneStepBands, kAnyDirection, acceptance);
    OfferBandReadings(placed, 20, CorvaneStepPrepared, kAnyDirection, acceptance);
    EXPECT_TRUE(findings.All().empty());
}


// Pictures without bars: plain paper, sensor noise, print-like specks and the edges of boxes.
test::TestPage BarFreePage(int kind, std::mt19937& rng)
{
    test::TestPage page(900, 600, 200);
    switch (kind) {
    case 0: break;
    case 1:
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x) {
                const auto v = static_cast<std::uint8_t>(std::uniform_int_distribution(60, 200)(rng));
                page.SetPixel(x, y, v, v, v);
            }
        break;
    case 2:  // specks and strokes either way, as print seen from afar
        for (int i = 0; i < 3000; ++i) {
            const bool across = std::uniform_int_distribution(0, 1)(rng) == 1;
            const int length = std::uniform_int_distribution(2, 8)(rng);
            page.Fill(std::uniform_int_distribution(0, 890)(rng), std::uniform_int_distribution(0, 590)(rng),
                      across ? length : 2, across ? 2 : length, 60);
        }
        break;
    case 3:
        page.Fill(100, 80, 500, 300, 40);
        page.Fill(300, 420, 550, 120, 120);
        break;
    }
    return page;
}

TEST(Ladder, APictureWithoutBarsLeavesBeforeTheStepsThatReadTheWholePicture)
{
    std::mt19937 rng(1210);
    for (int kind = 0; kind < 4; ++kind) {
        auto page = BarFreePage(kind, rng);
        const CorvaneBitmap bmp = page.Bitmap();
        for (int effort = 1; effort <= CORVANE_EFFORT_MAX; ++effort) {
            StepCounts counts;
            EXPECT_TRUE(ReadWithSteps(bmp, 0, 0, page.Height(), page.Width(), StepsFor(effort), &counts).empty());
            EXPECT_EQ(counts.regions, 0) << kind << " effort " << effort;
            EXPECT_EQ(counts.bandSteps, 0) << kind << " effort " << effort;
            // Only the few lines through the middle, which come before the map.
            EXPECT_EQ(counts.frontEndSteps, effort >= 2 ? 1 : 0) << kind << " effort " << effort;
        }
    }
    // The same paper with a symbol on it goes on to the band reader, which reads around it.
    test::TestPage page(900, 600, 200);
    const auto symbol = test::RenderSymbol(BARCODE_CODE128, "Bars here", 2, 30);
    page.Paste(300, 250, symbol.rgb.data(), symbol.width, symbol.height);
    const CorvaneBitmap bmp = page.Bitmap();
    StepCounts counts;
    ReadWithSteps(bmp, 0, 0, page.Height(), page.Width(), StepsFor(1), &counts);
    EXPECT_GE(counts.regions, 1);
    EXPECT_GE(counts.bandSteps, 1);
    EXPECT_GT(counts.areaPixels, 0);
    EXPECT_LT(counts.areaPixels, 900L * 600 / 2);  // around the symbol, not the whole page
}

// A sharp Code 128 symbol, three pixels a module, turned `degrees`.
auto SharpCode128(double degrees, const char* text)
{
    test::Warp warp;
    warp.degrees = degrees;
    warp.blur = 0;
    warp.pixelsPerModule = 3.0;
    return test::WarpedSymbol(BARCODE_CODE128, text, warp);
}

TEST(Ladder, TheBandReaderReadsOnlyTheOrientationsThatCrossTheBars)
{
    // Tilt of the symbol, and the band reader's passes per copy: rows for bars near upright,
    // columns for bars near level, both when the map cannot tell which the band reader needs.
    const struct {
        double degrees;
        int passesPerCopy;
        bool read;  // by the band reader at effort 1
    } cases[] = {{0, 2, true}, {3, 2, true}, {90, 2, true}, {-93, 2, true}, {45, 4, false}, {135, 4, false}};
    for (const auto& c : cases) {
        auto page = SharpCode128(c.degrees, "Orient 42");
        const CorvaneBitmap bmp = page.Bitmap();
        StepCounts counts;
        const auto found = ReadWithSteps(bmp, 0, 0, page.Height(), page.Width(), StepsFor(1), &counts);
        ASSERT_EQ(counts.regions, 1) << c.degrees;
        ASSERT_GE(counts.bandSteps, 1) << c.degrees;
        EXPECT_EQ(counts.bandPasses, c.passesPerCopy * counts.bandSteps) << c.degrees;
        if (c.read) {
            ASSERT_EQ(found.size(), 1u) << c.degrees;
            EXPECT_EQ(found[0].text, u"Orient 42") << c.degrees;
        }
    }
}

TEST(FrontEndStep, ReadsOnlyLinesRunningTheWaysAsked)
{
    // A symbol's tilt, the level whose lines cross it, and which way those lines run.
    const struct {
        double degrees;
        int level;
        unsigned crossing;
    } cases[] = {{0, 1, kAlongRows}, {90, 1, kAlongColumns}, {16, 3, kAlongRows}, {-74, 3, kAlongColumns}};
    for (const auto& c : cases) {
        auto page = SharpCode128(c.degrees, "Ways 17");
        const CorvaneBitmap bmp = page.Bitmap();
        const PlacedImage placed{GreyFromArea(bmp, 0, 0, page.Width(), page.Height()), 0, 0};
        for (const unsigned directions : {kAlongRows, kAlongColumns, kAnyDirection}) {
            Findings findings;
            Acceptance acceptance(findings);
            OfferFrontEndReadings(placed, c.level, 0, directions, acceptance);
            const bool read = findings.All().size() == 1 && findings.All()[0].text == u"Ways 17";
            EXPECT_EQ(read, (directions & c.crossing) != 0) << c.degrees << " " << directions;
        }
    }
}

// Interleaved 2 of 5 modules of `digits` (an even count), wide elements three modules.
std::u16string InterleavedModules(const std::string& digits)
{
    static const char* const kWide[] = {"00110", "10001", "01001", "11000", "00101",
                                        "10100", "01100", "00011", "10010", "01010"};
    std::u16string out = u"1010";
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        for (int k = 0; k < 5; ++k) {
            out.append(kWide[digits[i] - '0'][k] == '1' ? 3 : 1, u'1');
            out.append(kWide[digits[i + 1] - '0'][k] == '1' ? 3 : 1, u'0');
        }
    return out + u"11101";
}

TEST(Ladder, FromEffortTwoOnlyTheFrontEndReadsWhereNoRegionsLinesDecodedAnything)
{
    // Both pictures are read by no step, so every step runs but those that wait for a decoded
    // text. Bars of random widths fill a region whose lines decode nothing; an Interleaved 2 of 5
    // symbol hemmed in by dark blocks decodes on them, but without its quiet zones it never holds
    // up.
    const struct {
        bool symbol;
        int effort;
        int bandSteps;      // after a text: grey, global and local stretch, and at 3 the sharpened copy
        int frontEndSteps;  // the middle lines, levels 1 and 2, at 3 level 4, and 5 and 3 after a text
    } cases[] = {{false, 2, 0, 3}, {false, 3, 0, 4}, {true, 2, 3, 3}, {true, 3, 4, 6}};
    std::mt19937 rng(2212);
    std::u16string randomBars;
    for (int e = 0; e < 71; ++e)
        randomBars.append(static_cast<std::size_t>(std::uniform_int_distribution(1, 3)(rng)), e % 2 ? u'0' : u'1');
    const std::u16string block(10, u'1'), gap(5, u'0');
    const std::u16string hemmedIn = block + gap + InterleavedModules("1234567890") + gap + block;
    for (const auto& c : cases) {
        const std::u16string& modules = c.symbol ? hemmedIn : randomBars;
        test::TestPage page(static_cast<int>(modules.size()) * 3 + 120, 160);
        page.DrawModules(60, 20, modules, 3, 120);
        const CorvaneBitmap bmp = page.Bitmap();
        StepCounts counts;
        EXPECT_TRUE(ReadWithSteps(bmp, 0, 0, page.Height(), page.Width(), StepsFor(c.effort), &counts).empty());
        ASSERT_GE(counts.regions, 1) << c.symbol;
        EXPECT_EQ(counts.bandSteps, c.bandSteps) << c.symbol << " effort " << c.effort;
        EXPECT_EQ(counts.frontEndSteps, c.frontEndSteps) << c.symbol << " effort " << c.effort;
    }
}

}  // namespace
}  // namespace corvane::tryharder
