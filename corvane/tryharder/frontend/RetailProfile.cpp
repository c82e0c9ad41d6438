#include "tryharder/frontend/RetailProfile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <string_view>

#include "decoders/EanDigitTable.h"

namespace corvane::tryharder {

namespace {

// Points compared in each module.
constexpr int kPointsPerModule = 3;
// Blur, as the deviation of a Gaussian in modules, that the characters are compared against.
constexpr std::array<float, 3> kBlurs{0.35f, 0.6f, 0.85f};
// How far a character may lie from where the one before it put the symbol, in modules: a label's
// perspective or curve changes the module width slowly along it.
constexpr std::array<float, 5> kShifts{-0.3f, -0.15f, 0.0f, 0.15f, 0.3f};
constexpr float kMaxDrift = 1.5f;
// Blur moves the edges found at a symbol's ends most, where a thin guard bar meets the light:
// guards are looked for further around where the characters beside them were found.
constexpr std::array<float, 9> kGuardShifts{-0.6f, -0.45f, -0.3f, -0.15f, 0.0f, 0.15f, 0.3f, 0.45f, 0.6f};
// Every character and guard must match its pattern this well (a correlation). Below it, a
// character can as well be another, and stripes of text or texture match nothing this well.
constexpr float kMinMatch = 0.75f;
// Guards are shorter and meet the light, whose edge the blur moves most: they need to match less
// well, only enough to show that the characters lie between a symbol's ends.
constexpr float kMinGuardMatch = 0.6f;
// The share of a layout's elements the edges must still find: blur that merges more leaves the
// grey levels too flat to tell characters apart, and fewer elements are most often another
// symbology or something else.
constexpr float kMinElementShare = 0.6f;
// The fewest pixels a module: fewer cannot show a one-module element at all.
constexpr float kMinModulePixels = 1.0f;

constexpr std::u16string_view kStart = u"101";
constexpr std::u16string_view kCentre = u"01010";
constexpr std::u16string_view kUpcEEnd = u"010101";

struct Layout {
    int modules;
    int characters;
    int left;       // characters before the centre guard (all of a UPC-E)
    bool leftSetB;  // left characters from set B as well as A
    std::u16string_view end;
    std::size_t elements;  // of the whole symbol
};
constexpr Layout kLayouts[] = {
    {95, 12, 6, true, u"101", 59},
    {67, 8, 4, false, u"101", 43},
    {51, 6, 6, true, kUpcEEnd, 33},
};

// The standard normal distribution.
float Phi(float x) { return 0.5f * std::erfc(-x / std::numbers::sqrt2_v<float>); }

// Ink of modules not known: half.
constexpr float kUnknownInk = 0.5f;

// A pattern blurred by `blur` modules, at kPointsPerModule points a module, with the module
// before and after it as given and `farBefore` and `farAfter` ink beyond (light for a guard at
// the quiet zone); zero mean and unit length, so that a dot product with measured points
// normalised alike is their correlation.
std::vector<float> Template(std::u16string_view pattern, char16_t before, char16_t after, float blur,
                            float farBefore = kUnknownInk, float farAfter = kUnknownInk)
{
    const int n = static_cast<int>(pattern.size());
    const auto ink = [&](int m) {
        if (m == -1)
            return before == u'1' ? 1.0f : 0.0f;
        if (m == n)
            return after == u'1' ? 1.0f : 0.0f;
        if (m < -1)
            return farBefore;
        if (m > n)
            return farAfter;
        return pattern[static_cast<std::size_t>(m)] == u'1' ? 1.0f : 0.0f;
    };
    std::vector<float> t(static_cast<std::size_t>(n * kPointsPerModule));
    for (std::size_t j = 0; j < t.size(); ++j) {
        const float x = (static_cast<float>(j) + 0.5f) / kPointsPerModule;
        float v = 0;
        for (int m = -4; m <= n + 3; ++m) {
            v += ink(m) * (Phi((static_cast<float>(m + 1) - x) / blur) - Phi((static_cast<float>(m) - x) / blur));
        }
        t[j] = v;
    }
    float mean = 0;
    for (float v : t)
        mean += v;
    mean /= static_cast<float>(t.size());
    float norm = 0;
    for (float& v : t) {
        v -= mean;
        norm += v * v;
    }
    norm = std::sqrt(norm);
    for (float& v : t)
        v = norm > 0 ? v / norm : 0.0f;
    return t;
}

// Character templates per blur: sets A, B and C of the ten digits, each with the modules either
// side that every character of its half has (a left character follows a bar and is followed by a
// space; a right one the other way round).
constexpr std::size_t kCharacterPatterns = 30;
constexpr auto kCharacterPoints = static_cast<std::size_t>(kEanCharacterModules * kPointsPerModule);
// Sets A, B and C of ten digits each; a set's row is padded to a whole number of vector lanes.
constexpr std::size_t kSetSize = 10;
constexpr std::size_t kSetRow = 12;
// A blur's character templates point by point: row j of a set holds point j of its patterns.
using Transposed = std::array<std::array<std::array<float, kSetRow>, kCharacterPoints>, kCharacterPatterns / kSetSize>;

// Sets A, B and C in pattern order, with the modules beside their characters.
struct CharacterSet {
    std::u16string_view EanDigitRow::*pattern;
    char16_t before, after;
};
constexpr CharacterSet kCharacterSets[] = {
    {&EanDigitRow::setA, u'1', u'0'}, {&EanDigitRow::setB, u'1', u'0'}, {&EanDigitRow::setC, u'0', u'1'}};
static_assert(std::size(kCharacterSets) * kSetSize == kCharacterPatterns);

struct Templates {
    std::array<Transposed, kBlurs.size()> transposed{};
    // The guards with what lies beside them: the light of the quiet zone outside the end guards.
    std::array<std::vector<float>, kBlurs.size()> start;
    std::array<std::vector<float>, kBlurs.size()> end;         // EAN-13, UPC-A and EAN-8
    std::array<std::vector<float>, kBlurs.size()> upcEEnd;
    std::array<std::vector<float>, kBlurs.size()> centre;

