#pragma once
// One space of scan-line ids for a whole read. Acceptance counts a text as seen twice only when
// two different lines gave it, so an id names a line, not a reading of it: a row keeps its id at
// every front-end level that reads it, a band keeps its id in every prepared copy, and the lines
// the bar map places anywhere take fresh ids that nothing else uses. A read that looks again only
// at parts of the picture numbers its lines within each part.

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

    // The same line in part `area` of the picture (0: the whole of it).
    static constexpr LineId InArea(LineId id, int area) { return id + (static_cast<LineId>(area) << kAreaShift); }

    // A line placed for this read only.
    LineId Fresh() { return Id(kFresh, next_++); }

private:
    // Positions stay below 2^26 (rows and columns of any bitmap), a band's turn and row below
    // 2^28, parts of the picture below 2^12: families and parts never meet.
    static constexpr int kIndexBits = 40;
    static constexpr int kAreaShift = 28;
    static constexpr std::int64_t kPerTurn = std::int64_t{1} << 26;
    enum Family : int { kRows, kColumns, kBands, kFresh, kFirstTilt };
    static constexpr LineId Id(int family, std::int64_t index) { return (static_cast<LineId>(family) << kIndexBits) + index; }

    std::int64_t next_ = 0;
};

}  // namespace corvane::tryharder
