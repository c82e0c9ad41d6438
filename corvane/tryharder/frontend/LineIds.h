#pragma once
// One space of scan-line ids for a whole read. Acceptance counts a text as seen twice only when
// two different lines gave it, so an id names a line, not a reading of it: a row keeps its id at
// every front-end level that reads it, a band keeps its id in every prepared copy, and the lines
// the bar map places anywhere take fresh ids that nothing else uses.

#include <cstdint>

namespace corvane::tryharder {

using LineId = std::int64_t;

class LineIds {
public:
    static constexpr LineId Row(int y) { return Id(kRows, y); }
    static constexpr LineId Column(int x) { return Id(kColumns, x); }
    // Tilt `tilt` of the front end's fixed tilts, through a row (or a column) at `position`.
    static constexpr LineId Tilted(int tilt, bool throughColumn, int position)
    {
        return Id(kFirstTilt + 2 * tilt + (throughColumn ? 1 : 0), position);
    }
    // A band of the band reader: its quarter turn and first row, the same in every copy.
    static constexpr LineId Band(int turn, int row) { return Id(kBands, static_cast<std::int64_t>(turn) * kPerTurn + row); }

    // A line placed for this read only.
    LineId Fresh() { return Id(kFresh, next_++); }

private:
    // Positions stay far below 2^28 (rows and columns of any bitmap), so families never meet.
    static constexpr int kIndexBits = 40;
    static constexpr std::int64_t kPerTurn = std::int64_t{1} << 28;
    enum Family : int { kRows, kColumns, kBands, kFresh, kFirstTilt };
    static constexpr LineId Id(int family, std::int64_t index) { return (static_cast<LineId>(family) << kIndexBits) + index; }

    std::int64_t next_ = 0;
};

}  // namespace corvane::tryharder