    Templates()
    {
        for (std::size_t b = 0; b < kBlurs.size(); ++b) {
            start[b] = Template(kStart, u'0', u'0', kBlurs[b], 0.0f, kUnknownInk);
            end[b] = Template(kStart, u'0', u'0', kBlurs[b], kUnknownInk, 0.0f);
            upcEEnd[b] = Template(kUpcEEnd, u'1', u'0', kBlurs[b], kUnknownInk, 0.0f);
            centre[b] = Template(kCentre, u'1', u'1', kBlurs[b]);
            for (std::size_t set = 0; set < std::size(kCharacterSets); ++set) {
                const CharacterSet& c = kCharacterSets[set];
                for (std::size_t d = 0; d < kEanDigitTable.size(); ++d) {
                    const std::vector<float> t = Template(kEanDigitTable[d].*c.pattern, c.before, c.after, kBlurs[b]);
                    for (std::size_t j = 0; j < kCharacterPoints; ++j)
                        transposed[b][set][j][d] = t[j];
                }
            }
        }
    }
};

const Templates& CharacterTemplates()
{
    static const Templates templates;
    return templates;
}

class Profile {
public:
    Profile(const std::vector<float>& samples, float origin, float step)
        : samples_(samples), origin_(origin), step_(step), generation_(++Cache().generation)
    {
    }

    // The points of `modules` modules from module `at`, dark high, normalised like a template;
    // false where they are flat.
    bool Points(float at, int modules, std::vector<float>& out) const
    {
        out.resize(static_cast<std::size_t>(modules * kPointsPerModule));
        float mean = 0;
        for (std::size_t j = 0; j < out.size(); ++j) {
            const float u = at + (static_cast<float>(j) + 0.5f) / kPointsPerModule;
            out[j] = -At(origin_ + u * step_);
            mean += out[j];
        }
        mean /= static_cast<float>(out.size());
        float norm = 0;
        for (float& v : out) {
            v -= mean;
            norm += v * v;
        }
        if (norm < 1e-3f)
            return false;
        norm = std::sqrt(norm);
        for (float& v : out)
            v /= norm;
        return true;
    }

