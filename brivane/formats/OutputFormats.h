#pragma once
// The fifteen formats a batch or the viewer can write: the main window's format list, the
// viewer's save dialog, brivane-batch's --format and the encoders all walk this one table.

#include <array>
#include <string_view>

struct OutputFormatName {
    std::string_view entry;        // as the format lists show it
    std::string_view format;       // the save call's format and the output file's extension
    std::string_view description;  // the viewer's save-dialog filter, pattern included
};

inline constexpr std::array<OutputFormatName, 15> kOutputFormats{{
    {"Bmp", "bmp", "Bitmap File(*.bmp)"},   {"JPG", "jpg", "JPEG File(*.jpg)"},
    {"TIF", "tif", "TIFF File(*.tif)"},     {"PDF", "pdf", "Adobe PDF File(*.pdf)"},
    {"WBMP", "wbmp", "WBMP File(*.wbmp)"},  {"GIF", "gif", "GIF File(*.gif)"},
    {"PCX", "pcx", "PCX File(*.pcx)"},      {"TGA", "tga", "TGA File(*.tga)"},
    {"ICO", "ico", "ICO File(*.ico)"},      {"JP2", "jp2", "JP2 File(*.jp2)"},
    {"JPC", "jpc", "JPC File(*.jpc)"},      {"RAS", "ras", "RAS File(*.ras)"},
    {"PGX", "pgx", "PGX File(*.pgx)"},      {"PNM", "pnm", "PNM File(*.pnm)"},
    {"PNG", "png", "PNG File(*.png)"},
}};

// Every ICO Brivane writes is this many pixels a side.
inline constexpr int kIconSide = 32;
