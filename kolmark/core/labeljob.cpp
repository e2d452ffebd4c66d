/*
 * Runs the steps of a label job in order and stops at the first refusal: settings, log, label
 * texts, labels of the chosen kind, sheet check. The settings come first because loading the log
 * writes the company name into them.
 */
#include "kolmark/core/labeljob.h"

#include "common/messagesink.h"
#include "kolmark/core/jarrows.h"
#include "kolmark/core/labellog.h"
#include "kolmark/core/labelsetup.h"

int PrepareLabelJob(const std::filesystem::path& logPath, LabelKind mode, PageSizeMm page,
                    LabelSetup& setup, LabelDocument& document, MessageSink& sink) {
    setup.Load();
    if (!LoadLabelLog(logPath, document, setup.Settings, sink)) return kLabelJobFailed;
    // Has to run before the labels are made: the jar date and the box boring name used below are
    // set here.
    document.RefreshLabelTexts();
    if (mode == kJarLabels) {
        // Labels with a depth of hundreds of digits, or without the tests
        // after a depth that is no number, are not printed.
        if (!CheckTestDepths(document.Log, sink)) return kLabelJobFailed;
        if (CountLabelTests(document.Log) == 0) sink.Show(kMessageNoNValueTests, logPath.string());
        AddAllJarRows(document.Log, document.JarRows, document.Jar.DateText, JarRowOptions{},
                      ElevationFromItem(document.Log.TitleItems[kItemElevation]),
                      setup.Settings.DepthUnitText, sink);
        document.Jar.Count = document.JarRows.LastFilledRow();
    } else {
        // Entries count from 1, and the second bound keeps a large count inside BoxBorings.
        for (int n = 1; n <= document.Box.Count && n <= kBoxBoringCount; ++n) {
            document.BoxBorings[n] = document.Box.BoringName;
        }
    }
    const int result = ValidateSheetLayout(setup.Sheets(mode).InUse(), page, sink);
    return SheetRefused(result) ? kLabelJobFailed : kLabelJobPrinted;
}
