#pragma once
// SHA-256 (FIPS 180-4), for telling whether bytes on disk are whole: the
// record of an interrupted save carries the hash of what it holds, so that a
// record cut short or garbled by a crash is never taken for one that is whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
public:
    Sha256();
    // Adds bytes to the message; may be called any number of times.
    void Add(std::string_view bytes);
    // The digest of everything added. The object is spent afterwards.
    std::array<uint8_t, 32> Finish();

private:
    void Block(const uint8_t* block);
    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> pending_{};
    size_t pendingLength_ = 0;
    uint64_t totalLength_ = 0;
};

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
