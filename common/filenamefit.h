#pragma once
// Names the suite makes for files of its own from a file's name (a save's
// temporary file beside it, a killed save's bytes kept aside): a file's name
// may already take up all that its folder allows, and such a name must still
// fit, or the save it serves would fail for a name the user never chose.

#include <cstddef>
#include <string>
#include <string_view>

// The longest name, in bytes, that the folder `folder` takes (its file
// system's limit, 255 where it does not tell).
size_t LongestNameIn(const char* folder);
// The same for the open folder `fd`.
size_t LongestNameInOpenFolder(int fd);

// `name` where it is at most `room` bytes long. A longer one keeps as much of
// its start as fits, cut between two characters (file names are UTF-8), then
// "~" and eight hexadecimal digits drawn from the whole name, so that two
// names alike in their start still give two names, and its extension (up to
// 16 bytes from its last ".") where that fits, so that a kept copy still
// opens as what it is. The same name and room always give the same result.
std::string FitFileName(std::string_view name, size_t room);
