#include "logstore/exchangeimport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "logstore/exchangecodes.h"
#include "logstore/exchangeelements.h"
#include "logstore/layernames.h"
#include "logstore/logfilesections.h"  // ValuesHeld
#include "logstore/logtables.h"
#include "logstore/recorddepths.h"

namespace {

const char* const kRootName = "ボーリング情報";
const char* const kRockClassName = "岩級区分";
const char* const kLoadTestName = "孔内載荷試験";
const char* const kLayerNameSeparator = "・";
const char* const kNoteBreak = "\\n";

constexpr int kSlotCount = 16;  // slots 0..10 are used by the row groups
static_assert(kSlotCount <= 32, "a record marks its written slots in 32 bits");
constexpr int kJudgePairCount = 16;

bool IsNumeric(std::string_view text) { return IsNumericStart(text) == 1; }

void SetBits(std::string& field, int bits) { field = FormatInt(AtoI(field) | bits); }

int CountCommas(std::string_view text) {
    int n = 0;
    for (char c : text) n += c == ',';
    return n;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Two searches for a byte (find_first_of searches the set once per character).
bool HasLineBreak(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

// An element's text without its trailing white space, and without its
// leading white space when that holds a line break (the value then starts on
// a line of its own).
std::string_view TrimmedValue(std::string_view raw) {
    size_t end = raw.size();
    while (end > 0 && IsBlank(raw[end - 1])) --end;
    raw = raw.substr(0, end);
    size_t lead = 0;
    while (lead < raw.size() && IsBlank(raw[lead])) ++lead;
    if (HasLineBreak(raw.substr(0, lead))) raw.remove_prefix(lead);
    return raw;
}

// The value of an element as a one-line file would give it: the trimmed
// text, in which every line break, with the indentation around it, becomes
// `lineBreak`.
std::string LayoutValue(std::string_view raw, std::string_view lineBreak) {
    raw = TrimmedValue(raw);
    if (!HasLineBreak(raw)) return std::string(raw);
    std::string out;
    size_t i = 0;
    while (i < raw.size()) {
        if (!IsBlank(raw[i])) {
            out.push_back(raw[i++]);
            continue;
        }
        size_t j = i;
        bool hasBreak = false;
        while (j < raw.size() && IsBlank(raw[j])) {
            hasBreak = hasBreak || raw[j] == '\r' || raw[j] == '\n';
            ++j;
        }
        if (hasBreak) {
            out.append(lineBreak);
        } else {
            out.append(raw.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

// LayoutValue of a value that holds no line break once trimmed: a view of
// `raw`; a view without data (nullptr) when the value has a line break.
std::string_view OneLineValue(std::string_view raw) {
    raw = TrimmedValue(raw);
    if (HasLineBreak(raw)) return std::string_view();
    return raw.empty() ? std::string_view("", 0) : raw;
}

// ---------------------------------------------------------------------------
// The element table, prepared for the importer: every name becomes a number,
// and each group a list of (name, code) pairs from its first position up to
// and including its end entry.

struct Entry {
    int name;
    int code;
};

// The numbers of an element name: of the name itself and of its closing tag
// ("/" + name); -1 where the table has no such name.
struct NameInfo {
    int open = -1;
    int close = -1;
};

// Every element of a file is looked up by its name: an open-addressed table
// over the names of the element table, built once, read without locks.
class NameTable {
public:
    void Build(const std::vector<std::pair<std::string, NameInfo>>& names) {
        for (const auto& [name, info] : names) {
            if (!Find(name)) Insert(name, info);  // the first of two spellings stands
        }
    }
    // Adds a name that the table does not hold yet (never an empty one).
    void Insert(std::string_view name, NameInfo info) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(Slot{Hash(name), static_cast<uint32_t>(text_.size()),
                   static_cast<uint32_t>(name.size()), info});
        text_ += name;
        ++count_;
    }
    void Clear() {
        slots_.clear();
        text_.clear();
        mask_ = 0;
        count_ = 0;
    }
    size_t Count() const { return count_; }
    const NameInfo* Find(std::string_view name) const {
        if (slots_.empty() || name.empty()) return nullptr;
        const uint64_t hash = Hash(name);
        for (size_t at = static_cast<size_t>(hash) & mask_; slots_[at].length > 0;
             at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.hash == hash && slot.length == name.size() &&
                SameBytes(text_.data() + slot.offset, name)) {
                return &slot.info;
            }
        }
        return nullptr;
    }

private:
    struct Slot;
    // Names are short: eight bytes at a time, without a call; the last eight
    // bytes of a name of eight or more are compared at once, overlapping
    // those before them, instead of byte by byte.
    static bool SameBytes(const char* known, std::string_view name) {
        const size_t n = name.size();
        auto same8 = [&](size_t at) {
            uint64_t a;
            uint64_t b;
            std::memcpy(&a, known + at, 8);
            std::memcpy(&b, name.data() + at, 8);
            return a == b;
        };
        if (n < 8) {
            for (size_t i = 0; i < n; ++i) {
                if (known[i] != name[i]) return false;
            }
            return true;
        }
        for (size_t i = 0; i + 8 < n; i += 8) {
            if (!same8(i)) return false;
        }
        return same8(n - 8);
    }
    void Place(const Slot& slot) {
        size_t at = static_cast<size_t>(slot.hash) & mask_;
        while (slots_[at].length > 0) at = (at + 1) & mask_;
        slots_[at] = slot;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.length > 0) Place(slot);
        }
    }
    // Small and without pointers, so that a probe stays in few cache lines;
    // the names themselves lie one after another in text_.
    struct Slot {
        uint64_t hash = 0;
        uint32_t offset = 0;
        uint32_t length = 0;  // 0: the slot is free (no name is empty)
        NameInfo info;
    };
    // Most names of the table differ in their length, their first or their last
    // eight bytes; the comparison of the whole name settles the rest.
    static uint64_t Hash(std::string_view s) {
        uint64_t first = 0;
        uint64_t last = 0;
        if (s.size() >= 8) {
            std::memcpy(&first, s.data(), 8);
            std::memcpy(&last, s.data() + s.size() - 8, 8);
        } else {
            std::memcpy(&first, s.data(), s.size());
        }
        uint64_t h = (first ^ static_cast<uint64_t>(s.size()) * 0x9E3779B97F4A7C15ull) *
                     0xFF51AFD7ED558CCDull;
        h ^= (h >> 32) ^ last;
        h *= 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 33);
    }
    std::vector<Slot> slots_;
    std::string text_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

enum class DetectKind { Group, PenetrationTest, WaterLevel, JudgeTable, ClassData };

struct Detection {
    DetectKind kind = DetectKind::Group;
    int groupId = 0;
    int rowLimit = 0;
    int slotCount = 0;
    int classIndex = 0;
};

// The opening elements that start a group, in the order in which they are
// looked for, with the group each starts, its bound of records and the row
// buffer slots its opening empties. A penetration test and a water level find
// their group by the file's version. A judgement table and a class's data
// stand for one element a property class: the class's name followed by the
// row's name, the group the class's. The load tests are found by their
// opening tag like every other group, so that their closing tag ends the
// record instead of starting the group again.
struct DetectionRow {
    const char* name;
    DetectKind kind;
    int groupId;
    int rowLimit;
    int slotCount;
};

const DetectionRow kDetectionRows[] = {
    {"工学的地質区分名現場土質名", DetectKind::Group, 1001, 200, 12},
    {"岩石土区分", DetectKind::Group, 1002, 200, 12},
    {"土質岩種区分", DetectKind::Group, 1003, 200, 12},
    {"地質区分", DetectKind::Group, 1004, 200, 12},
    {"色調", DetectKind::Group, 1005, 200, 10},
    {"観察記事", DetectKind::Group, 1006, 200, 10},
    {"観察記事枠線", DetectKind::Group, 1007, 200, 4},
    {"標準貫入試験", DetectKind::PenetrationTest, 0, 200, 12},
    {"標準貫入試験詳細データ", DetectKind::Group, 0, 1, 1},
    {"相対密度稠度", DetectKind::Group, 1012, 200, 10},
    {"ルジオン試験", DetectKind::Group, 1010, 30, 12},
    {"ルジオン試験詳細データ", DetectKind::Group, 1011, 40, 4},
    {"判定表", DetectKind::JudgeTable, 0, 200, 10},
    {"", DetectKind::ClassData, 0, 200, 10},
    {"破砕度判定表_判定", DetectKind::Group, 1051, 40, 10},
    {"破砕度", DetectKind::Group, 1052, 40, 10},
    {"試料採取", DetectKind::Group, 1013, 200, 10},
    {"採取試料", DetectKind::Group, 1013, 200, 10},  // version 1.10
    {"地盤材料の工学的分類", DetectKind::Group, 1014, 25, 10},
    {"地質時代", DetectKind::Group, 1021, 30, 4},
    {"地層岩体区分", DetectKind::Group, 1022, 30, 4},
    {"孔内載荷試験", DetectKind::Group, 1015, 100, 10},
    {"孔内水平載荷試験", DetectKind::Group, 1016, 100, 10},
    {"透水試験", DetectKind::Group, 1017, 1, 10},
    {"P波試験", DetectKind::Group, 1018, 1, 10},
    {"S波試験", DetectKind::Group, 1019, 1, 10},
    {"その他原位置試験", DetectKind::Group, 1020, 100, 10},
    {"孔内水位", DetectKind::WaterLevel, 0, 50, 10},
    {"削孔工程", DetectKind::Group, 1025, 160, 6},
    {"掘削工程", DetectKind::Group, 1026, 160, 10},
    {"断層破砕帯区分", DetectKind::Group, 1027, 40, 4},
    {"孔径孔壁保護", DetectKind::Group, 1028, 100, 10},
    {"コアチューブビット", DetectKind::Group, 1029, 100, 10},
    {"削孔速度", DetectKind::Group, 1030, 160, 4},
    {"掘進速度", DetectKind::Group, 1031, 160, 4},
    {"給圧条件", DetectKind::Group, 1032, 160, 4},
    {"回転数", DetectKind::Group, 1033, 160, 4},
    {"送水条件", DetectKind::Group, 1034, 160, 6},
    {"コア採取率", DetectKind::Group, 1035, 200, 4},
    {"最大コア長", DetectKind::Group, 1036, 200, 4},
    {"RQD", DetectKind::Group, 1037, 200, 4},
    {"コア質量", DetectKind::Group, 1038, 100, 4},
    {"保孔管", DetectKind::Group, 1053, 30, 6},
    {"計測機器", DetectKind::Group, 1054, 20, 6},
    {"トレーサーによる地下水流動層検層", DetectKind::Group, 1055, 1, 10},
    {"トレーサーによる地下水流動層検層詳細データ", DetectKind::Group, 1056, 30, 10},
    {"トレーサーによる地下水流動層検層判定結果", DetectKind::Group, 1057, 40, 10},
    {"備考", DetectKind::Group, 1058, 20, 6},
    {"X", DetectKind::Group, 99, 1, 10},
};

class Grammar {
public:
    static const Grammar& Get() {
        static const Grammar grammar;
        return grammar;
    }

    int Find(const std::string& name) const {
        const auto it = ids_.find(name);
        return it == ids_.end() ? -1 : it->second;
    }
    // The numbers of a name of the table given in UTF-8, as files give it;
    // nullptr for any other name.
    const NameInfo* InfoOfUtf8(std::string_view utf8) const { return utf8Names_.Find(utf8); }
    const Detection* DetectionOf(int name) const {
        if (name < 0 || name >= static_cast<int>(detectionOf_.size())) return nullptr;
        const int at = detectionOf_[static_cast<size_t>(name)];
        return at < 0 ? nullptr : &detections_[static_cast<size_t>(at)];
    }
    // The code of the first entry of the title group with this name (entries
    // of code 0 do not count); 0 for a name the group lacks.
    int HeaderCode(int name) const {
        if (name < 0 || name >= static_cast<int>(headerCodes_.size())) return 0;
        return headerCodes_[static_cast<size_t>(name)];
    }
    const std::vector<Entry>* Group(int groupId) const {
        if (groupId < kFirstGroup || groupId >= kFirstGroup + kGroupSpan) return nullptr;
        return groupOf_[static_cast<size_t>(groupId - kFirstGroup)];
    }
    const std::vector<Entry>& JudgeEntries(int classIndex) const { return judge_[classIndex]; }
    const std::vector<Entry>& DataEntries(int classIndex) const { return data_[classIndex]; }
    int ClassGroupId(int classIndex) const { return classIds_[classIndex]; }
    int RootName() const { return root_; }

private:
    Grammar() {
        const auto& table = XmlElementTable();
        root_ = Intern(kRootName);
        for (int i = 1; i <= kXmlPropertyClassCount; ++i) {
            classNames_[i] = table[i].text;
            classIds_[i] = table[i].code;
        }
        static const int kGroups[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008,
                                      1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1020,
                                      1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029,
                                      1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038,
                                      1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058};
        for (int id : kGroups) groups_[id] = Entries(XmlGroupBase(id), "", 0, "");
        for (int i = 1; i <= kXmlPropertyClassCount; ++i) {
            if (i == 6) {
                judge_[i] = Entries(XmlGroupBase(kXmlRockJudgeTableGroup), kRockClassName, 1, "-");
            } else {
                judge_[i] = Entries(XmlGroupBase(kXmlJudgeTableGroup), classNames_[i], 1, "-");
            }
            data_[i] = Entries(XmlGroupBase(kXmlClassDataGroup), classNames_[i], 2, "_");
        }
        BuildDetections();
        // Every name round-trips between CP932 and UTF-8, so a file's name
        // is known without converting it.
        std::vector<std::pair<std::string, NameInfo>> utf8Names;
        for (const auto& [name, id] : ids_) {
            utf8Names.emplace_back(Cp932ToUtf8(name), NameInfo{id, Find("/" + name)});
        }
        utf8Names_.Build(utf8Names);
        detectionOf_.assign(ids_.size(), -1);
        for (const auto& [name, d] : detectionByName_) {
            detectionOf_[static_cast<size_t>(name)] = static_cast<int>(detections_.size());
            detections_.push_back(d);
        }
        headerCodes_.assign(ids_.size(), 0);
        for (const Entry& e : groups_[1000]) {
            if (e.code == 0) continue;
            if (e.code == -9) break;
            int& code = headerCodes_[static_cast<size_t>(e.name)];
            if (code == 0) code = e.code;
        }
        groupOf_.fill(nullptr);
        for (const auto& [id, entries] : groups_) {
            if (id >= kFirstGroup && id < kFirstGroup + kGroupSpan) {
                groupOf_[static_cast<size_t>(id - kFirstGroup)] = &entries;
            }
        }
    }

    static constexpr int kFirstGroup = 1000;
    static constexpr int kGroupSpan = 59;  // groups 1000..1058

    int Intern(const std::string& name) {
        const auto [it, added] = ids_.emplace(name, static_cast<int>(ids_.size()));
        return it->second;
    }

    std::vector<Entry> Entries(int base, const std::string& className, int named,
                               const char* filler) {
        const auto& table = XmlElementTable();
        std::vector<Entry> out;
        for (size_t i = static_cast<size_t>(base) + 1; i < table.size(); ++i) {
            std::string text = table[i].text;
            if (!className.empty()) text = FillXmlTemplate(text, className, named, filler);
            out.push_back({Intern(XmlElementName(text)), table[i].code});
            if (table[i].code == -9) break;
        }
        return out;
    }

    void Add(const std::string& name, Detection d) { detectionByName_[Intern(name)] = d; }

    void BuildDetections() {
        for (const DetectionRow& row : kDetectionRows) {
            if (row.kind != DetectKind::JudgeTable && row.kind != DetectKind::ClassData) {
                Add(row.name, {row.kind, row.groupId, row.rowLimit, row.slotCount, 0});
                continue;
            }
            for (int i = 1; i <= kXmlPropertyClassCount; ++i) {
                Add(classNames_[i] + row.name,
                    {row.kind, classIds_[i], row.rowLimit, row.slotCount, i});
            }
        }
    }

    std::unordered_map<std::string, int> ids_;
    NameTable utf8Names_;
    std::map<int, Detection> detectionByName_;
    std::vector<int> detectionOf_;  // by name: index into detections_, or -1
    std::vector<Detection> detections_;
    std::vector<int> headerCodes_;  // by name
    std::map<int, std::vector<Entry>> groups_;
    std::array<const std::vector<Entry>*, kGroupSpan> groupOf_{};
    std::array<std::vector<Entry>, kXmlPropertyClassCount + 1> judge_;
    std::array<std::vector<Entry>, kXmlPropertyClassCount + 1> data_;
    std::array<std::string, kXmlPropertyClassCount + 1> classNames_;
    std::array<int, kXmlPropertyClassCount + 1> classIds_{};
    int root_ = -1;
};

// ---------------------------------------------------------------------------
// How a closed record becomes a row: which row of its table, and where each
// field of the row comes from.

enum class RowPlace {
    Append,  // after the rows in use
    Merge,   // the row of the record's depth, else the first row without a depth
};

struct FieldSource {
    enum class From {
        End,        // the fields before it are all
        Slot,       // the record's slot
        MovedSlot,  // the slot moved: a long name that the record does not read again
        Text,       // a fixed text
        Empty,      // the empty text
        Converted,  // the slot through a code conversion
        Date,       // the record's date as month and day (RecordDate)
        Flag,       // `bit` set in the flags the field holds
    };
    From from = From::End;
    int field = 0;
    int slot = 0;
    int bit = 0;
    const char* text = nullptr;
    std::string (*convert)(std::string) = nullptr;
};

constexpr FieldSource FromSlot(int field, int slot) {
    return {.from = FieldSource::From::Slot, .field = field, .slot = slot};
}
constexpr FieldSource MovedSlot(int field, int slot) {
    return {.from = FieldSource::From::MovedSlot, .field = field, .slot = slot};
}
constexpr FieldSource FixedText(int field, const char* text) {
    return {.from = FieldSource::From::Text, .field = field, .text = text};
}
constexpr FieldSource EmptyText(int field) {
    return {.from = FieldSource::From::Empty, .field = field};
}
constexpr FieldSource ConvertedSlot(int field, int slot, std::string (*convert)(std::string)) {
    return {.from = FieldSource::From::Converted, .field = field, .slot = slot, .convert = convert};
}
constexpr FieldSource RecordDateOf(int field) {
    return {.from = FieldSource::From::Date, .field = field};
}
constexpr FieldSource FlagBit(int field, int bit) {
    return {.from = FieldSource::From::Flag, .field = field, .bit = bit};
}

// An observation's note in which every line break written as a backslash and
// "n" becomes CR LF.
std::string NoteText(std::string note) {
    // Most notes hold no written line break: without its first byte there is
    // none to replace.
    if (note.find(kNoteBreak[0]) == std::string::npos) return note;
    return ReplaceAll(note, kNoteBreak, "\r\n");
}

// A water level as the log keeps it: its depth below the ground, negated.
std::string WaterLevelText(std::string depth) { return StrPrintf("%+.2f", -AtoF(depth)); }

class Importer {
public:
    Importer(int fileKind, LogTables& tables, const GeoNameDictionary* dictionary)
        : g_(Grammar::Get()), kind_(fileKind), t_(tables), dictionary_(dictionary) {
        used_.reserve(64);
        depths_.reserve(16);
    }

    bool Piece(const XmlPiece& piece);

    int unmappable = 0;  // characters that became "〓"
    // The records that a table, and the values that a list, could not take.
    LeftOutRows leftOut;
    bool missingJudgement = false;

private:
    NameInfo Lookup(std::string_view utf8);

    // The value of a leaf as the log keeps it, written over `out`: written
    // over a string kept from value to value, it needs no memory of its own.
    void Value(const XmlPiece& piece, bool note, std::string& out);
    void StartDocument();
    void Detect(const Detection& d);
    void Header(int name, const XmlPiece& piece);
    void Search(const std::vector<Entry>& entries, int name, const XmlPiece& piece);
    void OpenRecord();
    void CloseRecord();
    void WriteRecord();
    // What the fields of a group's row do not say: the layer patterns, the
    // penetrations, flags made from several fields, the daily water level.
    using RowFinish = void (Importer::*)(RecordTable& table, int row);
    struct RecordRule {
        int firstGroup;  // the groups firstGroup..lastGroup write their records so
        int lastGroup;
        RecordTable LogTables::*table;
        RowPlace place;
        FieldSource fields[10];  // written in order, up to the first End
        int rowLimit = 0;        // 0: the bound of the group
        RowFinish finish = nullptr;
        int numericSlot = 0;  // when given, written only when this slot is a number
        int filledSlot = 0;   // when given, written only when this slot is not empty
    };
    static const RecordRule kRecordRules[];
    void WriteRow(const RecordRule& rule);
    void LayerPatterns(RecordTable& a, int row);
    void Penetrations(RecordTable& c, int row);
    void CountLoadTestRow(RecordTable& gt, int row);
    void DailyWaterLevel(RecordTable& w, int row);
    void WaterLevelKind(RecordTable& w, int row);
    void HoleWallFlags(RecordTable& h, int row);
    void CoreTubeBit(RecordTable& h, int row);
    void DrillingWaterFlags(RecordTable& j, int row);
    void JudgedFractureDegree(RecordTable& v, int row);
    void WriteJudgePair();
    void WriteClassData();
    std::string TranslateByJudgement(const std::string& code) const;

    int AppendRow(RecordTable& table, int limit);
    int MergeRow(RecordTable& table, int limit, const std::string& depth, bool* free = nullptr);
    int& Used(RecordTable& table);
    struct DepthCell {
        bool read = false;
        std::string text;  // the text the numbers were read from
        int numeric = 0;   // IsNumericStart
        double value = 0;  // AtoF
    };
    struct DepthColumn {
        const RecordTable* table;
        int field;
        std::vector<DepthCell> rows;
    };
    // The numbers of a depth cell that a merge or search has read, kept with
    // the text they were read from: merges scan the same rows again and again.
    DepthColumn& DepthsOf(RecordTable& table, int field);
    const DepthCell& DepthOf(DepthColumn& column, int row, const std::string& cell);
    const std::string& Pattern(const std::string& name);
    const std::string& S(int n) const { return slots_[n]; }
    std::string RecordDate() const;

    const Grammar& g_;
    const int kind_;
    LogTables& t_;
    const GeoNameDictionary* dictionary_;
    // Rows used per table; room for every table of a log is kept from the
    // start, so a reference from Used() stays valid.
    std::vector<std::pair<const RecordTable*, int>> used_;
    std::vector<NameInfo> opened_;                           // the elements open, outermost first
    std::unordered_map<std::string, std::string> patterns_;  // name: stored pattern
    std::vector<DepthColumn> depths_;
    // The depths of merged rows that their full tables left out: a depth is
    // one row left out, however many records (the classes of a property
    // row) came for it.
    std::vector<std::pair<const RecordTable*, double>> depthsLeftOut_;

    bool inDocument_ = false;
    int groupId_ = 0;
    int rowCount_ = 0;
    int rowLimit_ = 0;
    int lastIndex_ = 0;
    int valueCount_ = 0;
    bool classData_ = false;  // the class group's line belongs to the data
    std::array<std::string, kSlotCount> slots_;
    std::string value_;   // the value read last, kept for its room
    std::string layout_;  // a value of several lines laid out, kept for its room
    uint32_t filled_ = 0;  // bit n: slots_[n] was written since the last clear
    std::array<std::pair<std::string, std::string>, kJudgePairCount + 1> judgePairs_;
    int judgeClass_ = -1;
    int dataClass_ = -1;
    int missingJudgeCount_ = 0;
    int loadTestRows_ = 0;
};

NameInfo Importer::Lookup(std::string_view utf8) {
    if (const NameInfo* known = g_.InfoOfUtf8(utf8)) return *known;
    // A name the table lacks in UTF-8 may still be one of its names in
    // another spelling of the same CP932 characters. What such a name comes
    // to depends on the element table alone, so it is kept for the files
    // this thread reads next: real files share a few dozen names that the
    // table lacks. A file that brings a flood of names starts the list afresh.
    constexpr size_t kMostNamesKept = 4096;
    thread_local NameTable met;
    if (const NameInfo* seen = met.Find(utf8)) return *seen;
    int replaced = 0;
    const std::string name = Utf8ToCp932(utf8, &replaced);
    NameInfo info;
    info.open = g_.Find(name);
    info.close = g_.Find("/" + name);
    if (!utf8.empty()) {
        if (met.Count() >= kMostNamesKept) met.Clear();
        met.Insert(utf8, info);
    }
    return info;
}

void Importer::Value(const XmlPiece& piece, bool note, std::string& out) {
    if (piece.kind != XmlPiece::Leaf || piece.text.empty()) {
        out.clear();
        return;
    }
    // Most values are one line: they are converted from the text as it
    // stands, without a copy laid out first.
    const std::string_view oneLine = OneLineValue(piece.text);
    int replaced = 0;
    if (oneLine.data()) {
        if (IsAscii(oneLine)) {
            out.assign(oneLine);
            return;
        }
        Utf8ToCp932Into(oneLine, out, &replaced);
    } else {
        layout_ = LayoutValue(piece.text, note ? "\r\n" : " ");
        if (IsAscii(layout_)) {
            out.assign(layout_);
            return;
        }
        Utf8ToCp932Into(layout_, out, &replaced);
    }
    unmappable += replaced;
}

bool Importer::Piece(const XmlPiece& piece) {
    // A closing tag closes the element opened last (the parser refuses any
    // other), whose name was looked up at its opening.
    NameInfo name;
    if (piece.kind == XmlPiece::Close && !opened_.empty()) {
        name = opened_.back();
        opened_.pop_back();
    } else {
        name = Lookup(piece.name);
        if (piece.kind == XmlPiece::Open) opened_.push_back(name);
    }
    const bool isRoot = name.open == g_.RootName() && name.open >= 0;
    if (isRoot && piece.kind != XmlPiece::Open) {
        // The end of the document.
        inDocument_ = false;
        groupId_ = 0;
        if (missingJudgeCount_ >= 500) missingJudgement = true;
        return true;
    }
    if (isRoot) {
        StartDocument();
        return true;
    }
    if (!inDocument_) return true;
    if (piece.kind != XmlPiece::Close) {
        if (const Detection* d = g_.DetectionOf(name.open)) Detect(*d);
    }
    const int id = piece.kind == XmlPiece::Close ? name.close : name.open;
    switch (groupId_) {
        case 0:
        case 99:
        case 1017:
        case 1018:
        case 1019:
            return true;
        case 1000:
            Header(id, piece);
            return true;
        case 1040:
        case 1042:
        case 1044:
        case 1046:
        case 1048:
        case 1050:
            if (judgeClass_ < 1 || judgeClass_ > kXmlPropertyClassCount) return true;
            classData_ = dataClass_ == judgeClass_;
            Search(classData_ ? g_.DataEntries(dataClass_) : g_.JudgeEntries(judgeClass_), id,
                   piece);
            return true;
        default:
            if (const std::vector<Entry>* entries = g_.Group(groupId_)) Search(*entries, id, piece);
            return true;
    }
}

void Importer::StartDocument() {
    inDocument_ = true;
    groupId_ = 1000;
    lastIndex_ = rowCount_ = loadTestRows_ = missingJudgeCount_ = 0;
    judgeClass_ = dataClass_ = -1;
}

void Importer::Detect(const Detection& d) {
    const int previous = groupId_;
    switch (d.kind) {
        case DetectKind::JudgeTable:
            if (groupId_ != d.groupId) {
                groupId_ = d.groupId;
                rowCount_ = 0;
                rowLimit_ = d.rowLimit;
                judgeClass_ = d.classIndex;
                judgePairs_ = {};
            }
            break;
        case DetectKind::ClassData:
            if (d.classIndex != judgeClass_) {
                missingJudgeCount_ += d.classIndex == 6 ? 501 : 1;
                judgeClass_ = d.classIndex;
                judgePairs_ = {};
            }
            // The data of a class always belongs to its class's group, also
            // when another group came between it and its judgement table.
            groupId_ = d.groupId;
            if (d.classIndex != dataClass_) {
                rowCount_ = 0;
                dataClass_ = d.classIndex;
                rowLimit_ = d.rowLimit;
            }
            break;
        default: {
            int id = d.groupId;
            if (d.kind == DetectKind::PenetrationTest) id = kind_ == 204 ? 1008 : 1009;
            if (d.kind == DetectKind::WaterLevel) {
                id = kind_ == 110 || kind_ == 200 || kind_ == 203 ? 1024 : 1023;
            }
            if (groupId_ != id) {
                groupId_ = id;
                rowCount_ = id == 1020 ? loadTestRows_ : 0;
                rowLimit_ = d.rowLimit;
                if (id == 1051 || (id == 1052 && previous != 1051)) judgePairs_ = {};
            }
            break;
        }
    }
    lastIndex_ = 0;
    valueCount_ = 0;
}

void Importer::Header(int name, const XmlPiece& piece) {
    const int code = g_.HeaderCode(name);
    if (code <= 0 || code > 120) return;
    std::string& item = t_.TitleItems[code];
    Value(piece, false, item);
    if (code == 59) t_.TitleItems[27] = t_.TitleItems[27] + t_.TitleItems[58] + t_.TitleItems[59];
    if (code == 21) item = HammerDeviceText(item);
}

void Importer::Search(const std::vector<Entry>& entries, int name, const XmlPiece& piece) {
    const bool anyOrder = groupId_ == 1013 || groupId_ == 1055 || groupId_ == 1056;
    const int start = anyOrder ? 1 : lastIndex_ + 1;
    for (int pos = start; pos <= static_cast<int>(entries.size()); ++pos) {
        const Entry& e = entries[pos - 1];
        if (e.code == -9) {
            CloseRecord();
            return;
        }
        if (e.name != name) continue;
        if (!anyOrder) lastIndex_ = pos;
        // The group's own element opens a record, also where the table gives
        // it code 0: nothing of the record before may reach the next.
        if (pos == 1) OpenRecord();
        if (e.code <= 0) return;
        Value(piece, groupId_ == 1006 && e.code == 4, value_);
        if (value_.empty()) return;
        ++valueCount_;
        std::string& slot = slots_[e.code];
        filled_ |= 1u << e.code;
        if (groupId_ == 1013 && e.code == 6) {
            slot += value_;
        } else if ((groupId_ == 1055 && e.code == 1) || (groupId_ == 1056 && e.code == 2)) {
            const int values = CountCommas(value_) + 1;
            const ValueList list =
                groupId_ == 1055 ? ValueList::LoggingTimes : ValueList::LoggingReadings;
            if (CountCommas(slot) + values > ValuesHeld(list)) {
                leftOut.CountValues(list, values);
            } else {
                slot += value_;
                slot += ',';
            }
        } else {
            // A copy keeps the room of both strings for the next record.
            slot = value_;
        }
        return;
    }
}

void Importer::OpenRecord() {
    valueCount_ = 0;
    // Only the slots written since the last clear can hold anything.
    for (uint32_t left = filled_; left != 0; left &= left - 1) {
        slots_[static_cast<size_t>(std::countr_zero(left))].clear();
    }
    filled_ = 0;
}

// The date of a water level or drilling record: the whole date in slot 2,
// or, as version 1.10 writes it, year, month and day in slots 5 to 7, joined
// into the same text.
std::string Importer::RecordDate() const {
    if (!S(2).empty()) return S(2);
    std::string date;
    for (int n = 5; n <= 7; ++n) {
        if (S(n).empty()) continue;
        if (!date.empty()) date += '-';
        date += S(n);
    }
    return date;
}

void Importer::CloseRecord() {
    switch (groupId_) {
        case 1040:
        case 1042:
        case 1044:
        case 1046:
        case 1048:
        case 1050:
            if (classData_) {
                WriteClassData();
            } else {
                WriteJudgePair();
            }
            break;
        case 1051:
            WriteJudgePair();
            break;
        default:
            WriteRecord();
            break;
    }
    // Nothing of this record may reach the next one, nor a second write of
    // this one when its elements go on after an early close.
    lastIndex_ = 0;
    OpenRecord();
}

void Importer::WriteJudgePair() {
    if (valueCount_ < 1 || !IsNumeric(S(1)) || S(2).empty()) return;
    ++rowCount_;
    if (rowCount_ <= kJudgePairCount) judgePairs_[rowCount_] = {S(1), S(2)};
}

std::string Importer::TranslateByJudgement(const std::string& code) const {
    if (!IsNumeric(code)) return code;
    const int value = AtoI(code);
    for (int i = 1; i <= kJudgePairCount; ++i) {
        if (!IsNumeric(judgePairs_[i].first)) break;
        if (AtoI(judgePairs_[i].first) == value) return judgePairs_[i].second;
    }
    return code;
}

void Importer::WriteClassData() {
    if (valueCount_ < 1 || !IsNumeric(S(1))) return;
    static const int kField[] = {0, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7};
    const int k = kField[dataClass_];
    const int bit = 1 << k;
    const std::string value = TranslateByJudgement(S(2));
    RecordTable& p = t_.PropertyTable;
    bool fresh = false;
    const int row = MergeRow(p, 200, S(1), &fresh);
    if (row == 0) return;
    p.At(row, k) = value;
    if (fresh) {
        p.At(row, 9) = FormatInt(bit + 3);
    } else {
        SetBits(p.At(row, 9), bit);
    }
}

int& Importer::Used(RecordTable& table) {
    // A file fills a handful of tables: a short list is searched faster than
    // a hash table.
    for (auto& [known, used] : used_) {
        if (known == &table) return used;
    }
    return used_.emplace_back(&table, table.CountPresent()).second;
}

// Appending groups continue after the rows already in their table, so that a
// group that comes again later, or another group of the same table, never
// writes over them.
int Importer::AppendRow(RecordTable& table, int limit) {
    ++rowCount_;
    int& used = Used(table);
    const int row = used + 1;
    if (row > limit || row > table.RowBound()) {
        leftOut.Count(table, std::min(limit, table.RowBound()));
        return 0;
    }
    used = row;
    return row;
}

Importer::DepthColumn& Importer::DepthsOf(RecordTable& table, int field) {
    for (DepthColumn& column : depths_) {
        if (column.table == &table && column.field == field) return column;
    }
    // Its rows are made as the scans reach them: most tables use a few of
    // their rows.
    depths_.push_back({&table, field, {}});
    return depths_.back();
}

const Importer::DepthCell& Importer::DepthOf(DepthColumn& column, int row,
                                             const std::string& cell) {
    const size_t at = static_cast<size_t>(row);
    if (at >= column.rows.size()) column.rows.resize(at + 1);
    DepthCell& known = column.rows[at];
    if (!known.read || known.text != cell) {
        known.text = cell;
        known.numeric = IsNumericStart(cell);
        known.value = AtoF(cell);
        known.read = true;
    }
    return known;
}

int Importer::MergeRow(RecordTable& table, int limit, const std::string& depth, bool* free) {
    limit = std::min(limit, table.RowBound());
    const double wanted = AtoF(depth);
    DepthColumn& depths = DepthsOf(table, 1);
    for (int row = 1; row <= limit; ++row) {
        std::string& field = table.At(row, 1);
        const DepthCell& known = DepthOf(depths, row, field);
        if (known.numeric != 1) {
            if (free) *free = true;
            field = depth;
            int& used = Used(table);
            used = std::max(used, row);
            return row;
        }
        if (std::fabs(known.value - wanted) <= 0.001) return row;
    }
    for (const auto& [full, at] : depthsLeftOut_) {
        if (full == &table && std::fabs(at - wanted) <= 0.001) return 0;
    }
    depthsLeftOut_.emplace_back(&table, wanted);
    leftOut.Count(table, limit);
    return 0;
}

const std::string& Importer::Pattern(const std::string& name) {
    static const std::string kNone;
    if (!dictionary_ || name.empty()) return kNone;
    // A log names the same few soils again and again.
    auto [it, added] = patterns_.try_emplace(name);
    if (added) it->second = ComposeLayerName(*dictionary_, name, "", 1).Text();
    return it->second;
}

// One rule a group; the groups that need more than their fields say finish
// the row in a function of their own.
// clang-format off
const Importer::RecordRule Importer::kRecordRules[] = {
    {1001, 1002, &LogTables::LayerTable, RowPlace::Append,
     {FromSlot(1, 1), MovedSlot(2, 2), MovedSlot(8, 8), FixedText(7, "471"),
      FixedText(11, kLayerNameSeparator)},
     0, &Importer::LayerPatterns},
    {1003, 1004, &LogTables::LayerTable, RowPlace::Append,
     {FromSlot(1, 1), MovedSlot(2, 2), MovedSlot(3, 3), MovedSlot(8, 8), FixedText(7, "471"),
      FixedText(11, kLayerNameSeparator)},
     0, &Importer::LayerPatterns},
    {1005, 1005, &LogTables::LayerTable, RowPlace::Merge,
     {MovedSlot(4, 2), FlagBit(7, 32)}},
    {1006, 1006, &LogTables::ObservationTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), ConvertedSlot(4, 4, NoteText), FixedText(5, "0")}},
    {1008, 1009, &LogTables::NValueTable, RowPlace::Append,
     {FromSlot(1, 1), FixedText(6, "0")},
     0, &Importer::Penetrations},
    {1010, 1010, &LogTables::LugeonTable, RowPlace::Append,
     {FromSlot(0, 10), FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3), FromSlot(4, 4),
      FromSlot(5, 5), FromSlot(6, 6), FromSlot(7, 7), FromSlot(8, 8),
      ConvertedSlot(9, 9, LugeonValueMark)},
     0, nullptr, 10},
    {1012, 1012, &LogTables::RelDensityTable, RowPlace::Append,
     {FromSlot(1, 1), ConvertedSlot(2, 2, RelDensityClass),
      ConvertedSlot(3, 3, RelConsistencyClass)}},
    {1013, 1013, &LogTables::SampleTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3), ConvertedSlot(4, 4, SamplingMethodLetter),
      FromSlot(5, 6), EmptyText(6)}},
    {1014, 1014, &LogTables::EngClassTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2)},
     0, nullptr, 0, 2},
    {1015, 1016, &LogTables::InsituTestTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 1), FixedText(3, kLoadTestName), FromSlot(4, 3), EmptyText(5),
      EmptyText(6), EmptyText(7), FixedText(8, "7")},
     0, &Importer::CountLoadTestRow},
    {1020, 1020, &LogTables::InsituTestTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3), FromSlot(4, 4), EmptyText(5),
      EmptyText(6), EmptyText(7), FixedText(8, "7")},
     0, &Importer::CountLoadTestRow},
    {1021, 1021, &LogTables::GeoAgeTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3)}},
    {1022, 1022, &LogTables::RockBodyTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3)}},
    {1023, 1023, &LogTables::WaterLevelTable, RowPlace::Append,
     {ConvertedSlot(1, 1, WaterLevelText), RecordDateOf(2), FromSlot(3, 3), FixedText(4, "7")},
     0, &Importer::DailyWaterLevel},
    {1024, 1024, &LogTables::WaterLevelTable, RowPlace::Append,
     {ConvertedSlot(1, 1, WaterLevelText), RecordDateOf(2), FixedText(4, "7")},
     0, &Importer::WaterLevelKind},
    {1025, 1025, &LogTables::DrillingTable, RowPlace::Append,
     {FromSlot(1, 1), RecordDateOf(2), FixedText(10, "1")},
     160},
    {1026, 1026, &LogTables::DrillingTable, RowPlace::Append,
     {FromSlot(1, 1), RecordDateOf(2), FixedText(11, "1")},
     160},
    {1027, 1027, &LogTables::FractureBandTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), ConvertedSlot(3, 3, FaultZonePropertyText),
      FixedText(4, "48")}},
    {1028, 1028, &LogTables::HoleWallTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), ConvertedSlot(3, 3, HoleProtectionCode), FromSlot(4, 4)},
     100, &Importer::HoleWallFlags},
    {1029, 1029, &LogTables::HoleWallTable, RowPlace::Merge,
     {},
     0, &Importer::CoreTubeBit},
    {1030, 1031, &LogTables::DrillingTable, RowPlace::Merge,
     {FromSlot(3, 2), FlagBit(10, 2)}},
    {1032, 1032, &LogTables::DrillingTable, RowPlace::Merge,
     {FromSlot(4, 2), FlagBit(10, 4)}},
    {1033, 1033, &LogTables::DrillingTable, RowPlace::Merge,
     {FromSlot(5, 2), FlagBit(10, 8)}},
    {1034, 1034, &LogTables::DrillingTable, RowPlace::Merge,
     {FromSlot(6, 2), FromSlot(7, 3), FromSlot(8, 4), ConvertedSlot(9, 5, DrillingWaterCode)},
     0, &Importer::DrillingWaterFlags},
    {1035, 1035, &LogTables::CoreRecoveryTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FixedText(3, "2"), FixedText(4, "0")}},
    {1036, 1036, &LogTables::CoreRqdTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FixedText(4, "32")}},
    {1037, 1037, &LogTables::CoreRqdTable, RowPlace::Merge,
     {FromSlot(3, 2), FixedText(4, "32")},
     0, nullptr, 2},
    {1038, 1038, &LogTables::CoreMassTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2)}},
    {1052, 1052, &LogTables::FractureDegreeTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2)},
     0, &Importer::JudgedFractureDegree},
    {1053, 1053, &LogTables::CasingTable, RowPlace::Append,
     {FromSlot(1, 1), ConvertedSlot(2, 2, CasingKindText)}},
    {1054, 1054, &LogTables::InstrumentTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3)}},
    {1056, 1056, &LogTables::LoggingDataTable, RowPlace::Append,
     {FromSlot(1, 1), EmptyText(2), FromSlot(3, 2)}},
    {1057, 1057, &LogTables::LoggingResultTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FromSlot(3, 3)}},
    {1058, 1058, &LogTables::BlankColumnTable, RowPlace::Append,
     {FromSlot(1, 1), FromSlot(2, 2), FixedText(3, "1")}},
};
// clang-format on

