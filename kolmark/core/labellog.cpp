#include "kolmark/core/labellog.h"

#include <algorithm>

#include "common/messagesink.h"
#include "kolmark/core/labelsettings.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "resources/strings.h"

namespace {

constexpr int kMessageFileNotFound = 32790;
constexpr int kMessageNotALog = 32792;

// The load path speaks the editor's words; the label program has texts of
// its own for its refusals and shows the load path's warnings as they stand.
class LabelLoadMessages : public MessageSink {
public:
    explicit LabelLoadMessages(MessageSink& target) : target_(target) {}
    using MessageSink::Show;
    MessageAnswer Show(const Message& message) override {
        if (message.id == kMessageFileNotFound) return target_.Show(message);
        if (IsRefusal(message.id)) return target_.Show(kMessageNotALog);
        if (message.id == 0) return target_.Show(message);
        return target_.ShowText(FormatMessage(message.id, message.argument, Program::Kolv),
                                message.buttons);
    }

private:
    static bool IsRefusal(int id) {
        switch (id) {
            case 32793:  // no known kind, or a style file
            case kMessageLogFileDamaged:
            case kMessageForeignLogEmpty:
            case 61450:  // exchange XML malformed, cut short, unreadable, with entities
            case 61451:
            case 61452:
            case 61453:
                return true;
            default:
                return false;
        }
    }
    MessageSink& target_;
};

}  // namespace

void LabelLogTables::Clear() {
    Layers.Clear();
    NValues.Clear();
    for (std::string& item : TitleItems) item.clear();
}

void JarLabelRows::Clear() {
    for (auto& row : Rows) {
        for (std::string& field : row) field.clear();
    }
}

int JarLabelRows::LastFilledRow() const {
    for (int r = kJarRowCount; r >= 1; --r) {
        for (int f = 1; f <= kJarFieldCount; ++f) {
            if (!Rows[r][f].empty()) return r;
        }
    }
    return 0;
}

void LabelDocument::Clear() {
    Log.Clear();
    JarRows.Clear();
    Jar = LabelTexts{};
    for (std::string& entry : BoxBorings) entry.clear();
    Box = LabelTexts{std::string(), std::string(), std::string(), 2};
}

void LabelDocument::RefreshLabelTexts() {
    const auto& z = Log.TitleItems;
    Jar.BoringName = z[kItemBoringName];
    Jar.SurveyName = z[kItemSurveyName];
    Jar.DateText = z[kItemEra] + z[kItemStartYear] + "年" + z[kItemStartMonth] + "月";
    Box.BoringName = z[kItemBoringName];
    Box.SurveyName = z[kItemSurveyName];
    Box.DateText = z[kItemStartYear] + "年" + z[kItemStartMonth] + "月";
}

bool LoadLabelLog(const std::filesystem::path& path, LabelDocument& document,
                  LabelSettings& settings, MessageSink& sink) {
    // The label program keeps no soil-name master: names keep the patterns
    // the file stores.
    const GeoNameDictionary dictionary;
    const LogLoadServices services = MakeLogLoadServices(dictionary);
    LabelLoadMessages messages(sink);
    LogTables staging;
    if (!LoadLogDocument(path, staging, services, messages).loaded) return false;

    document.Clear();
    LabelLogTables& log = document.Log;
    for (int r = 1; r <= log.Layers.RowBound(); ++r) {
        for (int f = 1; f <= log.Layers.FieldCount(); ++f) {
            log.Layers.At(r, f) = staging.LayerTable.At(r, f);
        }
    }
    const int nRows = std::min(log.NValues.RowBound(), staging.NValueTable.RowBound());
    for (int r = 1; r <= nRows; ++r) {
        for (int f = 1; f <= log.NValues.FieldCount(); ++f) {
            log.NValues.At(r, f) = staging.NValueTable.At(r, f);
        }
    }
    for (int i = 1; i <= kLabelTitleItemCount; ++i) log.TitleItems[i] = staging.TitleItems[i];
    settings.CompanyName = log.TitleItems[kItemCompany];
    return true;
}
