#include "kolmark/core/labellog.h"

#include <algorithm>

#include "common/messagesink.h"
#include "common/text.h"
#include "common/textfile.h"
#include "kolmark/core/labelsettings.h"
#include "logstore/stylenumbers.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"
#include "resources/readmessages.h"
#include "resources/savemessages.h"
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
        // The label program saves no log: its own words leave the save out.
        if (message.id == kMessageFileNotFound || message.id == kMessageReadFromUtf8) {
            return target_.Show(message);
        }
        // The labels draw no log sheet: its style's numbers are not theirs.
        if (message.id == kMessageStyleNumbersHeld) return MessageAnswer::Ok;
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
    Jar.DateText = LabelDateText(z[kItemEra], z[kItemStartYear], z[kItemStartMonth]);
    Box.BoringName = z[kItemBoringName];
    Box.SurveyName = z[kItemSurveyName];
    Box.DateText = Jar.DateText;
}

std::string LabelDateText(std::string_view era, std::string_view year, std::string_view month) {
    std::string text;
    if (!year.empty()) {
        text.append(era);
        text.append(year);
        text.append("年");
    }
    if (!month.empty()) {
        text.append(month);
        text.append("月");
    }
    return text;
}

int ClassifyLabelFirstLine(std::string_view line) {
    if (line.size() <= 3 || line.size() >= 32) return kLabelLogUnknown;
    static constexpr struct {
        std::string_view key;
        int code;
    } kKeys[] = {
        {"$$_KVQRN1", kLabelLogCurrent}, {"$$_JQUARN5", kLabelLogSoil},
        {"$$_PGQUARN5", kLabelLogRock},  {"$$_HQUARN1", kLabelLogHarbour},
        {"$$_BQUARN1", kLabelLogSlide},
    };
    for (const auto& k : kKeys) {
        if (MbcsFind(line, k.key) != std::string_view::npos) return k.code;
    }
    return kLabelLogUnknown;
}

bool IsLabelReadableCode(int code) { return code >= 400 && code <= 799; }

int ClassifyLabelFile(std::string_view bytes) {
    size_t end = bytes.find('\n');
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view first = bytes.substr(0, end);
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    return ClassifyLabelFirstLine(first);
}

bool LoadLabelLog(const std::filesystem::path& path, LabelDocument& document,
                  LabelSettings& settings, MessageSink& sink) {
    LabelLoadMessages messages(sink);
    // The classification below reads the file first: a killed save's half
    // file is dealt with, and told of, before that read.
    if (!UseSaveLeftoversBeforeOpening(path, messages)) return false;
    // The labels read the suite's own log kinds only; an exchange file or a
    // foreign text log is refused before the load path would take it. A file
    // that cannot be read goes on, so that the load path names it.
    std::string bytes;
    FileError error;
    const bool read =
        ReadFileBytes(path, bytes, &error, KilledSaves::UsedAlready, kLargestTextFile);
    if (read && !IsLabelReadableCode(ClassifyLabelFile(bytes))) {
        sink.Show(kMessageNotALog);
        return false;
    }
    // The label program keeps no soil-name master: names keep the patterns
    // the file stores.
    const GeoNameDictionary dictionary;
    LogLoadServices services = MakeLogLoadServices(dictionary);
    // The load path takes the file as read here, once.
    services.killedSavesUsed = true;
    services.readFile = [&](const std::filesystem::path&, std::string& into, FileError* failure) {
        if (!read && failure) *failure = error;
        if (read) into = std::move(bytes);
        return read;
    };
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
