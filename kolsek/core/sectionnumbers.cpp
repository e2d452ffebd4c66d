#include "kolsek/core/sectionnumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/placementgrid.h"
#include "kolsek/core/sectionfile.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/recorddepths.h"

namespace {

constexpr int kFirstDetailField = 18;
constexpr int kDetailBlockFields = 18;

// The fields of a boring block that the section reads as numbers: distance,
// water level, elevation, depth, the log's kind, the flag and mark codes, and
// in each graph's details its reversal, the curves' maxima, the grid step and
// the two scale lines' from, to and step (the curve and line names are texts).
bool IsBoringNumberField(int field) {
    if (field < kFirstDetailField) {
        return field == 1 || field == 5 || field == 7 || field == 8 || field == 9 ||
               (field >= 14 && field <= 17);
    }
    const int offset = (field - kFirstDetailField) % kDetailBlockFields;
    return offset == 0 || (offset >= 5 && offset <= 9) || (offset >= 11 && offset <= 13) ||
           offset >= 15;
}

// The block fields held to the depth rule: the water level, the elevation
// (no ground stands 20 km off its datum either way) and the boring's depth.
bool IsBoringDepthField(int field) { return field == 5 || field == 7 || field == 8; }

// The sections of an embedded log whose rows span an interval: their field 2
// is a bottom depth (samples, in-situ tests, Lugeon tests, fracture bands).
bool HasBottomDepth(std::string_view section) {
    return section == "E" || section == "G" || section == "P" || section == "V";
}

// Whether `text` is a plain decimal ("512.35", " -2.5", "30") with at most
// `digits` digits before its point: a number well within every rule here,
// told so without reading it (the drawing asks for each row on every page).
bool PlainlyWithin(std::string_view text, int digits) {
    size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    int before = 0;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k, ++before;
    int after = 0;
    if (k < text.size() && text[k] == '.') {
        ++k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k, ++after;
    }
    return k == text.size() && before <= digits && before + after > 0;
}

bool IsNoFiniteNumber(std::string_view text) {
    return !PlainlyWithin(text, 15) && !std::isfinite(AtoF(text));
}

// A depth is held to the rule of every depth a log holds: one no boring
// reaches is drawn off every page, as wrongly as one that is no number.
bool IsNoDrawableDepth(std::string_view text) {
    return !PlainlyWithin(text, 4) && IsAbsurdDepth(AtoF(text));
}

// A note's or sketch point's place beyond the section's reach (or no finite
// number): no page could carry it.
bool IsBeyondTheReachX(std::string_view text) {
    return !PlainlyWithin(text, 8) && !(std::fabs(AtoF(text)) <= kFarthestX);
}
bool IsBeyondTheReachY(std::string_view text) {
    return !PlainlyWithin(text, 7) && !(std::fabs(AtoF(text)) <= kFarthestY);
}

bool IsNoPlaceableDistance(std::string_view text) {
    return !PlainlyWithin(text, 4) && IsAbsurdDistance(AtoF(text));
}

// A field the drawing reads as a number that holds none at its start: an
// empty field or a word, which would be drawn as 0 without a word.
bool HoldsNoNumber(std::string_view text) { return IsNumericStart(text) != 1; }

// A row's distance that places it nowhere: no number, or one beyond reason.
bool IsNoRowDistance(std::string_view text) {
    return HoldsNoNumber(text) || IsNoPlaceableDistance(text);
}

// A boring's elevation or depth: one beyond reason, or none at all (the
// boring is drawn as if it were 0, so that is told).
bool IsNoBoringDepth(std::string_view text) {
    return HoldsNoNumber(text) || IsNoDrawableDepth(text);
}

// The kinds of a Swedish weight sounding, whose N table holds loads and half
// turns, not blows.
bool IsSwedishKind(int logKind) {
    return logKind == kLogKindSwedishJ || logKind == kLogKindSwedishC;
}

// The fields of a log copy's row held to a rule of their own, besides its
// depths: the N texts and blow counts, the Nd values, the layer codes.
struct FieldRule {
    char section;
    int first;
    int last;
    bool (*beyond)(std::string_view);
};

constexpr FieldRule kLogRules[] = {{'C', 2, 5, IsBlowTextBeyondReason},
                                   {'c', 2, 2, IsBlowTextBeyondReason},
                                   {'A', 5, 5, IsLayerCodeBeyondReason},
                                   {'A', 7, 7, IsLayerCodeBeyondReason},
                                   {'A', 9, 9, IsLayerCodeBeyondReason}};
constexpr FieldRule kSwedishRules[] = {{'C', 2, 3, IsNoFiniteNumber},
                                       {'c', 2, 2, IsBlowTextBeyondReason},
                                       {'A', 5, 5, IsLayerCodeBeyondReason},
                                       {'A', 7, 7, IsLayerCodeBeyondReason},
                                       {'A', 9, 9, IsLayerCodeBeyondReason}};

std::span<const FieldRule> CopyFieldRules(int logKind) {
    if (IsSwedishKind(logKind)) return kSwedishRules;
    return kLogRules;
}

using NumberRule = bool (*)(std::string_view);

// Gathers the places, naming the first kListedNumbers of them. A place is
// named (`place()`) only for a value its rule tells.
class Places {
public:
    template <class Place>
    void Check(std::string_view text, NumberRule notDrawable, const Place& place) {
        if (!notDrawable(text)) return;
        if (++count_ > kListedNumbers) return;
        if (!lines_.empty()) lines_ += "\n";
        lines_ += place() + " 「" + TextForMessage(text) + "」";
    }
    // Each comma-separated field of `line` from `first` to `last`, named by
    // `place` and its coordinate names when it has them.
    void CheckFields(std::string_view line, int first, int last, const std::string& place,
                     const char* const* names = nullptr, NumberRule notDrawable = IsNoFiniteNumber) {
        std::string field;
        for (int f = first; f <= last && GetCsvField(field, line, f) == 1; ++f) {
            Check(field, notDrawable, [&] { return names ? place + " " + names[f - first] : place; });
        }
    }
    std::string Text() const {
        if (count_ <= kListedNumbers) return lines_;
        return lines_ + "\n" + StrPrintf("ほか %d 件", count_ - kListedNumbers);
    }

private:
    std::string lines_;
    int count_ = 0;
};

const char* const kCoordinateNames[] = {"X", "Y"};

void CheckMain(const std::vector<std::string>& lines, Places& places) {
    enum class Part { None, Block, Embedded } part = Part::None;
    std::string boring;
    std::string table;
    char section = 0;
    int depthFields = 1;
    int logKind = 0;
    bool hasLog = false;
    int n = 0;
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        if (StartsWith(line, "$$Z END")) break;
        if (StartsWith(line, "$$Z") && IsNumericStart(line.substr(3)) > 0) {
            part = Part::Block;
            // The boring as the other messages name it, by its row and its
            // No. (field 3, the third line of the block).
            boring = "柱状図 " + FormatInt(AtoI(line.substr(3))) + " 行目";
            const size_t name = at + 3;
            if (name < lines.size() && !lines[name].empty() && !StartsWith(lines[name], "$$")) {
                boring += " 「" + TextForMessage(lines[name]) + "」";
            }
            logKind = 0;
            hasLog = false;
            n = 0;
        } else if (StartsWith(line, "$$") && part != Part::None && line.size() > 2) {
            part = Part::Embedded;
            section = line[2];
            // The table by the name its dialog gives it, not the file's letter.
            const LogTableDepths* entry = TableDepthsOfSection(section);
            table =
                boring + " " + (entry ? TableName(entry->command) : "データ " + line.substr(2, 1));
            depthFields = HasBottomDepth(line.substr(2, 1)) ? 2 : 1;
            n = 0;
        } else if (part == Part::Block) {
            if (++n == 2) hasLog = !line.empty();
            if (n == 9) logKind = AtoI(line);
            if (n <= kBoringFieldCount && IsBoringNumberField(n)) {
                // A boring's elevation and depth are read whatever they hold;
                // a ruler keeps neither.
                const bool boringHeight = hasLog && (n == 7 || n == 8);
                places.Check(line,
                             n == 1                  ? IsNoRowDistance
                             : boringHeight          ? IsNoBoringDepth
                             : IsBoringDepthField(n) ? IsNoDrawableDepth
                                                     : IsNoFiniteNumber,
                             [&] { return boring + " 項目 " + FormatInt(n); });
            }
        } else if (part == Part::Embedded) {
            ++n;
            const auto row = [&] { return table + " " + FormatInt(n) + " 行目"; };
            int lastField = depthFields;
            for (const FieldRule& rule : CopyFieldRules(logKind)) {
                if (rule.section == section) lastField = std::max(lastField, rule.last);
            }
            // The row's fields in one pass: its depths, then those a rule holds.
            std::string field;
            std::string_view rest = line;
            for (int f = 1; f <= lastField && !line.empty(); ++f) {
                const int used = NextCsvField(field, rest);
                const auto place = [&] { return row() + " 項目 " + FormatInt(f); };
                if (f <= depthFields) places.Check(field, IsNoDrawableDepth, place);
                for (const FieldRule& rule : CopyFieldRules(logKind)) {
                    if (rule.section != section || f < rule.first || f > rule.last) continue;
                    places.Check(field, rule.beyond, place);
                }
                if (used <= 0) break;
                rest.remove_prefix(static_cast<size_t>(used));
            }
        }
    }
}

