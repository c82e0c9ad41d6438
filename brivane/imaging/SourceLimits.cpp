/*
 * Checks a declared picture size against the side and area limits and words the refusal; an
 * unknown size always passes.
 */
#include "imaging/SourceLimits.h"

QString SizeLimitReason(QSize size)
{
    if (!size.isValid())
        return {};
    // Held as long long so w * h stays exact for any two int sides, such as 100,000 x 100,000 =
    // 10^10.
    const long long w = size.width();
    const long long h = size.height();
    if (w > kSourceSideLimit || h > kSourceSideLimit || w * h > kSourceAreaLimit)
        return QStringLiteral("%1 x %2 pixels exceeds the limit of %3 pixels a side and %4 megapixels")
            .arg(w).arg(h).arg(kSourceSideLimit).arg(kSourceAreaLimit / 1'000'000);
    return {};
}
