/*
 * Maps each barcode type code to a symbology name and a function that builds the matching decoder
 * and runs it once on a module string. DecodeModuleString classifies the string with
 * DetectBarcodeType and passes it on to DecodeModuleStringAs. DecodeModuleStringAs looks up the
 * table row by the code's numeric value. Each call builds a fresh decoder, so no decoder state
 * carries from one call to the next.
 */
#include "decoders/DecoderDispatch.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "decoders/BarcodeTypeCode.h"
#include "decoders/CodaBarDecoder.h"
#include "decoders/Code11Decoder.h"
#include "decoders/Code128Decoder.h"
#include "decoders/Code39Decoder.h"
#include "decoders/EanUpcDecoder.h"
#include "decoders/TwoOfFiveDecoders.h"
#include "decoders/UpcEDecoder.h"

namespace corvane {

namespace {

// Runs one decoder object for one module string. typeName arrives holding the table's name; a
// decoder that names the symbol itself overwrites it.
using RunDecoder = std::u16string (*)(const std::u16string& modules, std::u16string& typeName);

template <class Decoder>
std::u16string RunPlain(const std::u16string& modules, std::u16string& /*typeName*/)
{
    Decoder decoder;
    return decoder.Decode(modules);
}

// Decode is called through the IBarcodeDecoders interface rather than on the concrete type.
std::u16string RunCodabar(const std::u16string& modules, std::u16string& /*typeName*/)
{
    CCodaBarDecoder decoder;
    IBarcodeDecoders& generic = decoder;
    return generic.Decode(modules);
}

// The EAN/UPC decoder names the symbol it found, so its symbologyName replaces the name from the
// table after decoding.
std::u16string RunEanUpc(const std::u16string& modules, std::u16string& typeName)
{
    CEanUpcDecoder decoder;
    std::u16string text = decoder.Decode(modules);
    typeName = decoder.symbologyName;
    return text;
}

struct DispatchRow {
    BarcodeTypeCode code;
    std::u16string_view typeName;
    RunDecoder run;
};

// Row i must hold code i. The EAN/UPC name starts empty because RunEanUpc fills it in.
constexpr std::array<DispatchRow, 10> kDispatch{{
    {BarcodeUnknown, u"", nullptr},
    {BarcodeCode39, u"Code39", &RunPlain<CCode39Decoder>},
    {BarcodeCode11, u"Code11", &RunPlain<CCode11Decoder>},
    {BarcodeInterleaved25, u"Interleaved25", &RunPlain<CInterleaved25Decoder>},
    {BarcodeIndustrial25, u"Industrial25", &RunPlain<CIndustrial25Decoder>},
    {BarcodeMatrix25, u"Matrix25", &RunPlain<CMatrix25Decoder>},
    {BarcodeCodabar, u"Codabar", &RunCodabar},
    {BarcodeCode128, u"Code128", &RunPlain<CCode128Decoder>},
    {BarcodeEanUpc, u"", &RunEanUpc},
    {BarcodeUpcE, u"UPC-E", &RunPlain<CUpcEDecoder>},
}};

// Checked at compile time, so a reordered row fails the build instead of sending a code to the
// wrong decoder. For example, swapping the Code39 and Code11 rows puts code 2 at index 1.
constexpr bool RowsInCodeOrder()
{
    for (std::size_t i = 0; i < kDispatch.size(); ++i) {
        if (static_cast<std::size_t>(kDispatch[i].code) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInCodeOrder(), "the dispatch table is indexed by BarcodeTypeCode");

}  // namespace

DecodedSymbol DecodeModuleString(const std::u16string& modules)
{
    return DecodeModuleStringAs(modules, DetectBarcodeType(modules));
}

DecodedSymbol DecodeModuleStringAs(const std::u16string& modules, BarcodeTypeCode code)
{
    const DispatchRow& row = kDispatch[static_cast<std::size_t>(code)];
    DecodedSymbol result;
    // BarcodeUnknown stops here with both fields empty.
    if (row.run == nullptr) {
        return result;
    }
    // Set before running, so the runner sees the table's name and may overwrite it.
    result.typeName = row.typeName;
    result.text = row.run(modules, result.typeName);
    return result;
}

}  // namespace corvane
