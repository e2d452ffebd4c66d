// The pattern table (PtnvcJG.ndx) and a bitmap pattern (Jbptn/J<n>.BMP).

#include "common/patternbitmap.h"
#include "common/textfile.h"
#include "fuzz/fuzzinput.h"
#include "logstore/patterncolors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    PatternColorTable table;
    ParsePatternColors(SplitLines(bytes), table);
    DecodePatternBitmap(bytes);
    return 0;
}
