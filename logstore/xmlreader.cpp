#include "logstore/xmlreader.h"

#include <expat.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "common/cp932.h"
#include "common/numtext.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The encoding name of an XML declaration at the very start of the bytes.
std::string DeclaredEncoding(std::string_view bytes) {
    if (!StartsWith(bytes, "<?xml")) return std::string();
    const size_t end = bytes.find("?>");
    const std::string_view decl = bytes.substr(0, end);
    size_t p = decl.find("encoding");
    if (p == std::string_view::npos) return std::string();
    p += 8;
    while (p < decl.size() && (decl[p] == ' ' || decl[p] == '\t' || decl[p] == '\r' ||
                               decl[p] == '\n' || decl[p] == '=')) {
        ++p;
    }
    if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\'')) return std::string();
    const char quote = decl[p];
    const size_t close = decl.find(quote, p + 1);
    if (close == std::string_view::npos) return std::string();
    return std::string(decl.substr(p + 1, close - p - 1));
}

// True when the bytes are well-formed UTF-8; `nonAscii` tells whether any
// byte above 0x7F occurred.
bool IsValidUtf8(std::string_view s, bool& nonAscii) {
    nonAscii = false;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        // Most of a document is ASCII markup: step over it eight bytes at a time.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        if (p >= end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        nonAscii = true;
        // Japanese text is mostly three-byte characters whose lead byte sets
        // no narrower bound on the next byte.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && end - p > 2 && (p[1] & 0xC0) == 0x80 &&
            (p[2] & 0xC0) == 0x80) {
            p += 3;
            continue;
        }
        int n;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= n) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= n; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        }
        p += n + 1;
    }
    return true;
}

bool IsShiftJisName(const std::string& lower) {
    static const char* const kNames[] = {"shift_jis",   "shift-jis",  "sjis",   "x-sjis",
                                         "ms_kanji",    "csshiftjis", "cp932",  "ms932",
                                         "windows-31j", "x-ms-cp932", "ibm-943"};
    for (const char* name : kNames) {
        if (lower == name) return true;
    }
    return false;
}

void Fail(XmlReadError* error, int messageId, int line, int column, std::string detail,
          size_t offset = 0) {
    if (!error) return;
    error->messageId = messageId;
    error->line = line;
    error->column = column;
    error->argument = XmlPositionText(line, column);
    error->detail = std::move(detail);
    error->offset = offset;
}

bool IsAsciiNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// Whether the "&" at `at` begins a reference: "&#digits;", "&#xhex;" or
// "&name;" (a name of ASCII name characters or any non-ASCII character).
bool StartsReference(std::string_view text, size_t at) {
    size_t p = at + 1;
    if (p < text.size() && text[p] == '#') {
        ++p;
        const bool hex = p < text.size() && text[p] == 'x';
        if (hex) ++p;
        const size_t digits = p;
        while (p < text.size() && (std::isdigit(static_cast<unsigned char>(text[p])) ||
                                   (hex && std::isxdigit(static_cast<unsigned char>(text[p]))))) {
            ++p;
        }
        return p > digits && p < text.size() && text[p] == ';';
    }
    const size_t name = p;
    while (p < text.size() &&
           (IsAsciiNameByte(text[p]) || static_cast<unsigned char>(text[p]) >= 0x80)) {
        ++p;
    }
    return p > name && p < text.size() && text[p] == ';';
}

// Line (from 1) of byte `offset` of a text whose line breaks are single
// bytes `lineFeed` of `unit` bytes each.
int LineAt(std::string_view bytes, size_t offset, size_t unit, size_t lfIndex) {
    int line = 1;
    for (size_t i = 0; i + unit <= offset && i + unit <= bytes.size(); i += unit) {
        if (bytes[i + lfIndex] == '\n') {
            bool onlyLf = true;
            for (size_t k = 0; k < unit; ++k) {
                if (k != lfIndex && bytes[i + k] != 0) onlyLf = false;
            }
            if (onlyLf) ++line;
        }
    }
    return line;
}

void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out, XmlReadError* error) {
    const size_t lf = bigEndian ? 1 : 0;
    auto unitAt = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    size_t i = 0;
    if (bytes.size() >= 2 && unitAt(0) == 0xFEFF) i = 2;
    out.clear();
    out.reserve(bytes.size() * 3 / 2);
    while (i < bytes.size()) {
        if (i + 1 >= bytes.size()) {
            Fail(error, kMessageXmlCutShort, LineAt(bytes, i, 2, lf), 1,
                 "odd number of bytes in UTF-16");
            return false;
        }
        unsigned long cp = unitAt(i);
        i += 2;
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < bytes.size()) {
            const unsigned long low = unitAt(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            Fail(error, kMessageXmlBadEncoding, LineAt(bytes, i - 2, 2, lf), 1,
                 "unpaired surrogate in UTF-16");
            return false;
        }
        AppendUtf8(out, cp);
    }
    return true;
}

