// Rewrites a UTF-8 C++ source so that every non-ASCII character inside a
// string or character literal becomes the octal escapes of its CP932 bytes:
//   escape_literals IN OUT
// Clang has no CP932 execution character set, so a clang build (the fuzzing
// build with AFL++'s clang compiler) compiles these copies of the sources that
// GCC compiles with -fexec-charset=CP932; the bytes in the program are the same.
// Octal escapes always take three digits, so a digit that follows one in the
// literal is never read into it. Comments and code outside literals are copied
// as they are; a raw string literal with a non-ASCII character cannot hold
// escapes, so it is refused (as is a character CP932 cannot hold, which GCC
// refuses too).

#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool ToCp932(const std::string& utf8, std::string& out) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = utf8;
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char buffer[16];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    if (ok) out.assign(buffer, outPtr);
    return ok;
}

size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the quote at `i` opens a literal: not when it is a digit separator
// (1'000), and for a prefixed literal (u8"", L'') when the prefix is a word.
bool OpensLiteral(const std::string& s, size_t i) {
    if (i == 0 || !IsIdentifierChar(s[i - 1])) return true;
    size_t start = i;
    while (start > 0 && IsIdentifierChar(s[start - 1])) --start;
    const std::string prefix = s.substr(start, i - start);
    return prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L" || prefix == "R" ||
           prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: escape_literals IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "escape_literals: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Diagnostics name the source itself.
    std::string out = "#line 1 \"" + std::string(argv[1]) + "\"\n";
    int line = 1;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], line, what);
        return 1;
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            const size_t end = s.find('\n', i);
            const size_t stop = end == std::string::npos ? s.size() : end;
            out.append(s, i, stop - i);
            i = stop;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            for (size_t k = i; k < stop; ++k) line += s[k] == '\n';
            out.append(s, i, stop - i);
            i = stop;
            continue;
        }
        if ((c == '"' || c == '\'') && OpensLiteral(s, i)) {
            const bool raw = c == '"' && i > 0 && s[i - 1] == 'R' && (i < 2 || !IsIdentifierChar(s[i - 2]) ||
                                                                    OpensLiteral(s, i - 1));
            if (raw) {
                const size_t open = s.find('(', i);
                if (open == std::string::npos) return fail("raw string without '('");
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const size_t end = s.find(close, open);
                if (end == std::string::npos) return fail("raw string without its end");
                const size_t stop = end + close.size();
                for (size_t k = i; k < stop; ++k) {
                    if (static_cast<unsigned char>(s[k]) >= 0x80) return fail("non-ASCII text in a raw string");
                    line += s[k] == '\n';
                }
                out.append(s, i, stop - i);
                i = stop;
                continue;
            }
            out += c;
            ++i;
            while (i < s.size() && s[i] != c) {
                if (s[i] == '\n') return fail("literal without its closing quote");
                if (s[i] == '\\' && i + 1 < s.size()) {
                    out.append(s, i, 2);
                    line += s[i + 1] == '\n';
                    i += 2;
                    continue;
                }
                const unsigned char b = static_cast<unsigned char>(s[i]);
                if (b < 0x80) {
                    out += s[i++];
                    continue;
                }
                const size_t n = Utf8Length(b);
                std::string bytes;
                if (i + n > s.size() || !ToCp932(s.substr(i, n), bytes)) {
                    return fail("a character that CP932 cannot hold");
                }
                for (unsigned char e : bytes) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\%03o", e);
                    out += esc;
                }
                i += n;
            }
            if (i < s.size()) out += s[i++];
            continue;
        }
        out += c;
        ++i;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    return file.good() ? 0 : 1;
}
