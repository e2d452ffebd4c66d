#include "kolsek/core/sectionlogimport.h"

#include <algorithm>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolsek/core/logkind.h"
#include "kolsek/core/sectiontext.h"
#include "logstore/layernames.h"
#include "logstore/logdocument.h"
#include "logstore/logfilewriter.h"
#include "logstore/programpaths.h"
#include "logstore/recorddepths.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"

namespace {

void TakeFields(RecordTable& table, int row, std::string_view line, int fields) {
    for (int f = 1; f <= fields; ++f) table.At(row, f) = CsvFieldText(line, f);
}

bool IsPositiveInteger(std::string_view text) { return AtoI(text) > 0; }

}  // namespace

bool SectionLogImporter::TakeMarker(std::string_view line, ParserState& p) {
    if (!Holds(line, "$$")) return false;
    if (line.size() > 2) {
        p.letter = line[2];
        p.row = 1;
        p.field = 1;
        p.layerRow = 1;
    }
    return true;
}

void SectionLogImporter::TakeBlockField(std::string_view line, int boringRow, ParserState& p,
                                        int lastField) {
    if (boringRow >= 0 && boringRow <= kBoringLastRow && p.field <= lastField) {
        state_.Borings.At(boringRow, p.field) = std::string(line);
    }
    ++p.field;
}

void SectionLogImporter::ImportLogLine(int kind, std::string_view line, int boringRow) {
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n") {
        line.remove_suffix(2);
    } else if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (Holds(line, "$A")) {
        state_.Logs.Clear();
        leftOut_ = LeftOutRows();
    }
    switch (kind) {
        case kLogKindCurrent: ParseEditorLine(line, boringRow); break;
        case kLogKindSwedishJ: ParseSwedishLine(line, boringRow, true); break;
        case kLogKindSwedishC: ParseSwedishLine(line, boringRow, false); break;
        case kLogKindCone: ParseConeLine(line, boringRow); break;
        default: break;
    }
}

void CompleteSectionLayer(RecordTable& layers, int row, const GeoNameDictionary& names) {
    const std::string& name = layers.At(row, 2);
    if (name.empty()) return;
    const LayerPattern composed = ComposeLayerName(names, name, layers.At(row, 5), 1);
    if (IsNumericStart(layers.At(row, 5)) <= 0) {
        layers.At(row, 5) = StrPrintf("%ld.%d", composed.pattern, 0);
    }
    if (layers.At(row, 8).empty()) layers.At(row, 8) = composed.symbol;
}

void SectionLogImporter::ParseEditorLine(std::string_view line, int boringRow) {
    ParserState& p = editor_;
    if (TakeMarker(line, p)) return;
    if (p.letter == 'Z') {
        TakeBlockField(line, boringRow, p, kBoringFieldCount);
        return;
    }
    RecordTable* table = state_.Logs.ForSection(p.letter);
    if (!table) return;
    if (p.row > table->RowBound()) {
        leftOut_.Count(*table);
        return;
    }
    TakeFields(*table, p.row, line, table->StoredFieldCount());
    if (p.letter == 'A') CompleteSectionLayer(*table, p.row, state_.GeoNames);
    ++p.row;
}

