#include "common/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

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

std::string Utf8ToCp932(std::string_view utf8, int* replaced) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Run(utf8, "\x81\xAC", SkipUtf8, replaced);
}
