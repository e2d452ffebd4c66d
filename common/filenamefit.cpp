#include "common/filenamefit.h"

#include <limits.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr size_t kLongestKeptExtension = 16;
constexpr size_t kMarkLength = 9;  // "~" and eight hexadecimal digits

size_t OrDefault(long longest) {
    return longest > 0 ? static_cast<size_t>(longest) : size_t{NAME_MAX};
}

// FNV-1a: short, stable from run to run and from machine to machine, which is
// all a name needs; nothing depends on two names never sharing it.
uint32_t NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The longest start of `text` of at most `length` bytes that ends between two
// UTF-8 characters (not before a continuation byte).
std::string_view StartUpTo(std::string_view text, size_t length) {
    if (length >= text.size()) return text;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return text.substr(0, length);
}

}  // namespace

size_t LongestNameIn(const char* folder) { return OrDefault(::pathconf(folder, _PC_NAME_MAX)); }

size_t LongestNameInOpenFolder(int fd) { return OrDefault(::fpathconf(fd, _PC_NAME_MAX)); }

std::string FitFileName(std::string_view name, size_t room) {
    if (name.size() <= room) return std::string(name);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string mark = "~";
    const uint32_t hash = NameHash(name);
    for (int shift = 28; shift >= 0; shift -= 4) mark += kDigits[(hash >> shift) & 0xF];
    std::string_view extension;
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0 && name.size() - dot <= kLongestKeptExtension &&
        room >= kMarkLength + name.size() - dot) {
        extension = name.substr(dot);
    }
    if (room < kMarkLength) return mark.substr(0, room);
    const size_t start = room - kMarkLength - extension.size();
    std::string fitted(StartUpTo(name, start));
    fitted += mark;
    fitted += extension;
    return fitted;
}