void SectionLogImporter::ParseSwedishLine(std::string_view line, int boringRow, bool variantJ) {
    ParserState& p = swedish_;
    if (TakeMarker(line, p)) return;
    RecordTable& layers = state_.Logs.Layers;
    RecordTable& nvalues = state_.Logs.NValues;
    if (p.letter == 'A') {
        // A row fills at most one layer, so the rows run out first.
        if (p.row > nvalues.RowBound() || p.layerRow > layers.RowBound()) {
            leftOut_.Count(nvalues);
            return;
        }
        TakeFields(layers, 0, line, 11);
        nvalues.At(p.row, 1) = layers.At(0, 3);
        nvalues.At(p.row, 4) = layers.At(0, 1);
        nvalues.At(p.row, 5) = layers.At(0, 5);
        nvalues.At(p.row, 6) = layers.At(0, 11);
        const std::string name = layers.At(0, variantJ ? 9 : 7);
        if (!name.empty()) {
            const std::string mark = (AtoI(layers.At(0, 11)) & 4) ? "20" : "4";
            if (p.layerRow >= 2 && layers.At(p.layerRow - 1, 2) == name &&
                AtoI(layers.At(p.layerRow - 1, 7)) <= 4) {
                --p.layerRow;
            }
            layers.At(p.layerRow, 1) = layers.At(0, 3);
            layers.At(p.layerRow, 2) = name;
            layers.At(p.layerRow, 5) = layers.At(0, variantJ ? 10 : 8);
            layers.At(p.layerRow, 7) = mark;
            ++p.layerRow;
        }
        layers.At(0, 1).clear();
        p.field = 1;
        ++p.row;
    } else if (p.letter == 'C') {
        if (p.row > 250) return;
        nvalues.At(p.row, 2) = CsvFieldText(line, 2);
        nvalues.At(p.row, 3) = CsvFieldText(line, 3);
        ++p.row;
    } else if (p.letter == 'Z') {
        TakeBlockField(line, boringRow, p, 18);
    }
}

void SectionLogImporter::ParseConeLine(std::string_view line, int boringRow) {
    ParserState& p = cone_;
    if (TakeMarker(line, p)) return;
    if (p.letter == 'A') {
        RecordTable& layers = state_.Logs.Layers;
        if (p.row > layers.RowBound()) {
            leftOut_.Count(layers);
            return;
        }
        TakeFields(layers, p.row, line, 11);
        if (IsNumericStart(layers.At(p.row, 7)) <= 0) layers.At(p.row, 7) = "247";
        ++p.row;
    } else if (p.letter == 'c') {
        if (p.row > state_.Logs.MiniRam.RowBound()) {
            leftOut_.Count(state_.Logs.MiniRam);
            return;
        }
        TakeFields(state_.Logs.MiniRam, p.row, line, 4);
        ++p.row;
    } else if (p.letter == 'Z') {
        TakeBlockField(line, boringRow, p, kBoringFieldCount);
    }
}

namespace {

// The tables of the editor's log that the section draws from, with the
// section's table each goes to and the fields it keeps.
struct CopiedTable {
    RecordTable LogTables::*from;
    RecordTable SectionLogTables::*to;
    int fields;
};

constexpr CopiedTable kCopiedTables[] = {
    {&LogTables::LayerTable, &SectionLogTables::Layers, 11},
    {&LogTables::NValueTable, &SectionLogTables::NValues, 6},
    {&LogTables::SampleTable, &SectionLogTables::Samples, 6},
    {&LogTables::InsituTestTable, &SectionLogTables::Insitu, 8},
    {&LogTables::CoreRecoveryTable, &SectionLogTables::CoreRecovery, 4},
    {&LogTables::LugeonTable, &SectionLogTables::Lugeon, 10},
    {&LogTables::PropertyTable, &SectionLogTables::Properties, 9},
    {&LogTables::FractureBandTable, &SectionLogTables::Fractures, 4},
    {&LogTables::WaterLevelTable, &SectionLogTables::WaterLevels, 4},
    {&LogTables::MiniRamTable, &SectionLogTables::MiniRam, 4},
    {&LogTables::CoreRqdTable, &SectionLogTables::CoreRqd, 4},
};

// The rows of one log table that the section keeps, copied from the editor's
// tables: present rows from 1 within the section table's bound. Returns how
// many present rows lie beyond that bound.
int CopyRows(const RecordTable& from, RecordTable& to, int fields) {
    int row = 1;
    for (; row <= to.RowBound() && row <= from.RowBound() && from.IsPresent(row); ++row) {
        for (int f = 1; f <= fields && f <= from.FieldCount(); ++f) to.At(row, f) = from.At(row, f);
    }
    return row > to.RowBound() ? from.CountPresent() - to.RowBound() : 0;
}

// The message lines of a log's rows that the section's tables do not hold:
// those the editor's load left out (`leftOut`) and those beyond the bound
// of the section's own table (`beyond`, by section letter), one line a
// table, the bound the smaller of the two.
std::string SectionRowsLeftOut(const LeftOutRows& leftOut, const LeftOutRows& beyond,
                               const LogTables& log, const SectionLogTables& logs) {
    std::string lines;
    for (const CopiedTable& copied : kCopiedTables) {
        const RecordTable& from = log.*(copied.from);
        const RecordTable& to = logs.*(copied.to);
        const LeftOutRows::Table* editor = leftOut.Find(from.Section());
        const LeftOutRows::Table* section = beyond.Find(to.Section());
        if (editor == nullptr && section == nullptr) continue;
        const int rows = (editor ? editor->rows : 0) + (section ? section->rows : 0);
        const int bound = std::min(editor ? editor->bound : from.RowBound(), to.RowBound());
        AddMessageLine(lines, LeftOutRowLine(from.Section(), rows, bound));
    }
    return lines;
}

}  // namespace

