#pragma once
// A well-formedness-checking XML reader for the exchange import, built on
// expat (which stays out of this header).
//
// The reader turns a document into the elements of a file laid out one
// element a line: an element that holds other elements gives an Open piece
// and, after its content, a Close piece; an element that holds only text (or
// nothing) gives one Leaf piece with its whole text. So the same records give
// the same pieces whatever the layout of the file: several elements on a
// line, values wrapped over lines, comments, CDATA sections, character and
// predefined entity references. Comments and processing instructions are
// skipped. No external DTD or entity is ever read; a document that declares
// entities of its own is refused, so nothing but the predefined entities and
// character references is ever expanded.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/textfile.h"

struct XmlPiece {
    enum Kind { Open, Leaf, Close };
    Kind kind = Open;
    std::string_view name;  // UTF-8
    std::string_view text;  // Leaf: the element's text as read (UTF-8), else empty
    // Open and Leaf: the attributes (name, value), UTF-8, in document order.
    const std::vector<std::pair<std::string, std::string>>* attributes = nullptr;
};

// What receives the pieces of a document: any callable that takes a piece
// and returns whether to go on, converted implicitly where it is passed. It
// refers to the callable, which must outlive it (a callable given straight to
// a call lives until the call returns), so that a piece costs one indirect
// call and nothing is allocated.
class XmlPieceHandler {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, XmlPieceHandler>>>
    XmlPieceHandler(F&& f)
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* object, const XmlPiece& piece) -> bool {
              return (*static_cast<std::remove_reference_t<F>*>(object))(piece);
          }) {}
    bool operator()(const XmlPiece& piece) const { return call_(object_, piece); }

private:
    void* object_;
    bool (*call_)(void*, const XmlPiece&);
};

// Why a document was refused. `messageId` is the string-table id to show and
// `argument` its "%1" (CP932); line and column count from 1 (0 when unknown).
struct XmlReadError {
    int messageId = 0;
    std::string argument;
    int line = 0;
    int column = 0;
    std::string detail;  // the parser's own words, English, for logs and tests
    // ReadXmlPieces: the byte offset in the UTF-8 text where the parser
    // stopped (for a bare "&", just after the name that follows it).
    size_t offset = 0;
};

// Messages of a refused exchange file.
inline constexpr int kMessageXmlMalformed = 61450;    // not well-formed, at %1
inline constexpr int kMessageXmlCutShort = 61451;     // ends before its root closes, at %1
inline constexpr int kMessageXmlBadEncoding = 61452;  // bytes not in its encoding, at %1
inline constexpr int kMessageXmlEntityDecl = 61453;   // declares entities of its own, at %1
inline constexpr int kMessageXmlTextTooLong = 61457;  // a value longer than kLongestXmlText, at %1
// Warning of a document read with its bare "&" taken as text.
inline constexpr int kMessageXmlBareAmpersand = 61456;  // "&" read as text, at %1

// The longest text an element may hold, in UTF-8 bytes: the length a line of
// a log may have, far beyond any value of an exchange file (the longest of
// the real ones is under a kilobyte). A longer one is no value of any log,
// and taking it in would cost minutes and gigabytes on the way to the sheet.
inline constexpr size_t kLongestXmlText = kLongestTextLine;

enum class XmlEncoding { Utf8, Utf16LE, Utf16BE, Cp932, Declared };

// The encoding of a document's bytes: a byte-order mark decides; else the
// first bytes of an XML declaration in UTF-16; else bytes that are valid
// UTF-8 and hold non-ASCII characters are UTF-8 whatever the declaration says;
// else the declaration (any spelling of Shift_JIS is CP932, so that NEC and
// IBM extension characters such as ① and Ⅰ survive; no declaration is UTF-8).
// `declared` receives the declared encoding name (may be empty).
XmlEncoding DetectXmlEncoding(std::string_view bytes, std::string* declared = nullptr);

