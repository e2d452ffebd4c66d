#pragma once
// What follows the log placement: the boring table is completed with its
// start and trailing dummies, the ruler is set up automatically for a section
// not yet drawn, the settings work file is written and the main work file is
// rebuilt from every boring's fields and a fresh copy of its log.

#include <filesystem>
#include <string>

#include "kolsek/core/sectiontables.h"

class MessageSink;

// The file that a boring's log path names for a section file in
// `sectionFolder` (empty for none): a relative path is the file beside the
// section when one is there, so that a section and its logs can move
// together; otherwise, and for an absolute path, the path as it stands (a
// relative one from the current folder).
std::filesystem::path ResolveLogPath(const std::filesystem::path& logPath,
                                     const std::filesystem::path& sectionFolder);

// Rebuilds the main work file after the borings were placed in rows 1..25
// (ascending distance), reading each log where ResolveLogPath finds it; the
// boring keeps its path as written. A log that can no longer be read warns
// 4010 with its path and keeps the copy the boring had in the previous main
// work file, so a section whose logs have moved still draws them. False when
// a work file could not be written (4011 with its path); its text is kept in
// `state.Unwritten`, from which the section is drawn and saved.
bool RebuildSectionWorkFiles(SectionState& state, MessageSink& sink,
                             const std::filesystem::path& sectionFolder = {});

// The per-page values that are still 0 or less, from the paper size in mm:
// distance and depth per page, with the page start and figure top that go
// with them.
void FillPerPageValues(SectionSettingsLine& line, const SectionSystemSettings& system,
                       int paperWidthMm, int paperHeightMm);
