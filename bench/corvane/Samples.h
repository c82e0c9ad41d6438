#pragma once
// The pictures the benchmark reads, one at a time, each with what every reader should report.

#include "LabelPhoto.h"
#include "PhotoClasses.h"
#include "Readers.h"
#include "Symbologies.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace bench {

struct Sample {
    std::string set;         // "real", a generated set's key, "negative", "camera"
    std::string group;       // the real set's folder, the generated class, the negative kind
    std::string symbology;   // "" for negatives
    std::string id;          // names the picture in listings
    bool peersRead = true;   // ZXing-C++ and ZBar read this symbology
    bool upcE = false;       // an 8-digit UPC-E read also counts when it expands to the expected text
    std::array<std::string, 3> expected;  // by ReaderFamily; empty for negatives
    bool placed = false;     // `where` is known (generated labels)
    Placement where;
    Grey page;
};

using SampleSink = std::function<void(Sample&)>;

// The real photographs in `dir` (one folder per symbology and series, NAME.png beside NAME.txt);
// false when the folder is missing.
bool ForEachRealImage(const std::string& dir, const SampleSink& sink);
// A set of generated label photographs: its classes, the symbologies drawn in them, and how many
// pictures of each.
struct GeneratedSet {
    const char* key;    // Sample::set, and how --sets names it
    const char* title;
    std::span<const PhotoClass> classes;
    unsigned firstClassSeed;  // the classes' seeds count on from here, so that no two sets share one
    std::span<const std::string_view> symbologies;  // by kSymbologies' names; empty: all eleven
    int scale;          // pictures per class and symbology, in multiples of --per-cell
};

extern const GeneratedSet kGeneratedSets[3];

// `perCell` x scale pictures of every class and symbology of the set, each from its own seed.
void ForEachGenerated(const GeneratedSet& set, int perCell, unsigned seed, const SampleSink& sink);
// `perKind` pictures of every negative kind.
void ForEachNegative(int perKind, unsigned seed, const SampleSink& sink);
// `perKind` camera-sized photographs of every scene kind without a barcode.
void ForEachCameraPhoto(int perKind, unsigned seed, const SampleSink& sink);

// Whether `text`, read by a reader of `family`, is what the sample holds.
bool Accepts(const Sample& sample, ReaderFamily family, const std::string& text);
// A UPC-E text (8 digits) as the UPC-A text it stands for (12 digits); "" when it is no UPC-E.
std::string ExpandUpcE(const std::string& upcE);

}  // namespace bench
