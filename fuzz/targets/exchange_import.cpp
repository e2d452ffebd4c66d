// The exchange XML import on bytes in memory: detection, decoding, the
// checking parser, the element table and the record tables.

#include "common/messagesink.h"
#include "fuzz/fuzzinput.h"
#include "logstore/exchangeimport.h"
#include "logstore/logtables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    int kind = DetectExchangeFileKind(bytes);
    // An input that is no exchange file still exercises the import.
    if (kind == 0) kind = 203;
    LogTables tables;
    RecordingSink sink;
    ImportExchangeXml(bytes, kind, tables, sink);
    return 0;
}