void Importer::WriteRecord() {
    const int need =
        (groupId_ == 1025 || groupId_ == 1026 || (groupId_ >= 1030 && groupId_ <= 1034)) ? 2 : 1;
    if (valueCount_ < need) return;
    const bool observation = groupId_ == 1006;
    if (observation ? !(IsNumeric(S(1)) || IsNumeric(S(2))) : !IsNumeric(S(1))) return;

    switch (groupId_) {
        case 1007: {
            // The framed observation: the row of its depth is marked.
            RecordTable& k = t_.ObservationTable;
            const double wanted = AtoF(S(1));
            DepthColumn& depths = DepthsOf(k, 2);
            for (int r = 1; r <= 200; ++r) {
                const DepthCell& known = DepthOf(depths, r, k.At(r, 2));
                if (known.numeric != 1) return;
                if (std::fabs(known.value - wanted) <= 0.001) {
                    k.At(r, 5) = "1";
                    return;
                }
            }
            return;
        }
        case 1011: {
            // A Lugeon test's P-Q pair, added to the values of its test.
            if (!IsNumeric(S(3)) || !IsNumeric(S(2))) return;
            RecordTable& p = t_.LugeonTable;
            const int test = AtoI(S(3));
            for (int r = 1; r <= 30 && IsNumeric(p.At(r, 1)); ++r) {
                if (AtoI(p.At(r, 0)) != test) continue;
                std::string& values = p.At(r, 10);
                if (CountCommas(values) + 2 > ValuesHeld(ValueList::LugeonPq)) {
                    leftOut.CountValues(ValueList::LugeonPq, 2);
                } else {
                    values += S(1) + "," + S(2) + ",";
                }
                return;
            }
            return;
        }
        case 1055:
            if (rowCount_ == 0) t_.TitleItems[73] = S(1);
            rowCount_ = 1;
            return;
        default:
            break;
    }
    for (const RecordRule& rule : kRecordRules) {
        if (groupId_ >= rule.firstGroup && groupId_ <= rule.lastGroup) {
            WriteRow(rule);
            return;
        }
    }
}

