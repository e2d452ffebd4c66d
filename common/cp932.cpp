#include "common/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

// One converter per direction and thread; iconv descriptors keep shift state
// and are not safe to share between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; at each byte that cannot be converted, skips `skip(in)`
    // bytes and appends `replacement`.
    template <typename Skip>
    std::string Run(std::string_view in, std::string_view replacement, Skip skip, int* replaced) {
        std::string out;
        if (replaced) *replaced = 0;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 3 / 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a sequence cut short at the end): replace it.
            const size_t n = std::min(srcLeft, skip(std::string_view(src, srcLeft)));
            src += n;
            srcLeft -= n;
            out.append(replacement);
            if (replaced) ++*replaced;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Bytes of the undecodable CP932 sequence at the start of `s`.
size_t SkipCp932(std::string_view s) {
    const auto c = static_cast<unsigned char>(s[0]);
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && s.size() >= 2) {
        const auto t = static_cast<unsigned char>(s[1]);
        if (t >= 0x40 && t <= 0xFC && t != 0x7F) return 2;
    }
    return 1;
}

// Bytes of the character (or stray byte) at the start of UTF-8 text `s`.
size_t SkipUtf8(std::string_view s) {
    const auto c = static_cast<unsigned char>(s[0]);
    size_t n = 1;
    if (c >= 0xF0 && c <= 0xF4) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC2 && c <= 0xDF) n = 2;
    if (n == 1) return 1;
    for (size_t i = 1; i < n; ++i) {
        if (i >= s.size()) return i;
        const auto t = static_cast<unsigned char>(s[i]);
        if (t < 0x80 || t > 0xBF) return i;
    }
    return n;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Run(cp932, "\xEF\xBF\xBD", SkipCp932, nullptr);
}

namespace {

// The length of the well-formed UTF-8 character at the start of `s` (1 for
// ASCII); 0 when the bytes there are none, with `cut` set when they begin
// one that `s` ends inside. `point`, when given, receives the character.
size_t Utf8CharLength(std::string_view s, bool& cut, char32_t* point = nullptr) {
    const auto c = static_cast<unsigned char>(s[0]);
    if (c < 0x80) {
        if (point) *point = c;
        return 1;
    }
    size_t n = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    char32_t value = c & (0x7Fu >> n);
    for (size_t k = 1; k < n; ++k) {
        if (k >= s.size()) {
            cut = true;
            return 0;
        }
        const auto t = static_cast<unsigned char>(s[k]);
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return 0;
        value = value << 6 | (t & 0x3Fu);
    }
    if (point) *point = value;
    return n;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8, int* replaced) {
    std::string out;
    Utf8ToCp932Into(utf8, out, replaced);
    return out;
}

void Utf8ToCp932Into(std::string_view utf8, std::string& out, int* replaced) {
    thread_local Converter converter("CP932", "UTF-8");
    // Text is converted value by value, and iconv's cost per call outweighs
    // its work on a short value. So each thread keeps the code of every BMP
    // character that iconv has converted once (0: not asked yet, 1: no CP932
    // code, a byte, or lead byte << 8 | trail byte); ASCII stands for itself
    // once iconv has shown that it does. Anything else (a character beyond
    // the BMP, bytes that are no UTF-8) goes to iconv whole.
    struct Free {
        void operator()(uint16_t* p) const { std::free(p); }
    };
    thread_local std::unique_ptr<uint16_t[], Free> codes;
    thread_local int asciiIsItself = -1;
    if (asciiIsItself < 0) {
        std::string ascii;
        for (int c = 1; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
        asciiIsItself = converter.Run(ascii, "\x81\xAC", SkipUtf8, nullptr) == ascii ? 1 : 0;
        if (asciiIsItself) {
            // Zeroed by the system page by page as characters touch them: a
            // start that converts a few paths does not clear all 128 KB.
            codes.reset(static_cast<uint16_t*>(std::calloc(0x10000, sizeof(uint16_t))));
            if (!codes) throw std::bad_alloc();
        }
    }
    if (!asciiIsItself) {
        out = converter.Run(utf8, "\x81\xAC", SkipUtf8, replaced);
        return;
    }

    // No character is longer in CP932 than in UTF-8 (〓 included).
    out.resize(utf8.size());
    char* to = out.data();
    uint16_t* const table = codes.get();
    int count = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t cp = 0;
        // Japanese text is mostly three-byte characters that need none of
        // the bounds of E0 and ED: those are decoded here without a call.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && i + 2 < utf8.size() &&
            (bytes[i + 1] & 0xC0) == 0x80 && (bytes[i + 2] & 0xC0) == 0x80) {
            length = 3;
            cp = (c & 0x0Fu) << 12 | (bytes[i + 1] & 0x3Fu) << 6 | (bytes[i + 2] & 0x3Fu);
        } else {
            bool cut = false;
            char32_t point = 0;
            length = Utf8CharLength(utf8.substr(i), cut, &point);
            cp = length == 2 || length == 3 ? point : 0;  // beyond the BMP: iconv's
        }
        if (cp == 0) {
            out = converter.Run(utf8, "\x81\xAC", SkipUtf8, replaced);
            return;
        }
        uint16_t& code = table[cp];
        if (code == 0) {
            int missing = 0;
            const std::string one =
                converter.Run(utf8.substr(i, length), "\x81\xAC", SkipUtf8, &missing);
            if (missing > 0) {
                code = 1;
            } else if (one.size() == 1 && static_cast<unsigned char>(one[0]) > 1) {
                code = static_cast<unsigned char>(one[0]);
            } else if (one.size() == 2 && static_cast<unsigned char>(one[0]) >= 0x80) {
                code = static_cast<uint16_t>(static_cast<unsigned char>(one[0]) << 8 |
                                             static_cast<unsigned char>(one[1]));
            } else {
                out = converter.Run(utf8, "\x81\xAC", SkipUtf8, replaced);
                return;
            }
        }
        if (code == 1) {
            *to++ = '\x81';
            *to++ = '\xAC';
            ++count;
        } else if (code < 0x100) {
            *to++ = static_cast<char>(code);
        } else {
            *to++ = static_cast<char>(code >> 8);
            *to++ = static_cast<char>(code & 0xFF);
        }
        i += length;
    }
    out.resize(static_cast<size_t>(to - out.data()));
    if (replaced) *replaced = count;
}

