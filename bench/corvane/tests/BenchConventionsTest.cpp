// How the benchmark decides that a reader read a picture, and the child process that runs a
// reader which may abort.
#include "Results.h"
#include "Samples.h"
#include "Symbologies.h"
#include "Timing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bench {
namespace {

// Builds a sample whose expected text is the same in all three reader slots, so the acceptance
// tests below do not depend on any reader's convention; the page stays empty.
Sample RetailSample(const std::string& symbology, const std::string& expected, bool upcE = false)
{
    Sample s;
    s.symbology = symbology;
    s.upcE = upcE;
    s.expected = {expected, expected, expected};
    return s;
}

TEST(BenchConventions, ExpectedTextsFollowEachReader)
{
    EXPECT_EQ(Expected("*BENCH39*", Convention::NoStars), "BENCH39");
    EXPECT_EQ(Expected("A40156B", Convention::NoStartStop), "40156");
    // LeadingZero puts one 0 in front: "12345670" becomes "012345670".
    EXPECT_EQ(Expected("12345670", Convention::LeadingZero), "012345670");
    EXPECT_EQ(Expected("A40156B", Convention::AsZint), "A40156B");
    // The ASSERT pins index 1 to Codabar, so a reordered table fails here instead of testing the
    // wrong row.
    const Symbology& codabar = kSymbologies[1];
    ASSERT_STREQ(codabar.name, "Codabar");
    // For the same symbology each reader family can have its own convention: ZBar keeps Codabar's
    // start and stop letters, ZXing drops them.
    EXPECT_EQ(codabar.For(ReaderFamily::ZBar), Convention::AsZint);
    EXPECT_EQ(codabar.For(ReaderFamily::ZXing), Convention::NoStartStop);
}

TEST(BenchConventions, UpcEExpandsToItsUpcA)
{
    // Traced: number system 0, data 425261, check 4; the last data digit 1 gives manufacturer
    // 4,2,1,0,0 and product 0,0,5,2,6, so the result is 0 42100 00526 4.
    EXPECT_EQ(ExpandUpcE("04252614"), "042100005264");  // last digit 0-2: manufacturer keeps it
    EXPECT_EQ(ExpandUpcE("01234565"), "012345000065");  // 5-9: product ends in it
    EXPECT_EQ(ExpandUpcE("00123457"), "001234000057");
    // With 3 as the last data digit, the manufacturer keeps three digits (12300) and the product
    // is 000 followed by 4 and 5.
    EXPECT_EQ(ExpandUpcE("01234531"), "012300000451");  // 3
    EXPECT_EQ(ExpandUpcE("01234546"), "012340000056");  // 4
    // Seven digits, or eight with a non-digit, give an empty text rather than a partial expansion.
    EXPECT_EQ(ExpandUpcE("0123456"), "");
    EXPECT_EQ(ExpandUpcE("0123456X"), "");
}

TEST(BenchConventions, AcceptanceTakesTheOtherUpcEFormAndAddOnsOfRetailCodesOnly)
{
    const Sample upcE = RetailSample("UPC-E", "0012345000065", true);
    EXPECT_TRUE(Accepts(upcE, ReaderFamily::Corvane, "0012345000065"));
    // The eight-digit UPC-E form is accepted because it expands to 012345000065, which the
    // 13-digit expected text holds after its leading zero.
    EXPECT_TRUE(Accepts(upcE, ReaderFamily::Corvane, "01234565"));
    // Changing the final digit gives a different code, so the match fails.
    EXPECT_FALSE(Accepts(upcE, ReaderFamily::Corvane, "01234566"));

    const Sample ean = RetailSample("EAN-13", "9780393058673");
    // An EAN read with two or five extra digits is taken as the symbol plus an add-on.
    EXPECT_TRUE(Accepts(ean, ReaderFamily::ZBar, "978039305867352595"));  // a 5-digit add-on
    EXPECT_TRUE(Accepts(ean, ReaderFamily::ZBar, "978039305867312"));     // a 2-digit one
    // Three extra digits, or a text one digit short, are not an add-on form and are rejected.
    EXPECT_FALSE(Accepts(ean, ReaderFamily::ZBar, "9780393058673123"));
    EXPECT_FALSE(Accepts(ean, ReaderFamily::ZBar, "978039305867"));

    const Sample itf = RetailSample("Interleaved 2 of 5", "123456");
    // The add-on rule applies only to retail symbologies: Interleaved 2 of 5 with two extra digits
    // is refused.
    EXPECT_FALSE(Accepts(itf, ReaderFamily::ZBar, "12345678"));
    // A default Sample has no expected text, so not even an empty read counts as a match.
    EXPECT_FALSE(Accepts(Sample{}, ReaderFamily::Corvane, ""));  // a negative accepts nothing
}

TEST(BenchConventions, JudgeCountsWrongResultsAndThoseAtScore100)
{
    const Sample sample = RetailSample("EAN-13", "5901234123457");
    const BenchReader corvane{"c", "", nullptr, ReaderFamily::Corvane, 1, false};
    Reading reading;
    // Two exact reads, one garbled read at score 80 and one foreign EAN at score 100.
    reading.found = {{"5901234123457", 100}, {"5901234123457", 100}, {"59012341?3457", 80}, {"4006381333931", 100}};
    const Outcome o = Judge(sample, corvane, reading);
    EXPECT_TRUE(o.read);
    // The garbled read and the foreign code are wrong; only the foreign one has score 100.
    EXPECT_EQ(o.wrong, 2);  // the same symbol read twice is not wrong
    EXPECT_EQ(o.wrongAt100, 1);

    const Outcome none = Judge(Sample{}, corvane, reading);  // on a picture without a barcode
    EXPECT_FALSE(none.read);
    // On a negative, all four results are wrong, and three of them have score 100.
    EXPECT_EQ(none.wrong, 4);
    EXPECT_EQ(none.wrongAt100, 3);
}

TEST(BenchTiming, AChildHandsBackAnyTextAndAnAbortIsCounted)
{
    Grey page{4, 4, std::vector<std::uint8_t>(16, 255)};
    // The texts test the hand-back from the child: newlines and numbers inside a text, an empty
    // text with a negative score, and non-ASCII bytes.
    const Reader odd = [](Grey&) { return std::vector<Decoded>{{"two\nlines 7 8\n", 90}, {"", -1}, {"\xc3\xb3", 100}}; };
    const Reading fine = Isolated(odd, page, 2);
    EXPECT_FALSE(fine.aborted);
    ASSERT_EQ(fine.found.size(), 3u);
    EXPECT_EQ(fine.found[0].text, "two\nlines 7 8\n");
    EXPECT_EQ(fine.found[0].score, 90);
    EXPECT_EQ(fine.found[1].text, "");
    EXPECT_EQ(fine.found[2].text, "\xc3\xb3");
    EXPECT_GE(fine.microseconds, 0);

    const Reader aborting = [](Grey&) -> std::vector<Decoded> { std::abort(); };
    // The abort ends only the child: the test keeps running, and the reading is flagged with no
    // results.
    const Reading lost = Isolated(aborting, page, 1);
    EXPECT_TRUE(lost.aborted);
    EXPECT_TRUE(lost.found.empty());
}

// Nearest rank is ceil(q·n), at least 1: five values at 0.5 give rank 3, at 0.95 rank 5; twenty at
// 0.95 give rank 19; q = 0 gives rank 1; no values give 0.
TEST(BenchTiming, PercentilesTakeTheNearestRank)
{
    struct Case {
        std::vector<double> values;
        double q, expected;
    } const cases[] = {
        {{}, 0.95, 0},
        {{7}, 0.95, 7},
        {{5, 1, 4, 2, 3}, 0.5, 3},
        {{5, 1, 4, 2, 3}, 0.95, 5},
        {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.95, 19},
        {{3, 1, 2}, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Percentile(c.values, c.q), c.expected) << c.values.size() << " values at " << c.q;
    // The inputs count as microseconds: 6000 in total is 6 ms, and the median and p95 of the
    // sorted 1, 2, 3 ms are 2 and 3.
    const TimeSummary t = Summarise({1000, 3000, 2000});
    EXPECT_DOUBLE_EQ(t.totalMs, 6);
    EXPECT_DOUBLE_EQ(t.medianMs, 2);
    EXPECT_DOUBLE_EQ(t.p95Ms, 3);
}

}  // namespace
}  // namespace bench