void Importer::WriteRow(const RecordRule& rule) {
    if (rule.numericSlot > 0 && !IsNumeric(S(rule.numericSlot))) return;
    if (rule.filledSlot > 0 && S(rule.filledSlot).empty()) return;
    RecordTable& table = t_.*rule.table;
    const int limit = rule.rowLimit > 0 ? rule.rowLimit : rowLimit_;
    const int row =
        rule.place == RowPlace::Merge ? MergeRow(table, limit, S(1)) : AppendRow(table, limit);
    if (row == 0) return;
    using From = FieldSource::From;
    for (const FieldSource& source : rule.fields) {
        if (source.from == From::End) break;
        std::string& field = table.At(row, source.field);
        switch (source.from) {
            case From::Slot:
                field = S(source.slot);
                break;
            case From::MovedSlot:
                field = std::move(slots_[static_cast<size_t>(source.slot)]);
                break;
            case From::Text:
                field = source.text;
                break;
            case From::Empty:
                field.clear();
                break;
            case From::Converted:
                field = source.convert(S(source.slot));
                break;
            case From::Date:
                field = XmlDateToMonthDay(RecordDate());
                break;
            case From::Flag:
                SetBits(field, source.bit);
                break;
            case From::End:
                break;
        }
    }
    if (rule.finish) (this->*rule.finish)(table, row);
}

