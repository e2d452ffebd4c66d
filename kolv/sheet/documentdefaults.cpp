/*
 * Fills the gaps in a log's tables before the sheet is drawn. ApplyDocumentDefaults first reads
 * the form and style files into empty tables, then sets fixed texts, then lets RepairTitleLayout
 * replace unusable layout items, and last takes the geometry from the repaired items. All steps
 * change the same LogTables in place, so a later step sees what an earlier one read.
 */
#include "kolv/sheet/documentdefaults.h"

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "logstore/logtables.h"
#include "logstore/programpaths.h"
#include "logstore/startupfiles.h"

namespace {

// Only the start has to be numeric, so a number with a unit such as "1 HL" passes and a repaired
// item is left alone on the next call.
bool IsNumber(const std::string& item) { return IsNumericStart(item) >= 1; }

void ReplaceWhen(std::string& item, bool replace, const char* text) {
    if (replace) item = text;
}

}  // namespace

void RepairTitleLayout(LogTables& tables) {
    auto& t = tables.TitleItems;
    ReplaceWhen(t[88], !IsNumber(t[88]), "0");
    ReplaceWhen(t[89], !IsNumber(t[89]), "40");
    ReplaceWhen(t[90], !IsNumber(t[90]) || AtoI(t[90]) < 1, "45");
    for (int item : {91, 93, 95}) ReplaceWhen(t[item], !IsNumber(t[item]), "1 HL");
    ReplaceWhen(t[94], !IsNumber(t[94]), "4 HE");
    ReplaceWhen(t[96], !IsNumber(t[96]), "14 VE");
    ReplaceWhen(t[86], !IsNumber(t[86]), "1");
    ReplaceWhen(t[81], AtoF(t[81]) < 0.1, "11.0");
    ReplaceWhen(t[82], AtoF(t[82]) < 0.1, "8.2");
    // Items 83 to 85 may be negative or about zero, so the limit is an upper one: "-8.0 " stays,
    // "3" is replaced. A text that reads as 0 would pass that limit, hence the separate number
    // test.
    ReplaceWhen(t[83], !IsNumber(t[83]) || AtoF(t[83]) > 0.1, "-8.0 ");
    ReplaceWhen(t[84], !IsNumber(t[84]) || AtoF(t[84]) > 0.1, "-4.3 ");
    ReplaceWhen(t[85], !IsNumber(t[85]) || AtoF(t[85]) > 0.1, "-4.0 ");
}

TitleBlockGeometry TitleGeometryOf(const LogTables& tables) {
    const auto& t = tables.TitleItems;
    return TitleBlockGeometry{AtoF(t[81]), AtoF(t[83]), AtoF(t[84]), AtoF(t[85])};
}

TitleBlockGeometry ApplyDocumentDefaults(LogTables& tables, const ProgramPaths& paths,
                                         InitialStyleReader& styleReader, MessageSink& sink,
                                         const std::filesystem::path& shippedDataFolder) {
    auto& t = tables.TitleItems;
    // Has to be tested before the repair, which fills both items and would make a log without a
    // layout look as if it had one.
    if (t[88].empty() && t[81].empty()) {
        ReadFormDefaults(paths.FormDefaultsPath, tables, sink);
        if (t[70].empty()) t[70] = "分後";
    }
    const RecordTable& style = tables.DisplayItemTable;
    std::error_code ec;
    // A missing file leaves the style empty, as it always has, told by its
    // reader; one that is there but damaged would be drawn through as if it
    // were whole.
    if (style.At(1, 1).empty() && style.At(2, 1).empty() &&
        !styleReader.Read(paths.InitialStylePath, tables, sink) && !shippedDataFolder.empty() &&
        std::filesystem::exists(paths.InitialStylePath, ec)) {
        const std::filesystem::path shipped = ResolveNoCase(shippedDataFolder, "SyInit.kvs");
        // When both paths name one file, reading it again would only fail again. With the error
        // code, a comparison that fails counts as different files instead of throwing.
        if (!std::filesystem::equivalent(shipped, paths.InitialStylePath, ec) &&
            styleReader.Read(shipped, tables, sink)) {
            sink.Show(kMessageShippedInitialStyle, PathText(shipped));
        }
    }
    if (t[41].empty() && t[42].empty() && t[43].empty() && t[44].empty()) {
        t[41] = "主任技師";
        t[42] = "現　場代理人";
        t[43] = "コ　ア鑑定者";
        t[44] = "ボーリング責任者";
    }
    if (t[103].empty()) t[103] = "地質調査技士登録番号";
    RepairTitleLayout(tables);
    return TitleGeometryOf(tables);
}
