#pragma once
// The state of the editor that outlives every window: the open log, the
// settings block with the data-folder paths and font slots, the masters, the
// changed flag that the frame asks when it closes and the screen width the
// view sizes itself by. One object, owned by the application and handed to
// the frame and the view.

#include <filesystem>

#include "logstore/columnitemmaster.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logtables.h"
#include "logstore/patterncolors.h"
#include "logstore/systemsetup.h"

class MessageSink;

struct AppState {
    // `shippedData` is the data folder shipped with the program; `sink` gets
    // every message of the start-up loading and must outlive this object.
    AppState(const std::filesystem::path& shippedData, MessageSink& sink);
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // 1 after a data command was closed with OK; 0 after a log was loaded or saved.
    int DataChangedFlag = 0;
    // The screen width in pixels, stored when the main frame is created.
    int ScreenWidthPx = 0;

    LogTables tables;
    GeoNameDictionary dictionary;
    ColumnItemDefs columnItems;
    PatternColorTable patternColors;  // the colours of the vector patterns (PtnvcJG.ndx)
    SystemSetup setup;
};
