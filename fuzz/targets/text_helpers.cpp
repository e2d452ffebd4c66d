// The CSV and CP932 helpers that every reader uses: fields of a line, the
// code-page conversions both ways, numbers read locale-free, and how a file
// read as CP932 text is coded and whether it ends inside a character.

#include <cstdlib>
#include <string>

#include "common/cp932.h"
#include "common/numtext.h"
#include "common/text.h"
#include "fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    std::string field;
    for (int n = 1; n <= 24 && GetCsvField(field, bytes, n) == 1; ++n) {
        IsNumericStart(field);
        AtoFInRange(field, -1e9, 1e9, 0.0);
        AtoIInRange(field, -1000000, 1000000);
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const int used = NextCsvField(field, rest);
        if (used <= 0 || static_cast<size_t>(used) > rest.size()) break;
        rest.remove_prefix(static_cast<size_t>(used));
    }
    const std::string utf8 = Cp932ToUtf8(bytes);
    Utf8ToCp932(utf8);
    Utf8ToCp932(bytes);
    // A file read as CP932 text: its coding, and its end. Any text read as
    // CP932 gives whole UTF-8; a character without a CP932 form lies in the text.
    if (TextCodingOf(utf8) == TextCoding::Utf8CutShort) std::abort();
    std::string converted;
    size_t at = 0;
    if (TextCodingOf(bytes) == TextCoding::Utf8 && !Utf8TextToCp932(bytes, converted, &at) &&
        at >= bytes.size()) {
        std::abort();
    }
    EndsInsideACharacter(bytes);
    return 0;
}