void Importer::LayerPatterns(RecordTable& a, int row) {
    a.At(row, 5) = Pattern(a.At(row, 2));
    if (!a.At(row, 3).empty()) a.At(row, 6) = Pattern(a.At(row, 3));
}

// The blows and penetration of the whole test (field 2) and of its three
// intervals (fields 3 to 5), each "blows/penetration".
void Importer::Penetrations(RecordTable& c, int row) {
    // Version 4.00 gives penetrations in millimetres: they are kept in whole
    // centimetres. A penetration that is not given stays empty rather than
    // becoming a zero penetration. A value that is no finite number is not
    // given either; one beyond nine digits of centimetres is held there.
    auto penetration = [&](int n) {
        if (groupId_ != 1008 || S(n).empty()) return S(n);
        constexpr long kLongestPenetrationCm = 999999999;
        const double mm = AtoF(S(n));
        return std::isfinite(mm) ? FormatInt(ClampToLong(mm * 0.1, -kLongestPenetrationCm,
                                                         kLongestPenetrationCm, 0))
                                 : std::string();
    };
    c.At(row, 2) = S(8) + "/" + penetration(9);
    for (int f = 3; f <= 5; ++f) {
        const std::string& blows = S(2 * (f - 2));
        const std::string depth = penetration(2 * (f - 2) + 1);
        if (!blows.empty() || !depth.empty()) c.At(row, f) = blows + "/" + depth;
    }
}

