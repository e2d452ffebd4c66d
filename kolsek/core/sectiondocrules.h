#pragma once
// The rules of the section window's file commands that need no window: which
// name a save goes to, and the last-folder file FileSko.ndx.

#include <filesystem>
#include <optional>
#include <string>

class MessageSink;

enum class SectionSaveRoute { Write, SaveAs };

// Save: the extension is the text after the last "." of the file name. "ksw"
// (any case) writes; another extension of two or more characters shows 4017
// and goes to save as; no path, a path ending in "." or a shorter extension
// goes to save as.
SectionSaveRoute RouteSectionSave(const std::filesystem::path& documentPath, MessageSink& sink);

// The name save as proposes: the document's path with a final ".XML", ".jsw",
// ".gsw" or ".ssw" (any case) replaced by ".ksw".
std::filesystem::path ProposeSectionSaveAsPath(const std::filesystem::path& documentPath);

// The path save as writes for the name chosen: a final "." is dropped, a name
// without extension gains ".ksw"; another extension than "ksw" shows 4017 and
// 4005 and gives nothing.
std::optional<std::filesystem::path> SectionSaveAsTarget(const std::filesystem::path& chosen,
                                                        MessageSink& sink);

// FileSko.ndx: line 1 the folder of the last section opened, line 2 carried.
struct LastSectionFolder {
    std::string folder;  // CP932 path text; empty when none is known
    std::string carried;
};
LastSectionFolder ReadLastSectionFolder(const std::filesystem::path& file);
bool WriteLastSectionFolder(const std::filesystem::path& file, const LastSectionFolder& last);

// The path of a new section: "無題" in the last folder (alone when none).
std::filesystem::path UntitledSectionPath(const LastSectionFolder& last);
