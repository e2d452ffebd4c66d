#pragma once
// The grid of the rock and core property dialog: up to 200 rows by depth of
// hardness, core shape, cracks, weathering, alteration and rock class, each
// picked from its phrase master or typed, with AttributeFlags of nine bits
// (1 depth underlined, 2 depth shown, 4 the older layout's field underlined,
// 8 to 256 the six texts underlined). Three buttons set the underline marks
// of every row at once.

#include <array>
#include <filesystem>

#include "kolv/entry/model/underlinegrid.h"

struct LogTables;

namespace rockid {
inline constexpr int kDepth = 1018;
inline constexpr int kOldField = 1028;  // hidden
inline constexpr int kHardness = 1066;
inline constexpr int kCoreShape = 1067;
inline constexpr int kCracks = 1068;
inline constexpr int kWeathering = 1023;
inline constexpr int kAlteration = 1026;
inline constexpr int kRockClass = 1027;
inline constexpr int kDepthUnderline = 1070;
inline constexpr int kDepthShown = 1098;
// The underline checks of the six texts, in field order.
inline constexpr int kTextUnderlines[6] = {1069, 1047, 1048, 1049, 1050, 1051};
// The phrase lists of the six texts, in field order.
inline constexpr int kPhraseLists[6] = {1065, 1039, 1041, 1042, 1043, 1052};
inline constexpr int kAuto = 1182;
inline constexpr int kAllOn = 1183;
inline constexpr int kAllOff = 1184;
}  // namespace rockid

// The phrase masters of the six texts, in field order.
inline constexpr std::array<const char*, 6> kRockPropertyMasters = {"Sj1", "Sj2", "Sj3",
                                                                    "Sj4", "Sj5", "Sj6"};

GridSpec RockPropertyGridSpec();

class RockPropertyGrid : public UnderlineGrid {
public:
    // `masterPaths`: the masters of kRockPropertyMasters, in that order.
    RockPropertyGrid(LogTables& tables, MessageSink& sink, PointerCounter& pointer,
                     std::vector<std::filesystem::path> masterPaths);

    void OnControlClicked(int id) override;

    // The bulk buttons: marks from which texts are filled, all on, all off.
    void UnderlineAutomatically();
    void UnderlineAll(bool on);
};