void Importer::CountLoadTestRow(RecordTable&, int) { ++loadTestRows_; }

void Importer::DailyWaterLevel(RecordTable& w, int row) {
    RecordTable& d = t_.DailyWaterLevelTable;
    d.At(row, 1) = S(1);
    d.At(row, 2) = w.At(row, 2);
    d.At(row, 3) = w.At(row, 1);
    d.At(row, 4) = w.At(row, 1);
    d.At(row, 5) = w.At(row, 3);
    d.At(row, 6).clear();
    d.At(row, 7) = XmlDatePart(S(2), 1);
    d.At(row, 8).clear();
}

void Importer::WaterLevelKind(RecordTable& w, int row) {
    w.At(row, 3) = S(3).empty() && !S(4).empty() ? S(4) : WaterLevelKindText(S(3));
}

void Importer::HoleWallFlags(RecordTable& h, int row) {
    h.At(row, 7) = FormatInt((h.At(row, 2).empty() ? 0 : 2) + (h.At(row, 3).empty() ? 0 : 4) +
                             (h.At(row, 4).empty() ? 0 : 8));
}

void Importer::CoreTubeBit(RecordTable& h, int row) {
    h.At(row, 6) = CoreTubeBitText(S(2), S(3));
    if (!h.At(row, 6).empty()) SetBits(h.At(row, 7), 32);
}

