// Corvane against ZXing-C++ and ZBar on the same pictures, in one run: the clean corpus of
// rendered symbols, the real photographs of the shared data folder, generated label photographs
// (classes of distortion, labels at any angle, small blurred retail labels; all eleven
// symbologies where the class allows), and pictures without any barcode for false positives and
// for what reading them costs (small ones, and camera-sized scenes). Every reader gets the same
// 8-bit grey picture; a read counts when one of its results is exactly the expected text as that
// reader writes it.

#include "CleanCorpus.h"
#include "Negatives.h"
#include "PhotoClasses.h"
#include "Readers.h"
#include "Results.h"
#include "Samples.h"
#include "Timing.h"

#include <corvane_tryharder.h>

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {
namespace {

// The sets a run can read, as --sets names them.
constexpr std::string_view kSetNames[] = {"clean", "real", "generated", "any-angle", "blurred-retail", "negatives", "camera"};

struct Options {
    bool quick = false;        // fewer generated pictures, no clean corpus
    bool corvaneOnly = false;  // leave the peers out, for profiling Corvane
    bool verbose = false;      // list every miss, wrong text and false positive
    int effort = -1;           // only this try-harder effort; -1: all
    int perCell = 12;          // generated pictures per class and symbology
    int perKind = 40;          // negatives per kind
    int perScene = 18;         // camera photographs per scene kind
    unsigned seed = 1210;
    std::string realDir = CORVANE_REAL_SET_DIR;
    std::string saveDir;  // where to write the generated pictures, "" for nowhere
    std::string timesFile;  // where to write every picture's time per reader, "" for nowhere
    std::vector<std::string> sets;     // kSetNames to read; empty: all (all but clean with --quick)
    std::vector<std::string> readers;  // reader keys to run; empty: all

    bool Reads(std::string_view set) const
    {
        if (sets.empty())
            return !(quick && set == "clean");
        return std::find(sets.begin(), sets.end(), set) != sets.end();
    }
};

constexpr const char* kUsage =
    "usage: corvane-bench [--quick] [--sets LIST] [--readers LIST] [--real-only | --clean-only]\n"
    "                     [--effort N] [--corvane-only] [--verbose] [--per-cell N] [--negatives N]\n"
    "                     [--camera N] [--seed N] [--real-dir DIR] [--save DIR]\n"
    "                     [--times FILE]\n"
    "                     [--times FILE]\n"
    "  sets (comma-separated): clean, real, generated, any-angle, blurred-retail, negatives, camera\n"
    "  readers (comma-separated): readimage, effort0 .. effort3, where2, where3, zxing, zbar\n";

bool ParseInt(const char* text, int& value)
{
    const std::string s = text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at)
            items.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return items;
}

// A reader's key for --readers: its label in lower case without spaces ("effort 2" is effort2).
std::string KeyOf(std::string_view label)
{
    std::string key;
    for (const char c : label)
        if (c != ' ')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool Parse(int argc, char** argv, Options& o)
{
    bool realOnly = false, cleanOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int number = 0;
        if (arg == "--quick") {
            o.quick = true;
            o.perCell = 4;
            o.perKind = 12;
            o.perScene = 4;
        } else if (arg == "--real-only") {
            realOnly = true;
        } else if (arg == "--clean-only") {
            cleanOnly = true;
        } else if (arg == "--sets" && hasValue) {
            o.sets = SplitList(argv[++i]);
            for (const std::string& set : o.sets)
                if (std::find(std::begin(kSetNames), std::end(kSetNames), set) == std::end(kSetNames)) {
                    std::fprintf(stderr, "corvane-bench: no set \"%s\"\n", set.c_str());
                    return false;
                }
            if (o.sets.empty())
                return false;
        } else if (arg == "--readers" && hasValue) {
            o.readers = SplitList(argv[++i]);
            if (o.readers.empty())
                return false;
        } else if (arg == "--corvane-only") {
            o.corvaneOnly = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--effort" && hasValue && ParseInt(argv[++i], number) && number >= CORVANE_EFFORT_MIN &&
                   number <= CORVANE_EFFORT_MAX) {
            o.effort = number;
        } else if (arg == "--per-cell" && hasValue && ParseInt(argv[++i], number) && number > 0) {
            o.perCell = number;
        } else if (arg == "--negatives" && hasValue && ParseInt(argv[++i], number) && number >= 0) {
            o.perKind = number;
        } else if (arg == "--camera" && hasValue && ParseInt(argv[++i], number) && number >= 0) {
            o.perScene = number;
        } else if (arg == "--seed" && hasValue && ParseInt(argv[++i], number)) {
            o.seed = static_cast<unsigned>(number);
        } else if (arg == "--real-dir" && hasValue) {
            o.realDir = argv[++i];
        } else if (arg == "--save" && hasValue) {
            o.saveDir = argv[++i];
        } else if (arg == "--times" && hasValue) {
            o.timesFile = argv[++i];
        } else {
            return false;
        }
    }
    if ((realOnly && cleanOnly) || ((realOnly || cleanOnly) && !o.sets.empty()))
        return false;
    if (realOnly || cleanOnly)
        o.sets = {realOnly ? "real" : "clean"};
    return true;
}

// Each reader's time for a picture is the best of this many runs: a reader in a fresh child
// process would otherwise pay for cold caches and first-touch page faults that the readers
// running in this process do not.
constexpr int kRepeats = 3;

std::vector<BenchReader> Readers(const Options& o)
{
    std::vector<BenchReader> readers;
    readers.push_back({"ReadImage", "Corvane ReadImage(20 scan lines, 3 rotations)", ReadWithCorvane, ReaderFamily::Corvane, kRepeats, false});
    static const char* const kLabels[] = {"effort 0", "effort 1", "effort 2", "effort 3", "effort 4", "effort 5"};
    static_assert(CORVANE_EFFORT_MIN >= 0 && CORVANE_EFFORT_MAX < 6, "a label for every effort");
    for (int e = CORVANE_EFFORT_MIN; e <= CORVANE_EFFORT_MAX; ++e)
        if (o.effort < 0 || o.effort == e)
            readers.push_back({kLabels[e], "Corvane CorvaneReadTryHarder at this effort", TryHarderReader(e), ReaderFamily::Corvane, kRepeats, false});
    // Positions are measured when asked for: what a program that draws or crops them pays.
    static const char* const kWhereLabels[] = {"where 0", "where 1", "where 2", "where 3", "where 4", "where 5"};
    for (int e = std::max(2, CORVANE_EFFORT_MIN); e <= CORVANE_EFFORT_MAX; ++e)
        if (o.effort < 0 || o.effort == e)
            readers.push_back({kWhereLabels[e], "Corvane at this effort, and every result's position (CorvaneResultPositions)",
                               TryHarderReader(e, true), ReaderFamily::Corvane, kRepeats, false});
    if (!o.corvaneOnly) {
        readers.push_back({"ZXing", "ZXing-C++ 1.4, linear codes, tryHarder + tryRotate (a child process per picture)",
                           ZXingReader(true), ReaderFamily::ZXing, kRepeats, true});
        readers.push_back({"ZBar", "ZBar 0.23.92, all symbologies", ZBarReader(), ReaderFamily::ZBar, kRepeats, false});
    }
    if (!o.readers.empty())
        std::erase_if(readers, [&](const BenchReader& r) {
            return std::find(o.readers.begin(), o.readers.end(), KeyOf(r.label)) == o.readers.end();
        });
    return readers;
}

// Reads one picture with every reader, lists what went wrong when asked, and records it.
void ReadAll(Sample& sample, const std::vector<BenchReader>& readers, Results& results, bool verbose)
{
    Record record{sample.set, sample.group, sample.symbology, sample.id, sample.peersRead, {}};
    for (const BenchReader& reader : readers) {
        if (!sample.peersRead && reader.family != ReaderFamily::Corvane) {
            record.outcomes.push_back({});
            continue;
        }
        const Reading reading = Run(reader, sample.page);
        const Outcome outcome = Judge(sample, reader, reading);
        record.outcomes.push_back(outcome);
        if (!verbose)
            continue;
        const std::string& expected = sample.expected[static_cast<std::size_t>(reader.family)];
        const char* what = expected.empty() ? (outcome.wrong ? "false positive" : nullptr)
                           : reading.aborted ? "aborted"
                           : !outcome.read   ? "missed"
                           : outcome.wrong   ? "also wrong"
                                             : nullptr;
        if (what)
            std::printf("  %-10s %-14s %s/%s: expected %s, got %s\n", reader.label, what, sample.set.c_str(), sample.id.c_str(),
                        expected.empty() ? "nothing" : expected.c_str(), Listed(reading.found).c_str());
    }
    results.Add(std::move(record));
}

// The picture as DIR/SET/GROUP/NAME.png, with what Corvane should read in NAME.txt, so that a
// miss can be looked at and read again with corvane-read.
void Save(const Sample& sample, const std::string& dir)
{
    std::string name = sample.id.substr(sample.group.size() + 1);
    std::replace(name.begin(), name.end(), ' ', '-');
    std::replace(name.begin(), name.end(), '/', '-');
    const std::filesystem::path folder = std::filesystem::path(dir) / sample.set / sample.group;
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / (name + ".png");
    stbi_write_png(png.c_str(), sample.page.width, sample.page.height, 1, sample.page.pixels.data(), sample.page.width);
    std::ofstream(folder / (name + ".txt"), std::ios::binary) << sample.expected[static_cast<std::size_t>(ReaderFamily::Corvane)];
}

void Progress(const char* set, int& count)
{
    if (++count % 100 == 0)
        std::fprintf(stderr, "  %s: %d pictures read\n", set, count);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };

    const std::vector<BenchReader> readers = Readers(o);
    for (const std::string& key : o.readers)
        if (std::none_of(readers.begin(), readers.end(), [&](const BenchReader& r) { return KeyOf(r.label) == key; })) {
            std::fprintf(stderr, "corvane-bench: no reader \"%s\" in this run (--effort and --corvane-only leave some out)\n%s",
                         key.c_str(), kUsage);
            return 2;
        }
    // How long each set took to make and read, so that a shorter run can be planned.
    std::string spent;
    const auto timed = [&](const char* set, const auto& run) {
        const double from = elapsed();
        run();
        spent += "  " + std::string(set) + " " + std::to_string(std::lround(elapsed() - from)) + " s";
    };
    if (o.Reads("clean"))
        timed("clean", [&] {
            std::mt19937 rng(1210);
            std::printf("== Clean corpus: seed 1210, 4 placements per symbology and module width ==\n");
            RunCleanCorpus(640, 480, 4, rng, o.corvaneOnly, o.verbose);
            RunCleanCorpus(2000, 1500, 4, rng, o.corvaneOnly, o.verbose);
        });

    const bool anyPhotos =
        std::any_of(std::begin(kSetNames), std::end(kSetNames), [&](std::string_view s) { return s != "clean" && o.Reads(s); });
    if (readers.empty() || !anyPhotos) {
        std::printf("\nRan for %.0f s\n", elapsed());
        return 0;
    }
    std::printf("\nReaders (times are per picture, the best of %d runs; totals add them over a set):\n", kRepeats);
    for (const BenchReader& r : readers)
        std::printf("  %-10s %s\n", r.label, r.legend);
    Results results(readers);
    if (o.verbose)
        std::printf("\nMisses, wrong texts and false positives:\n");

    const auto reading = [&](const char* set, bool save) {
        return [&, set, save, count = 0](Sample& s) mutable {
            if (save && !o.saveDir.empty())
                Save(s, o.saveDir);
            ReadAll(s, readers, results, o.verbose);
            Progress(set, count);
        };
    };
    bool haveReal = false;
    if (o.Reads("real"))
        timed("real", [&] { haveReal = ForEachRealImage(o.realDir, reading("real", false)); });
    for (const GeneratedSet& set : kGeneratedSets)
        if (o.Reads(set.key))
            timed(set.key, [&] { ForEachGenerated(set, o.perCell, o.seed, reading(set.key, true)); });
    if (o.Reads("negatives"))
        timed("negatives", [&] { ForEachNegative(o.perKind, o.seed, reading("negatives", true)); });
    if (o.Reads("camera"))
        timed("camera", [&] { ForEachCameraPhoto(o.perScene, o.seed, reading("camera", true)); });

    const auto inSet = [](const char* set) { return [set](const Record& r) { return r.set == set; }; };
    const auto group = [](const Record& r) { return r.group; };
    const auto symbology = [](const Record& r) { return r.symbology; };
    if (haveReal) {
        const std::string title = "== Real photographs (" + o.realDir + ") ==";
        results.PrintSummary(title, inSet("real"));
        results.PrintBreakdown("Real photographs per symbology", inSet("real"), symbology);
        results.PrintBreakdown("Real photographs per folder", inSet("real"), group);
    } else if (o.Reads("real")) {
        std::printf("\n== Real photographs: skipped, %s is not there ==\n", o.realDir.c_str());
    }

    for (const GeneratedSet& set : kGeneratedSets) {
        if (!o.Reads(set.key))
            continue;
        const std::string key = set.key;
        const auto common = [key](const Record& r) { return r.set == key && r.peersRead; };
        const auto alone = [key](const Record& r) { return r.set == key && !r.peersRead; };
        std::printf("\n== %s: %d per class and symbology, seed %u ==\n", set.title, o.perCell * set.scale, o.seed);
        results.PrintSummary("The symbologies every reader reads", common);
        if (set.classes.size() > 1)
            results.PrintBreakdown("Per class", common, group);
        results.PrintSummary("Code 11, Industrial and Matrix 2 of 5 (neither peer reads them)", alone);
        if (set.classes.size() > 1)
            results.PrintBreakdown("Code 11, Industrial and Matrix 2 of 5 per class", alone, group);
        results.PrintBreakdown("Per symbology", inSet(set.key), symbology);
    }

    if (!o.timesFile.empty() && !results.WriteTimes(o.timesFile))
        std::fprintf(stderr, "corvane-bench: cannot write %s\n", o.timesFile.c_str());

    if (o.Reads("negatives")) {
        std::printf("\n== Pictures without a barcode: %d per kind, seed %u ==\n", o.perKind, o.seed);
        results.PrintFalsePositives("False positives", inSet("negative"));
    }
    if (o.Reads("camera")) {
        std::printf("\n== Camera photographs without a barcode (about 1800 x 1200): %d per kind, seed %u ==\n", o.perScene, o.seed);
        results.PrintFalsePositives("False positives", inSet("camera"));
    }
    std::printf("\nRan for %.0f s (%s)\n", elapsed(), spent.substr(2).c_str());
    return 0;
}
