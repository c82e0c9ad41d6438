/*
 * Builds the set of image extensions the file list accepts from the source format table, keeping
 * only the rows marked listed. From that set it derives the open-file dialog's filter string. A
 * check on a single file name looks the name up in the same table.
 */
#include "app/ImageExtensions.h"

#include "formats/SourceFormats.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

QString FromView(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<std::string_view> ListedExtensions()
{
    std::vector<std::string_view> listed;
    for (const SourceType& type : SourceTypes()) {
        if (type.listed)
            listed.push_back(type.extension);
    }
    return listed;
}

}  // namespace

std::span<const std::string_view> ImageExtensions()
{
    // Built on the first call only; the function-local static lives until the program ends, so the
    // span returned over it never dangles.
    static const std::vector<std::string_view> listed = ListedExtensions();
    return listed;
}

QString ImageFileFilter()
{
    QStringList patterns;
    for (std::string_view ext : ImageExtensions())
        patterns << QStringLiteral("*.") + FromView(ext);
    return QStringLiteral("All support Image files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

bool HasImageExtension(const QString& fileName)
{
    const std::optional<SourceType> type = SourceTypeOfName(fileName.toStdString());
    // A name the table does not know, or one whose row is not listed, both give false.
    return type && type->listed;
}
