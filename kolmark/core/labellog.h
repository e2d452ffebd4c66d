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
#include <string_view>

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
    // survey and boring names and, on jar and box labels alike, the start
    // date (LabelDateText). Counts, jar rows and box list stay.
    void RefreshLabelTexts();
};

// Format codes of a log's first line as the label program names them: 510
// the current log, 500, 501, 600 and 700 the older kinds, 0 not a log the
// labels read. The readable range is 400 to 799.
enum LabelLogCode : int {
    kLabelLogUnknown = 0,
    kLabelLogSoil = 500,     // *.jdw
    kLabelLogRock = 501,     // *.gdw
    kLabelLogCurrent = 510,  // *.kvw
    kLabelLogHarbour = 600,  // *.hdw
    kLabelLogSlide = 700,    // *.bdw
};

// The code of a first line given without its line end: only a line of 4 to
// 31 bytes is looked at, and the five keys of the suite's own log kinds are
// searched anywhere in it. Exchange XML, foreign text logs and style files
// give 0.
int ClassifyLabelFirstLine(std::string_view line);
// Whether the labels read a file of that code (400 to 799).
bool IsLabelReadableCode(int code);
// The code of a file from its bytes (its first line without CR LF or LF).
int ClassifyLabelFile(std::string_view bytes);

// The start date as labels print it: era, year and "nen" when the year is
// given, month and "gatsu" when the month is given. A year without its era
// would be ambiguous, so both label kinds carry the era; a log without a date
// prints nothing rather than the bare units.
std::string LabelDateText(std::string_view era, std::string_view year, std::string_view month);

// Loads `path` into `document`: on success the document is cleared and filled
// and the company name becomes title item 39 (also when empty). Only a file
// whose first line ClassifyLabelFirstLine reads goes on to the one load path.
// On failure nothing changes and one message was shown, in the label
// program's words: a file that cannot be read 32790 with its path, any other
// refusal 32792.
// Warnings of the load path are shown as their text.
bool LoadLabelLog(const std::filesystem::path& path, LabelDocument& document,
                  LabelSettings& settings, MessageSink& sink);