namespace {

// Whether `point` is a character of the kinds that Japanese text is made
// of, three bytes in UTF-8: kana, kanji, CJK punctuation and the full-width
// and half-width forms; or one beyond the BMP (emoji, kanji such as 𠮷),
// which CP932 text makes only from a user-defined character of lead 0xF0.
// Two-byte characters (Latin accents, Greek, Cyrillic, Arabic) are no such
// evidence: any two half-width kana whose first is one of ﾂ..ﾟ and whose
// second one of ｡..ｿ make one, as does such a kana before a full-width sign
// whose second byte is ASCII ("ﾃ、").
bool IsJapaneseTextCharacter(char32_t point) {
    return (point >= 0x3000 && point <= 0x30FF) ||   // CJK punctuation, hiragana, katakana
           (point >= 0x3400 && point <= 0x4DBF) ||   // kanji, extension A
           (point >= 0x4E00 && point <= 0x9FFF) ||   // kanji
           (point >= 0xF900 && point <= 0xFAFF) ||   // compatibility kanji (﨑)
           (point >= 0xFF00 && point <= 0xFFEF) ||   // full-width and half-width forms
           (point >= 0x10000 && point <= 0x3FFFF);   // emoji, kanji beyond the BMP
}

}  // namespace

TextCoding TextCodingOf(std::string_view bytes) {
    // A mark of UTF-8 at the start is evidence of its own: in CP932 it would
    // be an undefined two-byte code and a kana.
    bool japanese = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        bool cut = false;
        char32_t point = 0;
        const size_t n = Utf8CharLength(bytes.substr(i), cut, &point);
        if (n == 0) {
            // A lead byte at the end is evidence of UTF-8 only after Japanese
            // text in it: read as CP932, it may be a whole half-width kana,
            // or a two-byte character cut short, which the CP932 reading
            // tells.
            return cut && japanese ? TextCoding::Utf8CutShort : TextCoding::Cp932;
        }
        japanese = japanese || IsJapaneseTextCharacter(point);
        i += n;
    }
    return japanese ? TextCoding::Utf8 : TextCoding::Cp932;
}

bool Utf8TextToCp932(std::string_view utf8, std::string& out, size_t* at) {
    // Some editors begin a UTF-8 file with U+FEFF, which CP932 has no form
    // for and which is no part of the text.
    const size_t start = utf8.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    int replaced = 0;
    Utf8ToCp932Into(utf8.substr(start), out, &replaced);
    if (replaced == 0) return true;
    out.clear();
    if (at == nullptr) return false;
    *at = utf8.size();
    for (size_t i = start; i < utf8.size();) {
        bool cut = false;
        const size_t n = std::max<size_t>(1, Utf8CharLength(utf8.substr(i), cut));
        int missing = 0;
        (void)Utf8ToCp932(utf8.substr(i, n), &missing);
        if (missing > 0) {
            *at = i;
            break;
        }
        i += n;
    }
    return false;
}