bool DecodeWithIconv(std::string_view bytes, const std::string& encoding, std::string& out,
                     XmlReadError* error) {
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        Fail(error, kMessageXmlBadEncoding, 1, 1, "unknown encoding " + encoding);
        return false;
    }
    out.clear();
    char* src = const_cast<char*>(bytes.data());
    size_t srcLeft = bytes.size();
    char buffer[4096];
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            const size_t at = bytes.size() - srcLeft;
            Fail(error, kMessageXmlBadEncoding, LineAt(bytes, at, 1, 0), 1,
                 "bytes not in " + encoding);
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

// What expat's callbacks share.
struct ParseContext {
    explicit ParseContext(XML_Parser p, XmlPieceHandler handler) : parser(p), onPiece(handler) {}
    XML_Parser parser = nullptr;
    XmlPieceHandler onPiece;
    bool stopped = false;  // the caller asked to stop
    bool entityDeclared = false;
    // Where the text that made an element's too long begins: the parser
    // knows it only while it hands the text over.
    bool textTooLong = false;
    int textLine = 0;
    int textColumn = 0;
    // The element opened last, while no child or end has followed it: whether
    // it is a leaf is known only at its end or at its first child.
    bool pending = false;
    std::string pendingName;
    std::string pendingText;
    std::vector<std::pair<std::string, std::string>> pendingAttributes;

    void Emit(XmlPiece::Kind kind, std::string_view name, std::string_view text,
              bool withAttributes) {
        if (stopped) return;
        XmlPiece piece;
        piece.kind = kind;
        piece.name = name;
        piece.text = text;
        piece.attributes = withAttributes ? &pendingAttributes : nullptr;
        if (!onPiece(piece)) {
            stopped = true;
            XML_StopParser(parser, XML_FALSE);
        }
    }
    // The name lengths of the elements open around the current one: a closing
    // tag names the element opened last, so its length need not be counted.
    std::vector<size_t> openLengths;

    void FlushPendingAsOpen() {
        if (!pending) return;
        pending = false;
        openLengths.push_back(pendingName.size());
        Emit(XmlPiece::Open, pendingName, std::string_view(), true);
    }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* c = static_cast<ParseContext*>(data);
    c->FlushPendingAsOpen();
    c->pending = true;
    c->pendingName.assign(name);
    c->pendingText.clear();
    c->pendingAttributes.clear();
    for (const XML_Char** a = attributes; a && *a; a += 2) {
        c->pendingAttributes.emplace_back(a[0], a[1]);
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* c = static_cast<ParseContext*>(data);
    if (c->pending) {
        c->pending = false;
        c->Emit(XmlPiece::Leaf, c->pendingName, c->pendingText, true);
    } else if (!c->openLengths.empty()) {
        const size_t length = c->openLengths.back();
        c->openLengths.pop_back();
        c->Emit(XmlPiece::Close, std::string_view(name, length), std::string_view(), false);
    } else {
        c->Emit(XmlPiece::Close, name, std::string_view(), false);
    }
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto* c = static_cast<ParseContext*>(data);
    if (!c->pending) return;
    if (c->pendingText.size() + static_cast<size_t>(length) > kLongestXmlText) {
        c->textTooLong = true;
        c->textLine = static_cast<int>(XML_GetCurrentLineNumber(c->parser));
        c->textColumn = static_cast<int>(XML_GetCurrentColumnNumber(c->parser)) + 1;
        XML_StopParser(c->parser, XML_FALSE);
        return;
    }
    c->pendingText.append(text, static_cast<size_t>(length));
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
    auto* c = static_cast<ParseContext*>(data);
    c->entityDeclared = true;
    XML_StopParser(c->parser, XML_FALSE);
}

bool IsCutShort(XML_Error code) {
    return code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
           code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

}  // namespace

XmlEncoding DetectXmlEncoding(std::string_view bytes, std::string* declared) {
    if (declared) declared->clear();
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return XmlEncoding::Utf8;
    if (HasUtf16Signature(bytes)) {
        return StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, std::string_view("<\0?\0", 4))
                   ? XmlEncoding::Utf16LE
                   : XmlEncoding::Utf16BE;
    }
    const std::string name = DeclaredEncoding(bytes);
    if (declared) *declared = name;
    const std::string lower = AsciiLower(name);
    if (lower.empty() || lower == "utf-8" || lower == "utf8") return XmlEncoding::Utf8;
    bool nonAscii = false;
    if (IsValidUtf8(bytes, nonAscii) && nonAscii) return XmlEncoding::Utf8;
    if (IsShiftJisName(lower)) return XmlEncoding::Cp932;
    return XmlEncoding::Declared;
}

