/*
 * Turns the list of found symbols into text: tab-separated lines with their fields written as they
 * are, or a JSON array whose strings are escaped by the local Json helper. Placement members are
 * added only to results that carry one. Corner coordinates and angles go through Number, so they
 * print with two decimals.
 */
#include "FoundBarcodes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Hundredths of a pixel or degree.
std::string Number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    // Rounding can leave a negative zero, as -0.001 prints "-0.00"; it is shown as 0.00 instead.
    return std::strcmp(text, "-0.00") == 0 ? "0.00" : text;
}

std::string Json(const Placement& p)
{
    std::string out = ", \"position\": [";
    for (std::size_t i = 0; i < p.corners.size(); ++i)
        out += (i ? ", [" : "[") + Number(p.corners[i][0]) + ", " + Number(p.corners[i][1]) + "]";
    // An angle just short of a full turn prints as 0, not 360.
    const double angle = std::round(p.angle * 100) / 100;
    // Rounding to hundredths comes first: 359.996 becomes 360.00, which this turns into 0.00,
    // where printing alone would show 360.00.
    return out + "], \"angle\": " + Number(angle >= 360 ? angle - 360 : angle);
}

}  // namespace

std::string AsLines(const std::vector<Found>& found)
{
    std::string out;
    // No field is escaped, so a tab or newline inside a value would split the line.
    for (const Found& f : found)
        out += f.file + "\t" + f.type + "\t" + f.value + "\t" + std::to_string(f.score) + "\n";
    return out;
}

std::string AsJson(const std::vector<Found>& found)
{
    std::string out = "[";
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Found& f = found[i];
        out += (i ? ",\n " : "\n ") + std::string("{\"file\": ") + Json(f.file) + ", \"type\": " + Json(f.type) +
               ", \"value\": " + Json(f.value) + ", \"score\": " + std::to_string(f.score) + (f.placement ? Json(*f.placement) : "") + "}";
    }
    // An empty list prints as [] on one line; otherwise each object starts its own line and the
    // bracket closes on a line of its own.
    return out + (found.empty() ? "]\n" : "\n]\n");
}