// The place (fields 1 and 2) of a title note or sketch point.
void CheckPlace(std::string_view line, const std::string& place, Places& places,
                NumberRule notX = IsBeyondTheReachX, NumberRule notY = IsBeyondTheReachY) {
    places.CheckFields(line, 1, 1, place, kCoordinateNames, notX);
    places.CheckFields(line, 2, 2, place, kCoordinateNames + 1, notY);
}

// A coordinate of a note with a text that leaves the note off every page:
// beyond the section's reach, no number (read as 0), or not above the
// -9999 that marks no place, which the drawing never draws.
bool IsNoNotePlace(std::string_view text) {
    return HoldsNoNumber(text) || !(AtoF(text) > kEmptyCoordinateLimit);
}
bool IsNoNoteX(std::string_view text) { return IsBeyondTheReachX(text) || IsNoNotePlace(text); }
bool IsNoNoteY(std::string_view text) { return IsBeyondTheReachY(text) || IsNoNotePlace(text); }

// A note's font No. the drawing has no font for: 1 and below take the first
// title font, 2 the second.
bool IsNoNoteFont(std::string_view text) { return AtoI(text) > 2; }

// A placed point's coordinate that holds no number: read as 0 in silence.
bool IsNoPointX(std::string_view text) { return IsBeyondTheReachX(text) || HoldsNoNumber(text); }
bool IsNoPointY(std::string_view text) { return IsBeyondTheReachY(text) || HoldsNoNumber(text); }