bool HasUtf16Signature(std::string_view bytes) {
    return StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF") ||
           StartsWith(bytes, std::string_view("<\0?\0", 4)) ||
           StartsWith(bytes, std::string_view("\0<\0?", 4));
}

bool DeclaresShiftJisWithoutMark(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF") || HasUtf16Signature(bytes)) return false;
    return IsShiftJisName(AsciiLower(DeclaredEncoding(bytes)));
}

bool DecodeXmlBytes(std::string_view bytes, std::string& storage, std::string_view& utf8,
                    XmlReadError* error) {
    std::string declared;
    bool ok = true;
    switch (DetectXmlEncoding(bytes, &declared)) {
        case XmlEncoding::Utf8:
            if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
            utf8 = bytes;
            return true;
        case XmlEncoding::Utf16LE:
            ok = DecodeUtf16(bytes, false, storage, error);
            break;
        case XmlEncoding::Utf16BE:
            ok = DecodeUtf16(bytes, true, storage, error);
            break;
        case XmlEncoding::Cp932:
            // Bytes that are not CP932 come out as U+FFFD and end as "〓"
            // with the importer's warning.
            storage = Cp932ToUtf8(bytes);
            break;
        case XmlEncoding::Declared:
            ok = DecodeWithIconv(bytes, declared, storage, error);
            break;
    }
    utf8 = storage;
    return ok;
}

namespace {

// Runs `parse` on `parser` with the reader's handlers and turns its outcome
// into the reader's result.
template <class Parse>
bool RunParser(XML_Parser parser, XmlPieceHandler onPiece, XmlReadError* error, Parse parse) {
    ParseContext context(parser, onPiece);
    XML_SetUserData(parser, &context);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetEntityDeclHandler(parser, OnEntityDecl);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    const XML_Status status = parse();
    const bool ok = status == XML_STATUS_OK || context.stopped;
    if (!ok) {
        const int line = static_cast<int>(XML_GetCurrentLineNumber(parser));
        const int column = static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1;
        const XML_Error code = XML_GetErrorCode(parser);
        if (context.entityDeclared) {
            Fail(error, kMessageXmlEntityDecl, line, column, "entity declaration");
        } else if (context.textTooLong) {
            Fail(error, kMessageXmlTextTooLong, context.textLine, context.textColumn,
                 "text too long");
        } else {
            Fail(error, IsCutShort(code) ? kMessageXmlCutShort : kMessageXmlMalformed, line, column,
                 XML_ErrorString(code), static_cast<size_t>(XML_GetCurrentByteIndex(parser)));
        }
    }
    return ok;
}

// The document is UTF-8 by the time it is parsed, whatever its declaration
// says; naming the encoding makes expat ignore the declaration.
constexpr const char* kParserEncoding = "UTF-8";

// Making a parser costs more than parsing a small document, and a reset
// parser keeps the memory it has grown (its input buffer, tag stack and
// pools): each thread keeps the parsers it is done with for its next
// documents. A load uses two at a time (the detection of the file's kind
// and the import). A parser whose buffer held a large document is freed
// instead, so that no thread keeps that much memory.
class ParserPool {
public:
    ParserPool() = default;
    ParserPool(const ParserPool&) = delete;
    ParserPool& operator=(const ParserPool&) = delete;
    ~ParserPool() {
        for (XML_Parser parser : kept_) XML_ParserFree(parser);
    }

    // A parser without handlers, ready for a document; nullptr when no
    // memory can be had.
    XML_Parser Take() {
        if (kept_.empty()) return XML_ParserCreate(kParserEncoding);
        XML_Parser parser = kept_.back();
        kept_.pop_back();
        return parser;
    }
    // `bufferBytes`: the most bytes its input buffer was asked for.
    void Give(XML_Parser parser, size_t bufferBytes) {
        if (!parser) return;
        if (kept_.size() < kKept && bufferBytes <= kLargestKept &&
            XML_ParserReset(parser, kParserEncoding)) {
            kept_.push_back(parser);
            return;
        }
        XML_ParserFree(parser);
    }

private:
    static constexpr size_t kKept = 2;
    static constexpr size_t kLargestKept = size_t{4} << 20;
    std::vector<XML_Parser> kept_;
};

ParserPool& ThreadParsers() {
    thread_local ParserPool pool;
    return pool;
}

}  // namespace

