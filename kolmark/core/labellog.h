#pragma once
// The log as the label program keeps it, and the label data made from it.
//
// A log file is read by the suite's one load path (every kind the editor
// reads) into a staging copy of the editor's tables; the three parts the
// labels need are then copied: the layers (A), the N-value tests (C) and the
// title items 1..50 (Z). A file that is refused leaves the log, the label
// data and the company name as they were.

#include <array>
#include <filesystem>
#include <string>

#include "logstore/recordtable.h"

class MessageSink;
struct LabelSettings;

inline constexpr int kLabelTitleItemCount = 50;

struct LabelLogTables {
    RecordTable Layers{'A', 200, 11};  // 1 bottom depth, 2 name, 3 auxiliary name, 5 and 6 patterns
    RecordTable NValues{'C', 300, 5};  // 1 depth, 2 N text
    std::array<std::string, kLabelTitleItemCount + 1> TitleItems;  // 1..50
    void Clear();
};

// Title items the labels use.
enum LabelTitleItem : int {
    kItemSurveyName = 1,
    kItemBoringName = 5,
    kItemStartYear = 6,
    kItemStartMonth = 7,
    kItemElevation = 13,
    kItemEra = 34,
    kItemCompany = 39,
};

inline constexpr int kJarRowCount = 120;
inline constexpr int kJarFieldCount = 6;

// The rows of the jar labels: row n is printed on jar label n; fields 1
// sampling date, 2 sampling depth, 3 soil name, 4 N value, 5 depth range of
// the layer, 6 thickness. Packed from row 1 up to the last row holding any
// field; rows in between may be empty.
struct JarLabelRows {
    std::array<std::array<std::string, kJarFieldCount + 1>, kJarRowCount + 1> Rows{};
    void Clear();
    // The last row holding a non-empty field (0 when none).
    int LastFilledRow() const;
};

enum JarField : int {
    kJarDate = 1,
    kJarSamplingDepth = 2,
    kJarSoilName = 3,
    kJarNValue = 4,
    kJarLayerRange = 5,
    kJarThickness = 6,
};

inline constexpr int kBoxBoringCount = 30;

struct LabelTexts {
    std::string SurveyName;  // lines joined by CR LF
    std::string BoringName;
    std::string DateText;
    int Count = 0;
};

// Everything the label program holds of one log.
struct LabelDocument {
    LabelLogTables Log;
    JarLabelRows JarRows;
    LabelTexts Jar;                                       // count starts at 0
    std::array<std::string, kBoxBoringCount + 1> BoxBorings;  // entries 1..30
    LabelTexts Box{std::string(), std::string(), std::string(), 2};

    LabelDocument() = default;
    // File New and every load: the log, the jar rows and texts (count 0) and
    // the box list and texts (count 2) emptied.
    void Clear();
    // The label texts from the title items, as each view update sets them:
    // survey and boring names, jar date "<era><year>年<month>月", box date
    // "<year>年<month>月". Counts, jar rows and box list stay.
    void RefreshLabelTexts();
};

// Loads `path` into `document`: on success the document is cleared and filled
// and the company name becomes title item 39 (also when empty). On failure
// nothing changes and one message was shown, in the label program's words: a
// file that cannot be read 32790 with its path, any other refusal 32792.
// Warnings of the load path are shown as their text.
bool LoadLabelLog(const std::filesystem::path& path, LabelDocument& document,
                  LabelSettings& settings, MessageSink& sink);
