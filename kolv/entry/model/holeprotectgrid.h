#pragma once
// The grid of the hole-wall protection dialog: up to 100 rows by depth of the
// hole diameter, the kind of protection, the reason, the drilling water (an
// older field without a visible control) and the core tube and bit, with
// AttributeFlags (2 to 32 the texts underlined; bit 1 has no meaning here and
// is kept). Kind, reason and tube are picked from phrase masters, of which
// only the code before the first blank is taken.

#include <array>
#include <filesystem>

#include "kolv/entry/model/underlinegrid.h"

struct LogTables;

namespace holeid {
inline constexpr int kDepth = 1018;
inline constexpr int kDiameter = 1019;
inline constexpr int kKind = 1020;
inline constexpr int kReason = 1021;
inline constexpr int kWater = 1022;  // hidden
inline constexpr int kTube = 1024;
inline constexpr int kDiameterUnderline = 1046;
inline constexpr int kKindUnderline = 1075;
inline constexpr int kReasonUnderline = 1130;
inline constexpr int kWaterUnderline = 1089;  // hidden
inline constexpr int kTubeUnderline = 1088;
inline constexpr int kKindList = 1023;
inline constexpr int kReasonList = 1038;
inline constexpr int kWaterList = 1041;  // hidden, always empty
inline constexpr int kTubeList = 1042;
}  // namespace holeid

// The phrase masters of the kind, reason and tube lists, in that order.
inline constexpr std::array<const char*, 3> kHoleProtectMasters = {"Scs", "Sry", "Stb"};

GridSpec HoleProtectGridSpec();

class HoleProtectGrid : public UnderlineGrid {
public:
    // `masterPaths`: the masters of kHoleProtectMasters, in that order.
    HoleProtectGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                    std::vector<std::filesystem::path> masterPaths);
};
