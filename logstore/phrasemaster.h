#pragma once
// Phrase masters: the short standard texts that fill the drop-down lists of the
// data and heading dialogs, one small file per category in the data folder's
// Mst folder (Mst/<stem>.mst). One phrase a line, CP932, lines ended by CR LF;
// a line is field 1 (the phrase), a comma and field 2, which only the
// categories 10 (persons) and 26 (engineering classification) use. Order of
// lines = order in the lists; no header, no count, no end marker.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class MessageSink;

struct PhraseCategory {
    int number;             // 1..26, the order of the editor's radio buttons
    int radioId;            // the editor's radio button
    std::string_view stem;  // file name without ".mst"
    int fieldCount;         // 2 for the categories whose field 2 is used
};

inline constexpr std::array<PhraseCategory, 26> kPhraseCategories = {{
    {1, 1071, "Col", 1},  {2, 1072, "Sj1", 1},  {3, 1073, "Sj2", 1},  {4, 1074, "Sj3", 1},
    {5, 1078, "Sj4", 1},  {6, 1079, "Sj5", 1},  {7, 1083, "Sj6", 1},  {8, 1129, "Hsd", 1},
    {9, 1128, "Hyk", 1},  {10, 1084, "Man", 2}, {11, 1121, "Hat", 1}, {12, 1099, "Sks", 1},
    {13, 1100, "Kij", 1}, {14, 1200, "Kjn", 1}, {15, 1107, "Scs", 1}, {16, 1148, "Sry", 1},
    {17, 1108, "Stb", 1}, {18, 1109, "Skw", 1}, {19, 1110, "Gen", 1}, {20, 1111, "Ge2", 1},
    {21, 1197, "Sit", 1}, {22, 1112, "Jid", 1}, {23, 1114, "Jso", 1}, {24, 1198, "Kei", 1},
    {25, 1122, "Kjr", 1}, {26, 1150, "Zbn", 2},
}};

// The editor keeps at most this many phrases of a master.
inline constexpr int kMaxPhrases = 250;

// One line of a master split into its two fields.
struct PhraseLine {
    std::string phrase;  // field 1
    std::string second;  // field 2 (number or symbol), empty when absent
};

// Reads the master at `path`: whole lines of any length (a last line without a
// line end is read whole), each split with GetCsvField, at most `maxLines`
// lines (0: all). An empty line gives an empty phrase. When the file cannot
// be read: message 32790 with the path (unless `sink` is null) and false,
// with `lines` empty.
bool ReadPhraseMaster(const std::filesystem::path& path, std::vector<PhraseLine>& lines,
                      MessageSink* sink, int maxLines = 0);

// The entries a dialog's list takes from a master: field `field` (1 or 2) of
// every line. A missing master gives no entries and, unless `sink` is null,
// message 32790 with the path.
std::vector<std::string> PhraseListEntries(const std::filesystem::path& path, int field,
                                           MessageSink* sink);

// The whole file of a master: each line field 1, a comma and field 2, CR LF;
// a field holding a comma is put in double quotes.
std::string PhraseMasterText(const std::vector<PhraseLine>& lines);