void Importer::DrillingWaterFlags(RecordTable& j, int row) {
    SetBits(j.At(row, 10), (S(2).empty() ? 0 : 16) + (S(3).empty() ? 0 : 32) +
                               (S(4).empty() ? 0 : 64) + (j.At(row, 9).empty() ? 0 : 128));
}

void Importer::JudgedFractureDegree(RecordTable& v, int row) {
    v.At(row, 3) = TranslateByJudgement(S(3));
}

// The DTD_version of a root start tag found in the text itself, for a file
// whose prolog the parser cannot get through: it is still an exchange file,
// and its import then names the place of the fault.
bool VersionFromText(std::string_view utf8, std::string& version) {
    static const std::string root = std::string("<") + Cp932ToUtf8(kRootName);
    size_t p = utf8.find(root);
    while (p != std::string_view::npos) {
        const size_t after = p + root.size();
        if (after < utf8.size() &&
            (utf8[after] == '>' || IsBlank(utf8[after]) || utf8[after] == '/')) {
            break;
        }
        p = utf8.find(root, after);
    }
    if (p == std::string_view::npos) return false;
    const size_t end = utf8.find('>', p);
    const std::string_view tag = utf8.substr(p, end == std::string_view::npos ? end : end - p);
    version.clear();
    size_t a = tag.find("DTD_version");
    if (a == std::string_view::npos) return true;
    a += 11;
    while (a < tag.size() && (IsBlank(tag[a]) || tag[a] == '=')) ++a;
    if (a >= tag.size() || (tag[a] != '"' && tag[a] != '\'')) return true;
    const size_t close = tag.find(tag[a], a + 1);
    if (close != std::string_view::npos) version.assign(tag.substr(a + 1, close - a - 1));
    return true;
}

