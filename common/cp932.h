#pragma once
// The one conversion between CP932 (the files' code page, with the NEC and IBM
// extension characters such as ① and Ⅰ) and UTF-8. The Qt-free importers use
// it directly; platform/ builds every Qt string through it.

#include <string>
#include <string_view>

// CP932 bytes to UTF-8. A byte sequence that is not CP932 (a lone lead byte,
// an undefined code) becomes U+FFFD, so a damaged text still shows.
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 to CP932. A character that CP932 cannot hold, or a byte that is not
// UTF-8, becomes "〓" (0x81 0xAC); `replaced`, when given, counts them.
std::string Utf8ToCp932(std::string_view utf8, int* replaced = nullptr);
// The same written over `out`, whose room is used again; `utf8` must not
// lie in `out`.
void Utf8ToCp932Into(std::string_view utf8, std::string& out, int* replaced = nullptr);

// How the bytes of a file that the suite reads as CP932 text are coded. A
// text editor on Linux saves UTF-8, in which every character beyond ASCII is
// a lead byte of 0xC2..0xF4 and one to three trail bytes of 0x80..0xBF.
// CP932 text can be well-formed UTF-8 too: any two half-width kana from
// ﾂ..ﾟ and ｡..ｿ pair as a two-byte character (ﾚｷ as U+06B7, ﾎｱ as α), and a
// kanji of 0xE0..0xEF with a trail byte of 0x80..0xBF makes a three-byte one
// with the byte after it. So a file is taken for UTF-8 only where that
// reading holds Japanese text, as every UTF-8 copy of a log does: kana,
// kanji, CJK punctuation or full-width forms (three bytes or more each), a
// character beyond the BMP, or a byte order mark at its start. The kana and full-width signs CP932 text
// is mostly made of begin with 0x81..0x9F, a trail byte in UTF-8, so none
// of 1,716 distinct field texts of real exchange files, put in CP932,
// nor a line of the suite's own CP932 files, is UTF-8 at all; what is left
// takes a rare kanji (lead 0xE3..0xE9) met exactly before a kana or a sign
// whose second byte is ASCII, in a file with nothing else beyond ASCII out
// of step, and is told as read from UTF-8.
enum class TextCoding {
    Cp932,         // not UTF-8 holding Japanese text: read as CP932, as it always was
    Utf8,          // valid UTF-8 holding Japanese text
    Utf8CutShort,  // the same, ending inside a character (a file cut short)
};
TextCoding TextCodingOf(std::string_view bytes);

// UTF-8 text (TextCoding::Utf8) as CP932 in `out`, a byte order mark at its
// start dropped. False when a character has no CP932 form (nothing is put in
// its place); `at` then receives the offset in `utf8` of the first such.
// `utf8` must not lie in `out`.
bool Utf8TextToCp932(std::string_view utf8, std::string& out, size_t* at = nullptr);
