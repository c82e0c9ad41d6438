#include "imaging/FormatSniffer.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

using namespace std::string_view_literals;

// `bytes` at `offset`, and `also` at `alsoOffset` when given (WebP's "RIFF" size "WEBP").
struct Signature {
    std::string_view bytes;
    SourceDecoder decoder;
    std::string_view coder;
    std::size_t offset = 0;
    std::string_view also = {};
    std::size_t alsoOffset = 0;
};

constexpr auto M = SourceDecoder::Magick;
constexpr auto H = SourceDecoder::Heif;

// Most specific first.
constexpr auto kSignatures = std::to_array<Signature>({
    {"\x89PNG\r\n\x1a\n"sv, M, "PNG"},
    {"\x8aMNG\r\n\x1a\n"sv, M, "MNG"},
    {"\x8bJNG\r\n\x1a\n"sv, M, "JNG"},
    {"\xff\xd8\xff"sv, M, "JPEG"},
    {"GIF87a"sv, M, "GIF"},
    {"GIF89a"sv, M, "GIF"},
    {"II*\0"sv, M, "TIFF"},
    {"MM\0*"sv, M, "TIFF"},
    {"II+\0"sv, M, "TIFF"},  // BigTIFF
    {"MM\0+"sv, M, "TIFF"},
    {"\0\0\0\x0cjP  \r\n\x87\n"sv, M, "JP2"},
    {"\xff\x4f\xff\x51"sv, M, "J2K"},
    {"8BPS"sv, M, "PSD"},
    {"\x59\xa6\x6a\x95"sv, M, "SUN"},
    {"\xd7\xcd\xc6\x9a"sv, M, "WMF"},  // placeable metafile
    {"\1\0\x09\0"sv, M, "WMF"},
    {"\2\0\x09\0"sv, M, "WMF"},
    {"\xb1\x68\xde\x3a"sv, M, "DCX"},
    {"PG ML"sv, M, "PGX"},
    {"PG LM"sv, M, "PGX"},
    {"RIFF"sv, M, "WEBP", 0, "WEBP"sv, 8},
    // An ISO media file's first box is "ftyp" with the major brand after it; the brands of
    // HEIF stills and sequences, HEVC or AV1 coded.
    {"ftypheic"sv, H, "", 4},
    {"ftypheix"sv, H, "", 4},
    {"ftypheim"sv, H, "", 4},
    {"ftypheis"sv, H, "", 4},
    {"ftyphevc"sv, H, "", 4},
    {"ftyphevx"sv, H, "", 4},
    {"ftyphevm"sv, H, "", 4},
    {"ftyphevs"sv, H, "", 4},
    {"ftypmif1"sv, H, "", 4},
    {"ftypmsf1"sv, H, "", 4},
    {"ftypavif"sv, H, "", 4},
    {"ftypavis"sv, H, "", 4},
    {"BM"sv, M, "BMP"},
});

// Short signatures that files of the extension-only formats can start with too (a TGA header
// often begins 00 00 02 00); consulted after the extensions.
constexpr auto kWeakSignatures = std::to_array<Signature>({
    {"\0\0\1\0"sv, M, "ICO"},
    {"\0\0\2\0"sv, M, "CUR"},
    {"\x0a"sv, M, "PCX"},  // checked further below
});

constexpr qsizetype kPdfHeaderWindow = 1024;  // readers accept junk before "%PDF-"

bool HasAt(const QByteArray& head, std::size_t offset, std::string_view bytes)
{
    return static_cast<std::size_t>(head.size()) >= offset + bytes.size() &&
           std::string_view(head.constData() + offset, bytes.size()) == bytes;
}

bool Matches(const QByteArray& head, const Signature& s)
{
    return HasAt(head, s.offset, s.bytes) && (s.also.empty() || HasAt(head, s.alsoOffset, s.also));
}

bool IsPcx(const QByteArray& head)
{
    // Manufacturer 10, version 0/2/3/4/5, encoding 0/1, 1/2/4/8 bits per plane.
    if (head.size() < 4)
        return false;
    const auto version = static_cast<unsigned char>(head[1]);
    const auto encoding = static_cast<unsigned char>(head[2]);
    const auto bits = static_cast<unsigned char>(head[3]);
    return (version <= 5 && version != 1) && encoding <= 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool IsPnm(const QByteArray& head)
{
    return head.size() >= 3 && head[0] == 'P' &&
           ((head[1] >= '1' && head[1] <= '7') || head[1] == 'F' || head[1] == 'f') &&
           (head[2] == '\n' || head[2] == '\r' || head[2] == ' ' || head[2] == '\t' || head[2] == '#');
}

}  // namespace

SniffedFormat SniffFormat(const QByteArray& head, const QString& path)
{
    const std::optional<SourceType> type = SourceTypeOfName(QFileInfo(path).fileName().toStdString());
    if (type && type->sniff == SourceSniff::ExtensionFirst)
        return {type->decoder, type->coder};
    for (const Signature& s : kSignatures) {
        if (Matches(head, s))
            return {s.decoder, s.coder};
    }
    if (IsPnm(head))
        return {SourceDecoder::Magick, "PNM"};
    if (head.left(kPdfHeaderWindow).contains("%PDF-"))
        return {SourceDecoder::Pdf, {}};
    if (type && type->sniff == SourceSniff::Extension)
        return {type->decoder, type->coder};
    for (const Signature& s : kWeakSignatures) {
        if (Matches(head, s) && (s.coder != "PCX" || IsPcx(head)))
            return {s.decoder, s.coder};
    }
    return {};
}