int KindOfVersion(std::string_view version) {
    static const std::pair<const char*, int> kVersions[] = {
        {"1.10", 110}, {"2.00", 200}, {"2.01", 201}, {"2.10", 202}, {"3.00", 203}, {"4.00", 204},
    };
    for (const auto& [text, kind] : kVersions) {
        if (version == text) return kind;
    }
    return 209;
}

bool LooksLikeXml(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size() && IsBlank(utf8[i])) ++i;
    return i < utf8.size() && utf8[i] == '<';
}

}  // namespace

namespace {

// What the first element of a document says: the kind of an exchange file,
// 0 for any other document, -1 when `bytes` end before a first element can be
// read (or cannot be decoded), so that a longer text must decide.
int KindFromFirstElement(std::string_view bytes) {
    // Cheap refusal of the other kinds before anything is decoded; UTF-16
    // text is left to the decoder.
    if (!HasUtf16Signature(bytes)) {
        std::string_view head = bytes;
        if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
        if (!LooksLikeXml(head)) return 0;
    }
    std::string storage;
    std::string_view utf8;
    if (!DecodeXmlBytes(bytes, storage, utf8)) return -1;
    if (!LooksLikeXml(utf8)) return 0;

    static const std::string root = Cp932ToUtf8(kRootName);
    bool found = false;
    bool isExchange = false;
    std::string version;
    ReadXmlPieces(utf8, [&](const XmlPiece& piece) {
        found = true;
        isExchange = piece.name == root;
        if (isExchange && piece.attributes) {
            for (const auto& [name, value] : *piece.attributes) {
                if (name == "DTD_version") version = value;
            }
        }
        return false;
    });
    if (!found) {
        if (VersionFromText(utf8, version)) return KindOfVersion(version);
        return -1;
    }
    return isExchange ? KindOfVersion(version) : 0;
}

// The root element stands within the first hundred bytes of real exchange
// files, after the declaration and the document type; reading a head of
// 2 KiB keeps the detection from checking and parsing a whole file that the
// import reads again. A longer prolog lets the whole file decide.
constexpr size_t kDetectionHeadBytes = 2 * 1024;

// The head without a UTF-8 character that its end cuts in two: such a
// character makes the head invalid UTF-8, and it would be read in its
// declared encoding, where the root element's name is not found.
std::string_view WithoutCutCharacter(std::string_view head) {
    const bool utf16 = head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF" ||
                       head.substr(0, 2) == std::string_view("<\0", 2) ||
                       head.substr(0, 2) == std::string_view("\0<", 2);
    if (utf16) return head;
    for (size_t back = 1; back <= 3 && back <= head.size(); ++back) {
        const auto c = static_cast<unsigned char>(head[head.size() - back]);
        if (c < 0x80) return head;
        if (c < 0xC0) continue;  // a trail byte: look further back for its lead
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        return length > back ? head.substr(0, head.size() - back) : head;
    }
    return head;
}

}  // namespace