bool ReadXmlPieces(std::string_view utf8, XmlPieceHandler onPiece, XmlReadError* error) {
    XML_Parser parser = ThreadParsers().Take();
    if (!parser) {
        Fail(error, kMessageXmlMalformed, 0, 0, "out of memory");
        return false;
    }
    const bool ok = RunParser(parser, onPiece, error, [&] {
        XML_Status status = XML_STATUS_OK;
        constexpr size_t kChunk = size_t{1} << 30;
        size_t done = 0;
        do {
            const size_t n = std::min(kChunk, utf8.size() - done);
            const bool last = done + n == utf8.size();
            status = XML_Parse(parser, utf8.data() + done, static_cast<int>(n), last);
            done += n;
        } while (status == XML_STATUS_OK && done < utf8.size());
        return status;
    });
    // The parser copies the text into its buffer.
    ThreadParsers().Give(parser, utf8.size());
    return ok;
}

XmlInputBuffer::XmlInputBuffer() = default;

XmlInputBuffer::~XmlInputBuffer() { ThreadParsers().Give(parser_, room_); }

char* XmlInputBuffer::Room(size_t size) {
    // A parser that has parsed starts afresh; one that has only been given
    // room grows it (nothing written there counts until it is parsed).
    if (parser_ && parsed_) XML_ParserReset(parser_, kParserEncoding);
    length_ = 0;
    parsed_ = false;
    data_ = nullptr;
    // The parser counts its buffer in int.
    if (size <= static_cast<size_t>(INT_MAX)) {
        if (!parser_) parser_ = ThreadParsers().Take();
        if (parser_) data_ = static_cast<char*>(XML_GetBuffer(parser_, static_cast<int>(size)));
        if (data_) room_ = std::max(room_, size);
        if (data_) {
            std::string().swap(spill_);
            return data_;
        }
    }
    spill_.resize(size);
    data_ = spill_.data();
    return data_;
}

bool XmlInputBuffer::ReadPieces(std::string_view utf8, XmlPieceHandler onPiece,
                                XmlReadError* error) {
    const bool inPlace = parser_ && !parsed_ && spill_.empty() && length_ > 0 &&
                         utf8.data() == data_ && utf8.size() == length_;
    if (!inPlace) return ReadXmlPieces(utf8, onPiece, error);
    parsed_ = true;
    return RunParser(parser_, onPiece, error, [&] {
        return XML_ParseBuffer(parser_, static_cast<int>(length_), XML_TRUE);
    });
}

std::string XmlPositionText(int line, int column) {
    return StrPrintf("%d行目 %d文字目", line, column);
}

bool FailsAtBareAmpersand(std::string_view utf8, const XmlReadError& error) {
    if (error.messageId != kMessageXmlMalformed || error.offset > utf8.size()) return false;
    // The parser stops after the name or number that follows the "&".
    size_t p = error.offset;
    while (p > 0 && p - 1 < utf8.size()) {
        const char c = utf8[p - 1];
        if (c == '&') return !StartsReference(utf8, p - 1);
        if (!IsAsciiNameByte(c) && c != '#' && static_cast<unsigned char>(c) < 0x80) return false;
        --p;
    }
    return false;
}

std::string EscapeBareAmpersands(std::string_view utf8, std::vector<size_t>* at) {
    struct Skip {
        std::string_view open, close;
    };
    // Inside these an "&" is text as it stands.
    static constexpr Skip kSkips[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    std::string out;
    out.reserve(utf8.size() + 64);
    size_t p = 0;
    while (p < utf8.size()) {
        const char c = utf8[p];
        if (c == '<') {
            bool skipped = false;
            for (const Skip& skip : kSkips) {
                if (utf8.substr(p, skip.open.size()) != skip.open) continue;
                const size_t close = utf8.find(skip.close, p + skip.open.size());
                const size_t end =
                    close == std::string_view::npos ? utf8.size() : close + skip.close.size();
                out.append(utf8.substr(p, end - p));
                p = end;
                skipped = true;
                break;
            }
            if (skipped) continue;
        }
        if (c == '&' && !StartsReference(utf8, p)) {
            if (at) at->push_back(p);
            out.append("&amp;");
        } else {
            out.push_back(c);
        }
        ++p;
    }
    return out;
}

void XmlTextPosition(std::string_view utf8, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    offset = std::min(offset, utf8.size());
    for (size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;  // trail bytes of a character are not counted
        }
    }
}