bool ReadLogIntoSection(const std::filesystem::path& path, int& kind, SectionState& state,
                        MessageSink& sink) {
    state.Logs.Clear();
    const std::string fileLine = "( " + PathText(path) + " )\n";
    if (kind == kLogKindSwedishJ || kind == kLogKindSwedishC || kind == kLogKindCone) {
        std::string bytes;
        FileError error;
        if (!ReadFileBytes(path, bytes, &error, KilledSaves::UseFirst, kLargestTextFile)) {
            if (!ShowFileRefusal(sink, error)) sink.Show(4010, PathText(path));
            return false;
        }
        // A sounding saved as UTF-8 or cut short is told as a log is.
        if (!TakeDocumentText(sink, path, bytes)) return false;
        TellLastLineWithoutItsEnd(sink, path, bytes);
        const std::vector<std::string> lines = SplitLines(bytes);
        SectionLogImporter importer(state);
        for (const std::string& line : lines) importer.ImportLogLine(kind, line, -1);
        const std::string leftOut = LeftOutLines(importer.LeftOut());
        if (!leftOut.empty()) sink.Show(kMessageRowsLeftOut, fileLine + leftOut);
        return true;
    }
    // What a killed save of the log left is dealt with and told as every
    // open of a file tells it, the question whether to read a log that could
    // not be given its save's content included.
    if (!UseSaveLeftoversBeforeOpening(path, sink)) return false;
    // The editor's load path reads every log kind it knows; its own messages
    // name the editor's texts, so the section reports the one it has, unless
    // the file is refused for what it is (a FIFO, a line no row can fill, a
    // cut inside a character), which every program tells alike. Three are
    // told as the editor tells them, with the log's name: rows the section's
    // tables do not hold, rows out of depth order and rows at depths no
    // boring reaches, which are drawn as they stand, wrongly.
    auto staging = std::make_unique<LogTables>();
    RecordingSink quiet;
    LogLoadServices services = MakeLogLoadServices(state.GeoNames);
    services.killedSavesUsed = true;
    const LoadOutcome outcome = LoadLogDocument(path, *staging, services, quiet);
    if (!outcome.loaded) {
        const auto refusal =
            std::find_if(quiet.messages.begin(), quiet.messages.end(),
                         [](const Message& m) { return IsFileRefusalMessage(m.id); });
        if (refusal == quiet.messages.end()) {
            sink.Show(4010, PathText(path));
        } else {
            sink.Show(*refusal);
        }
        return false;
    }
    // A log saved as UTF-8, or whose last line has no line end, is told as
    // the editor tells it: the file is named.
    for (const Message& message : quiet.messages) {
        if (IsDocumentTextNotice(message.id)) sink.Show(message);
    }
    SectionLogTables& logs = state.Logs;
    // The section draws the first core recovery row only: the rest are not
    // left out, they are not the section's.
    LeftOutRows beyond;
    for (const CopiedTable& copied : kCopiedTables) {
        RecordTable& to = logs.*(copied.to);
        const int rows = CopyRows((*staging).*(copied.from), to, copied.fields);
        if (copied.to == &SectionLogTables::CoreRecovery) continue;
        for (int k = 0; k < rows; ++k) beyond.Count(to);
    }
    // Tables the section does not draw, and the P-Q values it keeps none of,
    // are not named.
    const std::string leftOut = SectionRowsLeftOut(outcome.leftOut, beyond, *staging, logs);
    if (!leftOut.empty()) sink.Show(kMessageRowsLeftOut, fileLine + leftOut);
    for (const Message& message : quiet.messages) {
        if (message.id == kMessageDepthsOutOfOrder || message.id == kMessageAbsurdDepths) sink.Show(message);
    }
    for (int row = 1; row <= logs.Layers.RowBound() && logs.Layers.IsPresent(row); ++row) {
        CompleteSectionLayer(logs.Layers, row, state.GeoNames);
    }
    kind = kLogKindCurrent;
    return true;
}

