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
