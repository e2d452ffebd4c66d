#pragma once
// SHA-256 (FIPS 180-4), for telling whether bytes on disk are whole: the
// record of an interrupted save carries the hash of what it holds, so that a
// record cut short or garbled by a crash is never taken for one that is whole.
// The hash is the system's cryptographic library's, which uses the
// processor's own instructions for it where there are any.

#include <string>
#include <string_view>

// The digest of `bytes` as 64 lower-case hexadecimal digits; empty when the
// library could not compute it (it could not allocate, or its configuration
// offers no SHA-256), which tells nothing about the bytes.
std::string Sha256Hex(std::string_view bytes);