    // The points of the character at module `at`, as Points gives them; null where flat. Every
    // blur reads mostly the same positions, and both ends are read before them: each position's
    // points are worked out once per profile.
    const float* CharacterPoints(float at) const
    {
        CharacterCache& cache = Cache();
        const std::uint32_t key = std::bit_cast<std::uint32_t>(at);
        std::size_t slot = (key * 2654435761u) % CharacterCache::kSlots;
        for (std::size_t probe = 0; probe < CharacterCache::kSlots; ++probe) {
            CharacterCache::Entry& e = cache.entries[slot];
            if (e.generation != generation_) {
                e.generation = generation_;
                e.key = key;
                e.flat = !Points(at, static_cast<int>(kEanCharacterModules), e.points);
                return e.flat ? nullptr : e.points.data();
            }
            if (e.key == key)
                return e.flat ? nullptr : e.points.data();
            slot = (slot + 1) % CharacterCache::kSlots;
        }
        // Full: worked out without keeping it.
        thread_local std::vector<float> points;
        return Points(at, static_cast<int>(kEanCharacterModules), points) ? points.data() : nullptr;
    }

private:
    struct CharacterCache {
        static constexpr std::size_t kSlots = 512;
        struct Entry {
            std::uint64_t generation = 0;
            std::uint32_t key = 0;
            bool flat = false;
            std::vector<float> points;
        };
        std::vector<Entry> entries = std::vector<Entry>(kSlots);
        std::uint64_t generation = 0;
    };
    // One table a thread, emptied for each profile by a new generation.
    static CharacterCache& Cache()
    {
        thread_local CharacterCache cache;
        return cache;
    }

    float At(float x) const
    {
        const float last = static_cast<float>(samples_.size() - 1);
        x = std::clamp(x, 0.0f, last);
        const auto i = static_cast<std::size_t>(x);
        const float f = x - static_cast<float>(i);
        return i + 1 < samples_.size() ? samples_[i] + f * (samples_[i + 1] - samples_[i]) : samples_[i];
    }

