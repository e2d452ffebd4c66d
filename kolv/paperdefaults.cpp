/*
 * Turns three stored integers into a paper choice and puts it on a printer. PaperDefaultsFor()
 * does the checking, and one pair of templates does the setting for both printer classes, so the
 * window and the command line cannot drift apart. The public overloads only pick the template's
 * printer type.
 */
#include "kolv/paperdefaults.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "logstore/systemsettings.h"
#include "platform/programprinter.h"

// The settings are plain integers, so each is checked against its exact values: 1, 0, 1 gives A3
// landscape, while 1, 2, 0 gives nothing because 2 is no size.
std::optional<PaperChoice> PaperDefaultsFor(int applyAtStart, int sizeSetting,
                                            int orientationSetting) {
    if (applyAtStart != 1) return std::nullopt;
    if (sizeSetting != 0 && sizeSetting != 1) return std::nullopt;
    if (orientationSetting != 0 && orientationSetting != 1) return std::nullopt;
    return PaperChoice{sizeSetting == 1, orientationSetting == 1};
}

namespace {

// QPrinter and ProgramPrinter take the same settings.
template <class Printer>
bool ApplyPaperDefaultsTo(Printer& printer, int applyAtStart, int sizeSetting,
                          int orientationSetting) {
    const std::optional<PaperChoice> choice =
        PaperDefaultsFor(applyAtStart, sizeSetting, orientationSetting);
    // Returns before the first setter, so a bad orientation never leaves the size half applied.
    if (!choice) return false;
    printer.setPageSize(QPageSize(choice->a4 ? QPageSize::A4 : QPageSize::A3));
    printer.setPageOrientation(choice->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return true;
}

// A4 portrait goes in first as the fallback. The result of ApplyPaperDefaultsTo() is ignored
// because false just means that this paper stays.
template <class Printer>
void SetUpProgramPrinterOf(Printer& printer, const SystemSettings& settings) {
    printer.setResolution(kPrintDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    ApplyPaperDefaultsTo(printer, settings.ApplyPaperAtStart, settings.PaperSizeSetting,
                         settings.PaperOrientationSetting);
}

}  // namespace

bool ApplyPaperDefaults(QPrinter& printer, int applyAtStart, int sizeSetting,
                        int orientationSetting) {
    return ApplyPaperDefaultsTo(printer, applyAtStart, sizeSetting, orientationSetting);
}

bool ApplyPaperDefaults(ProgramPrinter& printer, int applyAtStart, int sizeSetting,
                        int orientationSetting) {
    return ApplyPaperDefaultsTo(printer, applyAtStart, sizeSetting, orientationSetting);
}

void SetUpProgramPrinter(QPrinter& printer, const SystemSettings& settings) {
    SetUpProgramPrinterOf(printer, settings);
}

void SetUpProgramPrinter(ProgramPrinter& printer, const SystemSettings& settings) {
    SetUpProgramPrinterOf(printer, settings);
}