void CheckNotes(const std::vector<std::string>& lines, Places& places) {
    int n = 0;
    std::string text;
    for (const std::string& line : lines) {
        if (Holds(line, "$$Z HY")) continue;
        if (++n > kTitleNoteCount) break;
        const std::string place = "標題記事 " + FormatInt(n);
        // A note without a text draws nothing wherever it stands.
        if (GetCsvField(text, line, 3) != 1 || text.empty()) {
            CheckPlace(line, place, places);
            continue;
        }
        CheckPlace(line, place, places, IsNoNoteX, IsNoNoteY);
        places.CheckFields(line, 4, 4, place + " フォントNo.", nullptr, IsNoNoteFont);
    }
}

void CheckSketch(const std::vector<std::string>& lines, Places& places) {
    enum class Part { None, Points, Layers } part = Part::None;
    int n = 0;
    for (const std::string& line : lines) {
        if (Holds(line, "$$Z PO") || Holds(line, "$$Z SO")) {
            part = Holds(line, "$$Z PO") ? Part::Points : Part::Layers;
            n = 0;
        } else if (part == Part::Points && ++n <= kSketchPointCount) {
            // A point whose x marks no place is empty, whatever its y holds;
            // one that holds no number is read as 0.
            std::string x;
            const bool placed = GetCsvField(x, line, 1) == 1 && AtoF(x) >= kEmptyCoordinateLimit;
            if (placed) {
                CheckPlace(line, "作図点 " + FormatInt(n), places, IsNoPointX, IsNoPointY);
            } else {
                CheckPlace(line, "作図点 " + FormatInt(n), places);
            }
        } else if (part == Part::Layers && ++n <= kSketchLayerCount) {
            // The colour (field 2) is a text; the number, hatch, line setting
            // and the outline's point numbers are numbers.
            const std::string place = "作図層 " + FormatInt(n);
            places.CheckFields(line, 1, 1, place);
            places.CheckFields(line, 3, 104, place);
        }
    }
}

}  // namespace

