#pragma once
// Every kind of file Brivane reads, one row per extension: the open-file filter, Add Folder,
// files named on the command line or dropped, brivane-batch, the content sniffer, the choice of
// decoder and the desktop entry's MimeType all follow this table, so a new format is one row.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class SourceDecoder : std::uint8_t {
    Magick,  // ImageMagick's coder named by the row
    Pdf,     // poppler renders the page
    Raw,     // LibRaw develops the camera's sensor data
    Heif,    // libheif: HEIC, HEIF and AVIF
};

// How a file of the row's extension is recognised.
enum class SourceSniff : std::uint8_t {
    Content,         // by its first bytes, whatever its name (a PNG named .jpg is read as PNG)
    Extension,       // no signature of its own: by the extension, once no signature matched
    ExtensionFirst,  // by the extension before any signature: camera raws look like TIFF files
};

struct SourceType {
    std::string_view extension;  // lower case, without the dot
    std::string_view mimeType;   // the registered type; "" where there is none (pgx)
    SourceDecoder decoder;
    std::string_view coder;      // the ImageMagick coder the extension holds, for Magick rows
    SourceSniff sniff;
    bool exif;    // its files may carry EXIF; on Magick rows its Orientation turns the picture
    bool listed;  // offered by the file list and the desktop; the others are aliases batch reads
};

// All rows; listed extensions first, in the order the open-file dialog shows them.
std::span<const SourceType> SourceTypes();

// The row of a file name's extension (case ignored), or nullopt.
std::optional<SourceType> SourceTypeOfName(std::string_view fileName);

// Whether pictures decoded by `decoder` as `coder` carry an EXIF Orientation the loader must
// apply itself; the HEIF and raw decoders turn their pictures on their own.
bool TurnsByExif(SourceDecoder decoder, std::string_view coder);