int DetectExchangeFileKind(std::string_view bytes) {
    if (bytes.size() > kDetectionHeadBytes) {
        // An even length keeps UTF-16 whole; when the first element is not
        // in the head, the whole file decides.
        const int kind =
            KindFromFirstElement(WithoutCutCharacter(bytes.substr(0, kDetectionHeadBytes)));
        if (kind >= 0) return kind;
    }
    const int kind = KindFromFirstElement(bytes);
    return kind < 0 ? 0 : kind;
}

namespace {

struct ImportWarnings {
    int unmappable = 0;
    // What the tables could not take, one line each: the rows a table left
    // out, "NAME n 行 ( 上限 m 行 )", then the values a list left out,
    // "NAME WHAT n 個 ( [1 ROW ]上限 m 個 )". Empty when nothing was left out.
    std::string leftOut;
    bool missingJudgement = false;
};

// `input`, when given, parses `utf8` in place when it is the text it holds.
bool RunImporter(std::string_view utf8, int fileKind, LogTables& tables,
                 const GeoNameDictionary* dictionary, ImportWarnings& warnings,
                 XmlReadError& failure, XmlInputBuffer* input) {
    Importer importer(fileKind, tables, dictionary);
    const auto onPiece = [&](const XmlPiece& piece) { return importer.Piece(piece); };
    const bool ok = input ? input->ReadPieces(utf8, onPiece, &failure)
                          : ReadXmlPieces(utf8, onPiece, &failure);
    warnings = {importer.unmappable,
                LeftOutLines(importer.leftOut),
                importer.missingJudgement};
    return ok;
}

// The column of a fault found in the text with its bare "&" escaped, as it
// stands in the file: every "&amp;" before it on its line added 4 characters.
void MapColumnBack(std::string_view repaired, const std::vector<size_t>& at,
                   XmlReadError& failure) {
    int added = 0;
    for (size_t k = 0; k < at.size(); ++k) {
        const size_t where = at[k] + 4 * k;  // offset of the k-th "&amp;" in `repaired`
        if (where >= failure.offset) break;
        if (repaired.substr(where, failure.offset - where).find('\n') == std::string_view::npos) {
            added += 4;
        }
    }
    if (added == 0) return;
    failure.column = std::max(1, failure.column - added);
    failure.argument = XmlPositionText(failure.line, failure.column);
}

bool ImportInto(std::string_view bytes, XmlInputBuffer* input, int fileKind, LogTables& tables,
                MessageSink& sink, const GeoNameDictionary* dictionary, XmlReadError* error) {
    XmlReadError failure;
    std::string storage;
    std::string_view utf8;
    ImportWarnings warnings;
    // Most files that declare Shift_JIS are UTF-8 in truth: reading them as
    // UTF-8 straight away saves checking every byte before the parser checks
    // it again.
    const bool utf8First = DeclaresShiftJisWithoutMark(bytes);
    bool ok = false;
    if (utf8First) {
        utf8 = bytes;
        ok = RunImporter(utf8, fileKind, tables, dictionary, warnings, failure, input);
    }
    if (!utf8First || (!ok && DetectXmlEncoding(bytes) != XmlEncoding::Utf8)) {
        const XmlReadError asUtf8 = failure;
        if (utf8First) {
            tables.ClearAllTables();
            failure = XmlReadError();
        }
        ok = DecodeXmlBytes(bytes, storage, utf8, &failure) &&
             RunImporter(utf8, fileKind, tables, dictionary, warnings, failure, input);
        // A UTF-8 file with one stray byte read as Shift_JIS fails near its
        // start, where its UTF-8 text stops making sense: the user is told
        // where the reading that went further stopped.
        if (!ok && utf8First &&
            std::make_pair(asUtf8.line, asUtf8.column) > std::make_pair(failure.line, failure.column)) {
            failure = asUtf8;
            utf8 = bytes;
        }
    }
    std::string bareAmpersandAt;
    if (!ok && failure.offset > 0 && FailsAtBareAmpersand(utf8, failure)) {
        // Read the file again from the start with every bare "&" as text; a
        // fault that remains refuses it as any other.
        std::vector<size_t> at;
        const std::string repaired = EscapeBareAmpersands(utf8, &at);
        tables.ClearAllTables();
        failure = XmlReadError();
        ok = RunImporter(repaired, fileKind, tables, dictionary, warnings, failure, nullptr);
        if (!ok) MapColumnBack(repaired, at, failure);
        if (ok && !at.empty()) {
            int line = 0;
            int column = 0;
            XmlTextPosition(utf8, at.front(), line, column);
            bareAmpersandAt = XmlPositionText(line, column);
        }
    }
    if (!ok) {
        sink.Show(failure.messageId, failure.argument);
        if (error) *error = failure;
        return false;
    }
    if (!bareAmpersandAt.empty()) sink.Show(kMessageXmlBareAmpersand, bareAmpersandAt);
    if (warnings.missingJudgement) sink.Show(4019);
    if (warnings.unmappable > 0) sink.Show(kMessageXmlUnmappable, FormatInt(warnings.unmappable));
    if (!warnings.leftOut.empty()) sink.Show(kMessageXmlOverflow, warnings.leftOut);
    return true;
}

}  // namespace

bool ImportExchangeXmlInto(std::string_view bytes, int fileKind, LogTables& tables,
                           MessageSink& sink, const GeoNameDictionary* dictionary,
                           XmlReadError* error) {
    return ImportInto(bytes, nullptr, fileKind, tables, sink, dictionary, error);
}

bool ImportExchangeXmlInto(XmlInputBuffer& input, int fileKind, LogTables& tables,
                           MessageSink& sink, const GeoNameDictionary* dictionary,
                           XmlReadError* error) {
    return ImportInto(input.Bytes(), &input, fileKind, tables, sink, dictionary, error);
}

bool ImportExchangeXml(std::string_view bytes, int fileKind, LogTables& tables, MessageSink& sink,
                       const GeoNameDictionary* dictionary, XmlReadError* error) {
    // The import fills tables of its own, which replace the data tables and
    // title items only when the whole file has been read.
    auto staging = std::make_unique<LogTables>();
    if (!ImportExchangeXmlInto(bytes, fileKind, *staging, sink, dictionary, error)) return false;
    for (auto member : LogTables::DataTables()) tables.*member = std::move((*staging).*member);
    tables.TitleItems = std::move(staging->TitleItems);
    return true;
}
