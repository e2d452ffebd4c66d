/*
 * Connects the settings object to the masters kept beside it, so that loading a data folder fills
 * them.
 */
#include "kolv/appstate.h"

// Members are built in declaration order and `setup` is declared last, so the masters its hooks
// write to already exist if a hook runs during construction. The hooks keep `this`, which is why
// the object must not be copied.
AppState::AppState(const std::filesystem::path& shippedData, MessageSink& sink)
    : setup(shippedData, sink,
            SystemSetupHooks{
                [this, &sink](const std::filesystem::path& path) {
                    LoadColumnItemMaster(columnItems, path, sink);
                },
                {},
                [this, &sink](const std::filesystem::path& path) {
                    LoadPatternColors(patternColors, path, sink);
                },
                [this, &sink](const std::filesystem::path& path, int set) {
                    LoadGeoNameMaster(dictionary, path, set, sink);
                },
            }) {}