// Whether the bytes start as UTF-16 text does: with a byte-order mark or with
// the "<?" of a declaration in either byte order.
bool HasUtf16Signature(std::string_view bytes);

// Whether the bytes declare a spelling of Shift_JIS and carry no byte-order
// mark or UTF-16 signature. Such a document is UTF-8 when its bytes are valid
// UTF-8 (DetectXmlEncoding), and the parser checks exactly that while it reads
// UTF-8: it can be read as UTF-8 first and decoded from CP932 only when that
// fails on bytes that are not UTF-8.
bool DeclaresShiftJisWithoutMark(std::string_view bytes);

// The document as UTF-8 without byte-order mark, line breaks in place so that
// line numbers stay those of the file: `utf8` views `bytes` when they are
// UTF-8 already, else `storage`, which receives the converted text. False
// (and `error` filled) when the bytes are not in the encoding found, or it is
// one this system cannot read.
bool DecodeXmlBytes(std::string_view bytes, std::string& storage, std::string_view& utf8,
                    XmlReadError* error = nullptr);

// Parses UTF-8 `utf8` and hands every piece to `onPiece` in document order.
// `onPiece` returns false to stop early (the parse then counts as a success).
// False, with `error` filled, when the document is not well-formed, is cut
// short, declares entities or has an element whose text is longer than
// kLongestXmlText (read no further than that); pieces handed out before the
// fault stand.
bool ReadXmlPieces(std::string_view utf8, XmlPieceHandler onPiece, XmlReadError* error = nullptr);

// A document read straight into the XML parser's own input buffer, so that
// a file is copied once (from the system into the buffer) and parsed where
// it lies. The bytes stay as read, and in place, while the object lives: the
// parser never writes its input and frees it only when it goes.
class XmlInputBuffer {
public:
    XmlInputBuffer();
    ~XmlInputBuffer();
    XmlInputBuffer(const XmlInputBuffer&) = delete;
    XmlInputBuffer& operator=(const XmlInputBuffer&) = delete;

    // Room for `size` bytes, replacing whatever was held; SetLength then
    // says how many were written. Nullptr when no memory can be had.
    char* Room(size_t size);
    void SetLength(size_t length) { length_ = length; }
    std::string_view Bytes() const { return {data_, length_}; }

    // Parses `utf8` as ReadXmlPieces does. When `utf8` is the whole of
    // Bytes() and has not been parsed in place yet, it is parsed in the
    // parser's buffer; otherwise (a decoded or repaired text, a second pass)
    // the text is copied as ReadXmlPieces copies it.
    bool ReadPieces(std::string_view utf8, XmlPieceHandler onPiece, XmlReadError* error = nullptr);

private:
    struct XML_ParserStruct* parser_ = nullptr;  // holds the buffer until it is parsed
    size_t room_ = 0;  // the most bytes the parser's buffer was asked for
    std::string spill_;  // a file too large for the parser's buffer
    char* data_ = nullptr;
    size_t length_ = 0;
    bool parsed_ = false;
};

// "N行目 M文字目": the place of a fault as the messages name it.
std::string XmlPositionText(int line, int column);

// A company name typed as "A&B" makes a file that is not well-formed, though
// its author meant the "&" as text. These two let the import read such a
// file: FailsAtBareAmpersand tells whether the fault `error` that
// ReadXmlPieces reported for `utf8` lies at an "&" that begins no entity or
// character reference ("&name;", "&#digits;", "&#xhex;"), and
// EscapeBareAmpersands writes every such "&" outside comments, CDATA sections
// and processing instructions as "&amp;". `at` receives the offsets in
// `utf8` of the "&" replaced, in order.
bool FailsAtBareAmpersand(std::string_view utf8, const XmlReadError& error);
std::string EscapeBareAmpersands(std::string_view utf8, std::vector<size_t>* at);

// Line and column (from 1, the column in characters) of byte `offset` of
// UTF-8 `utf8`.
void XmlTextPosition(std::string_view utf8, size_t offset, int& line, int& column);
