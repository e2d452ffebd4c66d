// The title-form defaults (SyForm.ndx).

#include "common/messagesink.h"
#include "fuzz/fuzzinput.h"
#include "logstore/logtables.h"
#include "logstore/startupfiles.h"

// Feeds the input to ReadFormDefaults through a scratch file, since that reader takes a path, with
// fresh tables each run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::WriteInput("SyForm.ndx", fuzz::Bytes(data, size));
    LogTables tables;
    RecordingSink sink;
    ReadFormDefaults(path, tables, sink);
    return 0;
}
