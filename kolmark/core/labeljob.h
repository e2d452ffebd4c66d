#pragma once
// What the headless label job does before any page is drawn: the settings of
// the data folder, the log through the one load path, the labels made as the
// jar and box data dialogs would make them, and the sheet checked against the
// page. The Qt side (kolmark/printjob.h) then draws every page.

#include <filesystem>

#include "kolmark/core/labelsheets.h"

class LabelSetup;
class MessageSink;
struct LabelDocument;

// A log that holds no N-value test: its jar labels show only the fixed texts.
inline constexpr int kMessageNoNValueTests = 61900;

// Exit codes of the label job.
inline constexpr int kLabelJobPrinted = 0;
inline constexpr int kLabelJobFailed = 1;
inline constexpr int kLabelJobUsage = 2;

// Loads `setup` and the log at `logPath` into `document` and makes the labels
// of `mode`: jar labels are one row per N-value test with the options off and
// the sampling date the jar date text; box labels carry the log's boring name
// on each label of the box count. Then the sheet in use is validated against
// `page`. Returns kLabelJobPrinted when pages are to be drawn (a sheet that
// only warns and a log without tests included), kLabelJobFailed after the
// message of a refused load, of jar labels whose test depths are not all
// usable numbers (CheckTestDepths), or of a sheet that the check refuses
// (SheetRefused), as the window's print refuses it.
int PrepareLabelJob(const std::filesystem::path& logPath, LabelKind mode, PageSizeMm page,
                    LabelSetup& setup, LabelDocument& document, MessageSink& sink);