std::string NumbersNotDrawable(const SectionWorkTexts& texts) {
    Places places;
    CheckMain(SplitLines(texts.Main), places);
    CheckNotes(SplitLines(texts.TitleNotes), places);
    CheckSketch(SplitLines(texts.Sketch), places);
    return places.Text();
}

bool IsAbsurdDistance(double metres) {
    return !(metres >= kMinPlacementDistance - kDeepestPlausibleDepth &&
             metres <= kMaxPlacementDistance + kDeepestPlausibleDepth);
}

bool IsBlowTextBeyondReason(std::string_view text) {
    const size_t slash = text.find('/');
    const std::string_view blows = text.substr(0, slash);
    // The usual "12", "50/17": no more than three digits of blows, not
    // below none, and a penetration of a few digits.
    if (PlainlyWithin(blows, 3) && blows.find('-') == std::string_view::npos &&
        (slash == std::string_view::npos || PlainlyWithin(text.substr(slash + 1), 9))) {
        return false;
    }
    const double count = AtoF(blows);
    if (!std::isfinite(count)) return true;
    if (IsNumericStart(blows) == 1 && (count < -9 || count > 999)) return true;
    if (slash == std::string_view::npos) return false;
    const double penetration = AtoF(text.substr(slash + 1));
    return !std::isfinite(penetration) || std::fabs(penetration) > INT_MAX;
}

bool IsLayerCodeBeyondReason(std::string_view text) {
    if (PlainlyWithin(text, 9)) return false;
    const double code = AtoF(text);
    return !std::isfinite(code) || std::fabs(code) > INT_MAX;
}

bool BoringRowPlaced(const BoringTable& borings, int row) {
    if (IsNoRowDistance(borings.At(row, 1))) return false;
    if (!borings.HasLog(row)) return true;
    return !IsNoDrawableDepth(borings.At(row, 7)) && !IsNoDrawableDepth(borings.At(row, 8));
}

void TakeOutRows(RecordTable& table, const std::function<bool(int row)>& leaveOut) {
    const RecordTable& rows = table;
    const int present = rows.CountPresent();
    int kept = 0;
    for (int row = 1; row <= present; ++row) {
        if (leaveOut(row)) continue;
        if (++kept == row) continue;
        for (int f = 1; f <= rows.FieldCount(); ++f) {
            std::string value = rows.At(row, f);
            table.At(kept, f) = std::move(value);
        }
    }
    for (int row = kept + 1; row <= present; ++row) {
        for (int f = 1; f <= table.FieldCount(); ++f) table.At(row, f).clear();
    }
}

namespace {

// The rows of `table` whose depths no boring reaches taken out; the later
// rows move up.
void TakeOutAbsurdRows(RecordTable& table) {
    const char section = table.Section();
    const int depthFields = HasBottomDepth(std::string_view(&section, 1)) ? 2 : 1;
    const RecordTable& rows = table;
    TakeOutRows(table, [&](int row) {
        for (int f = 1; f <= depthFields; ++f) {
            if (IsNoDrawableDepth(rows.At(row, f))) return true;
        }
        return false;
    });
}

}  // namespace

void LeaveOutValuesBeyondReason(SectionLogTables& logs, int logKind) {
    for (RecordTable* table :
         {&logs.Layers, &logs.NValues, &logs.Samples, &logs.Insitu, &logs.CoreRecovery, &logs.Lugeon,
          &logs.Properties, &logs.Fractures, &logs.WaterLevels, &logs.MiniRam, &logs.CoreRqd}) {
        TakeOutAbsurdRows(*table);
    }
    for (const FieldRule& rule : CopyFieldRules(logKind)) {
        RecordTable& table = *logs.ForSection(rule.section);
        const RecordTable& rows = table;
        const int present = rows.CountPresent();
        for (int row = 1; row <= present; ++row) {
            for (int f = rule.first; f <= rule.last; ++f) {
                if (rule.beyond(rows.At(row, f))) table.At(row, f).clear();
            }
        }
    }
}