    const std::vector<float>& samples_;
    float origin_;
    float step_;
    std::uint64_t generation_;
};

float Dot(const std::vector<float>& a, const std::vector<float>& b)
{
    float s = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        s += a[i] * b[i];
    return s;
}

// Dot(points, template) for the character templates [first, last) of blur `b`, whole sets, all
// in one pass over the points. Each sum runs in Dot's order, so each equals Dot's to the last bit.
void CharacterDots(const float* points, std::size_t b, std::size_t first, std::size_t last,
                   std::array<float, kCharacterPatterns>& out)
{
    for (std::size_t set = first / kSetSize; set < last / kSetSize; ++set) {
        const auto& t = CharacterTemplates().transposed[b][set];
        std::array<float, kSetRow> sums{};
        for (std::size_t j = 0; j < kCharacterPoints; ++j) {
            const float a = points[j];
            for (std::size_t p = 0; p < kSetRow; ++p)
                sums[p] += a * t[j][p];
        }
        std::copy_n(sums.begin(), kSetSize, out.begin() + static_cast<std::ptrdiff_t>(set * kSetSize));
    }
}

// The best match of a guard near module `at` (after `drift`), over the shifts.
float GuardMatch(const Profile& profile, const std::vector<float>& t, float at, float drift)
{
    std::vector<float> points;
    float best = -1;
    for (const float shift : kGuardShifts) {
        if (profile.Points(at + drift + shift, static_cast<int>(t.size()) / kPointsPerModule, points))
            best = std::max(best, Dot(points, t));
    }
    return best;
}

// One reading of `layout` at blur `b`: its module string and the least match of its parts; 0
// when a part matches nothing well enough, or once the reading cannot match better than `toBeat`.
float ReadLayout(const Profile& profile, const Layout& layout, std::size_t b, float toBeat, std::u16string& modules)
{
    const Templates& templates = CharacterTemplates();
    const auto offset = [&](int k) {
        return static_cast<float>(kStart.size() + kEanCharacterModules * k
                                  + (k >= layout.left ? static_cast<std::ptrdiff_t>(kCentre.size()) : 0));
    };
    std::vector<int> chosen(static_cast<std::size_t>(layout.characters), -1);
    float least = 1;
    // The first half from the first bar on, the second from the last bar back, each character
    // starting where the one before it was found.
    const int half = layout.characters / 2;
    float leftDrift = 0;
    float rightDrift = 0;
    std::array<float, 2> endDrift{};
    for (int pass = 0; pass < 2; ++pass) {
        float drift = 0;
        for (int i = 0; i < (pass == 0 ? half : layout.characters - half); ++i) {
            const int k = pass == 0 ? i : layout.characters - 1 - i;
            const bool right = k >= layout.left;
            int first = right ? 20 : 0;
            int last = right ? 30 : (layout.leftSetB ? 20 : 10);
            float best = -1;
            float bestShift = 0;
            int bestPattern = -1;
            std::array<float, kCharacterPatterns> dots;
            for (const float shift : kShifts) {
                const float* points = profile.CharacterPoints(offset(k) + drift + shift);
                if (points == nullptr)
                    continue;
                CharacterDots(points, b, static_cast<std::size_t>(first), static_cast<std::size_t>(last), dots);
                for (int p = first; p < last; ++p) {
                    const float match = dots[static_cast<std::size_t>(p)];
                    if (match > best) {
                        best = match;
                        bestShift = shift;
                        bestPattern = p;
                    }
                }
            }
            least = std::min(least, best);
            // The reading's match is at most its least part so far: one that cannot beat another
            // blur's goes no further.
            if (best < kMinMatch || least <= toBeat)
                return 0;
            chosen[static_cast<std::size_t>(k)] = bestPattern;
            drift = std::clamp(drift + bestShift, -kMaxDrift, kMaxDrift);
            if (i == 0)
                endDrift[static_cast<std::size_t>(pass)] = drift;
        }
        (pass == 0 ? leftDrift : rightDrift) = drift;
    }
    const bool upcE = layout.end == kUpcEEnd;
    float guards = std::min(GuardMatch(profile, templates.start[b], 0, endDrift[0]),
                            GuardMatch(profile, upcE ? templates.upcEEnd[b] : templates.end[b],
                                       static_cast<float>(layout.modules) - static_cast<float>(layout.end.size()),
                                       endDrift[1]));
    if (layout.left < layout.characters) {
        guards = std::min(guards, GuardMatch(profile, templates.centre[b],
                                             offset(layout.left) - static_cast<float>(kCentre.size()),
                                             0.5f * (leftDrift + rightDrift)));
    }
    if (guards < kMinGuardMatch)
        return 0;
    modules.assign(kStart);
    for (int k = 0; k < layout.characters; ++k) {
        if (k == layout.left)
            modules += kCentre;
        const int p = chosen[static_cast<std::size_t>(k)];
        const EanDigitRow& row = kEanDigitTable[static_cast<std::size_t>(p % 10)];
        modules += p < 10 ? row.setA : p < 20 ? row.setB : row.setC;
    }
    modules += layout.end;
    return std::min(least, guards);
}

// Whether the first and the last character of `layout`, where the symbol's ends put them, match
// some character at some blur: most stretches that are no such symbol fail here, before the
// characters between are compared at every blur.
bool EndsMatch(const Profile& profile, const Layout& layout)
{
    for (const bool right : {false, true}) {
        const float at = right ? static_cast<float>(layout.modules) - static_cast<float>(layout.end.size())
                                     - static_cast<float>(kEanCharacterModules)
                               : static_cast<float>(kStart.size());
        const bool setC = right && layout.left < layout.characters;
        const std::size_t first = setC ? 20 : 0;
        const std::size_t last = setC ? 30 : (layout.leftSetB ? 20 : 10);
        bool matched = false;
        std::array<float, kCharacterPatterns> dots;
        for (std::size_t s = 0; s < kShifts.size() && !matched; ++s) {
            const float* points = profile.CharacterPoints(at + kShifts[s]);
            if (points == nullptr)
                continue;
            for (std::size_t b = 0; b < kBlurs.size() && !matched; ++b) {
                CharacterDots(points, b, first, last, dots);
                matched = std::any_of(dots.begin() + static_cast<std::ptrdiff_t>(first),
                                      dots.begin() + static_cast<std::ptrdiff_t>(last),
                                      [](float d) { return d >= kMinMatch; });
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

}  // namespace

void ReadRetailProfiles(const std::vector<float>& samples, float first, float last, std::size_t elements,
                        float light, float quietModules, std::vector<std::u16string>& out)
{
    if (samples.size() < 2)
        return;
    std::u16string modules;
    std::u16string best;
    for (const Layout& layout : kLayouts) {
        if (elements > layout.elements || static_cast<float>(elements) < kMinElementShare * static_cast<float>(layout.elements))
            continue;
        const float step = (last - first) / static_cast<float>(layout.modules);
        if (std::abs(step) < kMinModulePixels || light < quietModules * std::abs(step))
            continue;
        // Module 0 starts at the first bar's outer edge.
        const Profile profile(samples, first, step);
        if (!EndsMatch(profile, layout))
            continue;
        float bestMatch = 0;
        for (std::size_t b = 0; b < kBlurs.size(); ++b) {
            const float match = ReadLayout(profile, layout, b, bestMatch, modules);
            if (match > bestMatch) {
                bestMatch = match;
                best = modules;
            }
        }
        if (bestMatch > 0)
            out.push_back(best);
    }
}

}  // namespace corvane::tryharder
