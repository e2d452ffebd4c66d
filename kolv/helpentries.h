#pragma once
// The entries of the help box: Help.txt of the data folder, one entry per
// line, each a blank followed by the whole line (CP932).

#include <filesystem>
#include <string>
#include <vector>

class MessageSink;

// The entries of `helpFile`. A file that cannot be read gives message 32790
// with its path and no entries. Lines are listed whole, however long.
std::vector<std::string> ReadHelpEntries(const std::filesystem::path& helpFile, MessageSink& sink);
