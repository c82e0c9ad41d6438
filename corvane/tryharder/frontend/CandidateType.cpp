/*
 * Names a module string's symbology from the decoders' guess, but moves an EAN/UPC guess with no
 * retail length and Interleaved 2 of 5 start and stop patterns to Interleaved 2 of 5; the other
 * two functions decode by that name.
 */
#include "tryharder/frontend/CandidateType.h"

#include <string_view>

namespace corvane::tryharder {

namespace {

constexpr std::size_t kEan13Modules = 95;
constexpr std::size_t kEan8Modules = 67;
constexpr std::u16string_view kInterleavedStart = u"1010";
constexpr std::u16string_view kInterleavedStop = u"1101";

}  // namespace

BarcodeTypeCode CandidateType(const std::u16string& modules)
{
    const BarcodeTypeCode code = DetectBarcodeType(modules);
    const std::u16string_view m = modules;
    // Example: 103 modules is neither 95 nor 67, so with "1010" first and "1101" last it is
    // Interleaved 2 of 5.
    if (code == BarcodeEanUpc && m.size() != kEan13Modules && m.size() != kEan8Modules
        && m.starts_with(kInterleavedStart) && m.ends_with(kInterleavedStop)) {
        return BarcodeInterleaved25;
    }
    return code;
}

DecodedSymbol DecodeCandidate(const std::u16string& modules)
{
    return DecodeModuleStringAs(modules, CandidateType(modules));
}

std::u16string FullText(const std::u16string& modules)
{
    std::u16string text = DecodeCandidate(modules).text;
    // A '?' counts as an unread character, so one empties the whole text.
    if (text.find(u'?') != std::u16string::npos)
        text.clear();
    return text;
}

}  // namespace corvane::tryharder
