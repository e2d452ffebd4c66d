#pragma once
// What the fuzz targets share: the readers that take a path get the input
// written to a file of their own in a private folder of the process.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The input as bytes.
inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of this process under the system's temporary folder, made once.
const std::filesystem::path& ScratchFolder();

// Writes the input to `name` in the scratch folder and returns its path.
std::filesystem::path WriteInput(std::string_view name, std::string_view bytes);

}  // namespace fuzz
