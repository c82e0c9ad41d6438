#pragma once
// The largest picture any source may declare, whichever decoder reads it: a file declaring more
// fails on its own instead of exhausting memory.

#include <QSize>
#include <QString>

inline constexpr long long kSourceSideLimit = 16'000;        // pixels a side
inline constexpr long long kSourceAreaLimit = 128'000'000;   // pixels

// Why a picture of `size` is refused, naming the size; empty when it is within the limits or
// its size is unknown (invalid).
QString SizeLimitReason(QSize size);
