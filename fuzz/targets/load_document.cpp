// The one load path of the editor over any file: the kind is detected from
// the bytes, so the corpus of every log kind (current, older, exchange XML,
// foreign text logs, style files) reaches its own reader from here.

#include "common/messagesink.h"
#include "fuzz/fuzzinput.h"
#include "logstore/geonamedictionary.h"
#include "logstore/logdocument.h"
#include "logstore/logtables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GeoNameDictionary dictionary;
    const auto path = fuzz::WriteInput("input.kvw", fuzz::Bytes(data, size));
    LogTables tables;
    RecordingSink sink;
    LoadLogDocument(path, tables, LogLoadServices{dictionary, {}}, sink);
    return 0;
}
