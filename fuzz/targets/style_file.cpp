// A style file read as the initial style (SyInit.kvs).

#include "common/messagesink.h"
#include "fuzz/fuzzinput.h"
#include "logstore/logtables.h"
#include "logstore/startupfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::WriteInput("SyInit.kvs", fuzz::Bytes(data, size));
    LogTables tables;
    RecordingSink sink;
    InitialStyleReader reader;
    reader.Read(path, tables, sink);
    return 0;
}
