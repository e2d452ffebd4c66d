/*
 * Copies the heading items between the log and the dialog's data, and derives the texts and
 * warnings shown with them. FromLog and ToLog walk the same kHeadingFields table, so an edited
 * item needs an entry there to be copied in both directions. The remaining functions keep no state
 * and work on their arguments alone.
 */
#include "kolv/layout/model/heading.h"

#include <algorithm>

#include "common/numtext.h"
#include "common/text.h"
#include "kolv/layout/model/meshcode.h"
#include "logstore/systemsettings.h"

namespace {

constexpr char kQualificationWord[] = "地質調査技士";
constexpr char kQualificationText[] = "地質調査技士登録番号";
constexpr char kHiddenQualification[] = "非表示";
constexpr int kPersonNameColumn = 26;
constexpr int kMinimumPadding = 4;

}  // namespace

HeadingData HeadingData::FromLog(LogTables& tables, const SystemSettings& settings,
                                 double deepestDepth) {
    auto& t = tables.TitleItems;
    if (t[39].empty()) t[39] = settings.ContractorName;
    if (t[40].empty()) t[40] = settings.ContractorTel;
    HeadingData data;
    for (const HeadingField& field : kHeadingFields)
        if (field.item > 0) data.items[field.item] = t[field.item];
    data.deepestDepth = FormatFixed(deepestDepth, 2);
    data.xmlVersion = t[102];
    data.logKind = t[60];
    return data;
}

void HeadingData::ToLog(LogTables& tables) const {
    auto& t = tables.TitleItems;
    for (const HeadingField& field : kHeadingFields)
        if (field.item > 0) t[field.item] = items[field.item];
    // This must follow the loop, which has just written the edited item 103 back.
    if (qualificationChosen && t[103].empty()) t[103] = kHiddenQualification;
}

std::string PersonListLine(const std::string& name, const std::string& number) {
    const int length = static_cast<int>(name.size());
    int blanks = 0;
    // A name of 20 bytes gets 6 blanks, one of 24 gets 4 instead of 2, and one of 27 gets none.
    if (length <= kPersonNameColumn) blanks = std::max(kPersonNameColumn - length, kMinimumPadding);
    return name + ", " + std::string(blanks, ' ') + "," + number;
}

PersonChoice PersonFromListLine(const std::string& line) {
    PersonChoice choice;
    GetCsvField(choice.name, line, 1);
    // Field 2 is the run of blanks, so the number is field 3.
    GetCsvField(choice.number, line, 3);
    return choice;
}

std::string MeshCodeText(const std::array<std::string, 6>& coordinates) {
    for (const std::string& text : coordinates)
        if (IsNumericStart(text) != 1) return std::string();
    const double latitude =
        DegreesFromDms(AtoF(coordinates[0]), AtoF(coordinates[1]), AtoF(coordinates[2]));
    const double longitude =
        DegreesFromDms(AtoF(coordinates[3]), AtoF(coordinates[4]), AtoF(coordinates[5]));
    const long code = MeshCodeFromLatLon(latitude, longitude);
    return code > 0 ? std::to_string(code) : std::string();
}

int CollarElevationWarning(const std::string& elevation) {
    // "3999.9999" is cut to "3999.999" and passes, while "4000" gives 32777.
    const std::string head = elevation.substr(0, 8);
    const int start = IsNumericStart(head);
    if (start < 0) return 0;  // empty or blanks only
    if (start == 0) return 32791;
    if (AtoF(head) >= 4000) return 32777;
    return 0;
}

std::string QualificationText(bool shown) {
    return shown ? std::string(kQualificationText) : std::string();
}

bool QualificationShown(const std::string& item103) {
    // The word is the beginning of kQualificationText, so a text made by QualificationText(true)
    // is recognised again, while the hiding word is not.
    return MbcsFind(item103, kQualificationWord) != std::string::npos;
}