namespace {

// A row the editor has already split: the second name, its connector in
// field 10 and the closing text that belongs to it in field 11. Taking field
// 11 as the connector again would lose the alternation of such a row.
bool AlreadyPrepared(const RecordTable& t, int row) {
    if (t.At(row, 3).empty()) return false;
    const std::string& connector = t.At(row, 10);
    const std::string& closing = t.At(row, 11);
    if (closing == "互層") return connector == "・" || connector == "･";
    if (closing == ")") return connector == "(";
    if (closing == "）") return connector == "（";
    return false;
}

}  // namespace

void PrepareSectionLayerNames(SectionLogTables& logs) {
    RecordTable& t = logs.Layers;
    for (int row = 1; row <= 250 && t.IsPresent(row); ++row) {
        if (AlreadyPrepared(t, row)) continue;
        if (t.At(row, 3).empty()) t.At(row, 11).clear();
        t.At(row, 10) = t.At(row, 11);
        const std::string name = t.At(row, 2);
        if (name.empty()) continue;
        if (MbcsFind(name, "互層") != std::string::npos) {
            std::string before;
            TextBefore(before, name, "互層");
            std::string separator;
            size_t at = std::string::npos;
            for (const char* candidate : {"・", "･"}) {
                at = MbcsFind(before, candidate);
                if (at != std::string::npos) {
                    separator = candidate;
                    break;
                }
            }
            if (at != std::string::npos) {
                t.At(row, 2) = before.substr(0, at);
                t.At(row, 3) = before.substr(at + separator.size());
                t.At(row, 10) = separator;
                t.At(row, 11) = "互層";
                if (!IsPositiveInteger(t.At(row, 9))) t.At(row, 9) = "49";
                t.At(row, 7) = FormatInt(AtoI(t.At(row, 7)) | 256);
            } else {
                t.At(row, 9) = "98";
                t.At(row, 10) = " ";
                t.At(row, 11).clear();
            }
        } else if (!t.At(row, 3).empty()) {
            const std::string& connector = t.At(row, 10);
            if (connector == "(" || connector == "（") {
                t.At(row, 11) = connector == "(" ? ")" : "）";
                if (!IsPositiveInteger(t.At(row, 9))) t.At(row, 9) = "50";
            } else {
                if (!IsPositiveInteger(t.At(row, 9))) t.At(row, 9) = "52";
                t.At(row, 11).clear();
            }
        }
    }
}

std::string EmbeddedLogText(const SectionLogTables& logs) {
    const struct {
        const char* marker;
        const RecordTable* table;
        int fields;
    } sections[] = {
        {"$$A", &logs.Layers, 11},    {"$$V", &logs.Fractures, 4}, {"$$S", &logs.Properties, 9},
        {"$$C", &logs.NValues, 6},    {"$$c", &logs.MiniRam, 4},   {"$$E", &logs.Samples, 6},
        {"$$G", &logs.Insitu, 8},     {"$$O", &logs.CoreRecovery, 4}, {"$$o", &logs.CoreRqd, 4},
        {"$$P", &logs.Lugeon, 9},
    };
    std::string out;
    for (const auto& s : sections) {
        AppendLine(out, s.marker);
        for (int row = 1; row <= s.table->RowBound() && s.table->IsPresent(row); ++row) {
            std::string line;
            for (int f = 1; f <= s.fields; ++f) {
                if (f > 1) line += ',';
                line += ProtectCsvField(s.table->At(row, f));
            }
            AppendLine(out, line);
        }
    }
    return out;
}
