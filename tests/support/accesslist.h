#pragma once
// Access lists for test fixtures, in the form the system keeps them as the
// extended attribute system.posix_acl_access, so that a test sets one with
// setxattr alone, as the system's own tools would.

#include <sys/xattr.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

struct AccessEntry {
    enum Tag : uint16_t {
        Owner = 0x01,
        User = 0x02,
        Group = 0x04,
        NamedGroup = 0x08,
        Mask = 0x10,
        Others = 0x20
    };
    Tag tag;
    uint16_t rights;    // rwx as in a mode: 4, 2, 1
    uint32_t id = ~0u;  // the user or group of User and NamedGroup
};

// The list of `entries`: version 2, then each entry little-endian.
inline std::string AccessList(std::initializer_list<AccessEntry> entries) {
    std::string bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(2, 4);
    for (const AccessEntry& e : entries) {
        put(e.tag, 2);
        put(e.rights, 2);
        put(e.id, 4);
    }
    return bytes;
}

// "user::rw- user:12346:rw- group::r-- mask::rw- other::---": the user
// 12346 (mika in the tests' user databases) may write the file, its group
// may only read it.
inline const std::string kMikaMayWrite = AccessList({{AccessEntry::Owner, 6},
                                                     {AccessEntry::User, 6, 12346},
                                                     {AccessEntry::Group, 4},
                                                     {AccessEntry::Mask, 6},
                                                     {AccessEntry::Others, 0}});

// Gives `path` the access list `list`; false where its file system keeps none.
inline bool SetAccessList(const std::filesystem::path& path, const std::string& list) {
    return ::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
}

// The value of the extended attribute `name` of `path`, or "(none)".
inline std::string AttributeOf(const std::filesystem::path& path, const char* name) {
    std::string value(65536, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (n < 0) return "(none)";
    value.resize(static_cast<size_t>(n));
    return value;
}
