#pragma once
// The grid of the layer dialog: up to 200 layers, each a bottom depth, a
// geology name and an auxiliary name with their patterns, a colour tone, a
// symbol, a display ratio, the characters around the auxiliary name, and
// AttributeFlags of nine bits (underlines and display of the depth and the
// names; a new layer has 247). Names are composed from the soil-name
// dictionary: a mixture word, quality words and a main name add up their
// pattern numbers. Two dialog-wide options (title items 49 and 50) ride along.

#include <filesystem>
#include <string>
#include <vector>

#include "listgrid/listgrideditor.h"

struct LogTables;
class GeoNameDictionary;

namespace geologyid {
inline constexpr int kDepth = 1018;
inline constexpr int kColor = 1019;
inline constexpr int kName = 1048;
inline constexpr int kSymbol = 1049;
inline constexpr int kPattern1 = 1050;
inline constexpr int kAuxName = 1051;
inline constexpr int kPattern2 = 1052;
inline constexpr int kRatio = 1054;
inline constexpr int kPrefix = 1099;
inline constexpr int kSuffix = 1174;
inline constexpr int kClassOverride = 1173;
inline constexpr int kAuxSymbol = 1039;  // hidden, never stored
inline constexpr int kMainNames = 1023;
inline constexpr int kSpecialNames = 1041;
inline constexpr int kMixtureWords = 1044;
inline constexpr int kQualityWords = 1046;
inline constexpr int kColorList = 1077;
inline constexpr int kSplitTopsoil = 1130;
inline constexpr int kAlternationLines = 1075;
// The checks of flag bits 0 to 8, in bit order.
inline constexpr int kFlagChecks[9] = {1033, 1034, 1035, 1036, 1038, 1037, 1040, 1043, 1042};
}  // namespace geologyid

// The flags of a new layer: every bit but the auxiliary-name underline and display.
inline constexpr int kNewLayerFlags = 247;

GridSpec GeologyColorGridSpec();

// One entry of a name list: what choosing it puts into the name slot.
struct GeoListEntry {
    std::string symbol;       // at most 8 bytes
    std::string name;         // the full name
    long pattern = 0;
    int classDigit = 0;
    std::string patternText;  // "%ld.%d"
};

class GeologyColorGrid : public ListGridEditor {
public:
    // `colMasterPath`: the colour tone master that fills the colour list.
    GeologyColorGrid(LogTables& tables, const GeoNameDictionary& dictionary,
                     MessageSink& sink, PointerCounter& pointer,
                     std::filesystem::path colMasterPath);

    // Title items 49 (always split the topsoil) and 50 (vertical lines in
    // alternations) as integers, in before Load and out after OK.
    void SetOptions(int splitTopsoil, int alternationLines);
    int SplitTopsoil() const;
    int AlternationLines() const;

    void OnControlClicked(int id) override;
    void OnControlSetFocus(int id) override;
    void OnControlKillFocus(int id) override;
    void OnComboSelChange(int id, int index) override;
    void OnListBoxSelChange(int id, int index) override;
    bool ValidateFields(int count, bool show) override;

    // The entries behind the items of name list `id`.
    const std::vector<GeoListEntry>& NameEntries(int id) const;
    int NameSlot() const { return slot_; }

protected:
    void LoadRow(int row) override;
    void AfterLoad() override;
    void ResetChecks() override;
    void ShowExtraColumn(int row, int column) override;
    void ReadExtraFields() override;
    void OnCellEditPlaced() override;
    void SetCellFromEditor(int listRow, int listColumn, const std::string& text) override;
    void ClearFields() override;
    void StoreRow(int k, const std::vector<std::string>& cells,
                  const std::string& depthText) override;

private:
    struct Slot {
        int name, pattern, symbol;  // control ids
    };
    Slot CurrentSlot() const;
    void ClearSlot();
    void SetFlagChecks(int flags);
    int FlagsFromChecks() const;
    void ChooseName(int id, const GeoListEntry& entry);
    void OverrideClass(int index);

    const GeoNameDictionary& dictionary_;
    std::filesystem::path colMasterPath_;
    std::vector<GeoListEntry> mainNames_, specialNames_, mixtureWords_, qualityWords_;
    int slot_ = 1;
};
