#pragma once
// The symbology of a front-end candidate. The decoders name it by its start and stop patterns and,
// for EAN and UPC-A, a centre guard in the middle of the string; an Interleaved 2 of 5 symbol can
// show all three (its start "1010" begins with "101", its stop "1101" ends with it, and "01010"
// may fall halfway) and is then taken for a retail symbol that decodes to nothing. A string of no
// EAN-13, UPC-A or EAN-8 length is none of them.

#include <string>

#include "decoders/BarcodeTypeCode.h"
#include "decoders/DecoderDispatch.h"

namespace corvane::tryharder {

BarcodeTypeCode CandidateType(const std::u16string& modules);

// DecodeModuleString for the symbology CandidateType names.
DecodedSymbol DecodeCandidate(const std::u16string& modules);

// The candidate's text when every character of it is read; empty otherwise.
std::u16string FullText(const std::u16string& modules);

}  // namespace corvane::tryharder
