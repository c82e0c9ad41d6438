/*
 * Builds the samples of the generated sets, the pictures without a barcode and the camera
 * photographs, handing each to sink as soon as it is made. Every sample gets its own mt19937,
 * seeded from the run's seed and its place (set, class, symbology and index, or kind and index). A
 * picture therefore does not change when other sets or counts change. For a barcode sample, random
 * data is encoded, photograph conditions are drawn for its class, the label is photographed, and
 * the expected text for each reader family is stored with it.
 */
#include "CameraScenes.h"
#include "LabelPhoto.h"
#include "Negatives.h"
#include "PhotoClasses.h"
#include "Samples.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// Only symbologies whose name matches one of these enter the blurred-retail set; an empty list
// lets every symbology in.
constexpr std::string_view kRetailPair[] = {"EAN-13", "UPC-A"};

}  // namespace

// The first set's seeds are those the eight classes always had, so that its pictures stay the
// same; the new classes count on after them.
const GeneratedSet kGeneratedSets[3] = {
    {"generated", "Generated photographs", kPhotoClasses, 0, {}, 1},
    {"any-angle", "Any angle: labels turned over the whole turn, in some perspective", {&kAnyAngle, 1}, kPhotoClassCount, {}, 2},
    {"blurred-retail", "Blurred retail labels, 1.2 to 1.8 pixels a module", {&kBlurredRetail, 1}, kPhotoClassCount + 1,
     kRetailPair, 5},
};

// Each class and symbology gets perCell * set.scale pictures: with perCell 4, blurred-retail makes
// 20 of each of its two symbologies. A new set's firstClassSeed must not reuse a class seed
// already taken, or its pictures repeat those of another class.
void ForEachGenerated(const GeneratedSet& set, int perCell, unsigned seed, const SampleSink& sink)
{
    for (std::size_t c = 0; c < set.classes.size(); ++c)
        for (std::size_t s = 0; s < kSymbologyCount; ++s) {
            const Symbology& symbology = kSymbologies[s];
            if (!set.symbologies.empty() &&
                std::find(set.symbologies.begin(), set.symbologies.end(), symbology.name) == set.symbologies.end())
                continue;
            for (int i = 0; i < perCell * set.scale; ++i) {
                // A seed of its own, so that a smaller run shows the same first pictures.
                std::seed_seq sequence{seed, set.firstClassSeed + static_cast<unsigned>(c), static_cast<unsigned>(s),
                                       static_cast<unsigned>(i)};
                std::mt19937 rng(sequence);
                Symbol symbol;
                std::string error;
                // Some data zint refuses (UPC-E that no UPC-A compresses to): draw again.
                std::string data = RandomData(symbology.shape, rng);
                // EncodeSymbol leaves symbol.modules empty unless it succeeds, so after 50 failed
                // redraws the empty check below stops the program with exit code 2.
                for (int tries = 0; tries < 50 && !EncodeSymbol(symbology, data, symbol, error); ++tries)
                    data = RandomData(symbology.shape, rng);
                if (symbol.modules.empty()) {
                    std::fprintf(stderr, "zint cannot encode %s \"%s\": %s\n", symbology.name, data.c_str(), error.c_str());
                    std::exit(2);
                }
                Sample sample;
                sample.set = set.key;
                sample.group = set.classes[c].name;
                sample.symbology = symbology.name;
                sample.peersRead = symbology.peersRead;
                // expected is indexed by the family's enum value, one text per reader family, in
                // the form that family reports.
                for (const ReaderFamily f : {ReaderFamily::Corvane, ReaderFamily::ZXing, ReaderFamily::ZBar})
                    sample.expected[static_cast<std::size_t>(f)] = Expected(symbol.zintText, symbology.For(f));
                sample.id = sample.group + "/" + symbology.name + "/" + std::to_string(i);
                // Conditions and picture draw from the same rng after the data, so changing how
                // data is drawn changes the whole picture.
                sample.page = PhotographLabel(symbol, DrawConditions(set.classes[c], symbol.modules.size(), rng), rng, &sample.where);
                sample.placed = true;
                sink(sample);
            }
        }
}

// 1000 + k keeps each kind's seed sequence apart from the camera kinds' 2000 + k.
void ForEachNegative(int perKind, unsigned seed, const SampleSink& sink)
{
    for (std::size_t k = 0; k < kNegativeKindCount; ++k)
        for (int i = 0; i < perKind; ++i) {
            std::seed_seq sequence{seed, 1000u + static_cast<unsigned>(k), static_cast<unsigned>(i)};
            std::mt19937 rng(sequence);
            Sample sample;
            sample.set = "negative";
            sample.group = kNegativeKinds[k];
            sample.id = sample.group + "/" + std::to_string(i);
            sample.page = MakeNegative(k, rng);
            sink(sample);
        }
}

void ForEachCameraPhoto(int perKind, unsigned seed, const SampleSink& sink)
{
    for (std::size_t k = 0; k < kSceneKindCount; ++k)
        for (int i = 0; i < perKind; ++i) {
            std::seed_seq sequence{seed, 2000u + static_cast<unsigned>(k), static_cast<unsigned>(i)};
            std::mt19937 rng(sequence);
            Sample sample;
            sample.set = "camera";
            sample.group = kSceneKinds[k].name;
            sample.id = sample.group + "/" + std::to_string(i);
            sample.page = PhotographScene(k, rng);
            sink(sample);
        }
}

}  // namespace bench
