#pragma once
// What the view gives a log each time a document arrives (a new log or a
// loaded file): the title-block layout and the initial log style when the log
// has none, the persons' job titles, and title-layout items repaired so that
// the title block can always be laid out.

#include <filesystem>

#include "logstore/systemsetup.h"

struct LogTables;
struct ProgramPaths;
class InitialStyleReader;
class MessageSink;

// The data folder's initial style could not be used; the one shipped with the
// program is (%1: the shipped file).
inline constexpr int kMessageShippedInitialStyle = 61307;

// In this order: when title items 88 and 81 are both empty, SyForm.ndx is read
// (and an empty item 70 becomes the elapsed-time suffix); when display rows 1
// and 2 are both empty, SyInit.kvs is read; four empty job titles (items 41
// to 44) and an empty qualification name (103) get their usual texts; then
// the layout items are repaired (see RepairTitleLayout). A missing SyForm.ndx
// or SyInit.kvs is reported by its reader and leaves the items empty. A
// damaged SyInit.kvs is reported by its reader too, and the SyInit.kvs of
// `shippedDataFolder` (the data shipped with the program, when given and
// another file) is read in its place and named (kMessageShippedInitialStyle),
// so that no log is drawn without its columns, or with half of them, as if
// its style were whole. Returns the title-block geometry of items 81, 83, 84
// and 85.
TitleBlockGeometry ApplyDocumentDefaults(LogTables& tables, const ProgramPaths& paths,
                                         InitialStyleReader& styleReader, MessageSink& sink,
                                         const std::filesystem::path& shippedDataFolder = {});

// Items 81 to 96 that cannot be used are replaced: 88, 89, 86 when not
// numeric ("0", "40", "1"); 90 when not numeric or below 1 ("45"); 91, 93, 95
// ("1 HL"), 94 ("4 HE") and 96 ("14 VE") when not numeric; 81 and 82 when
// below 0.1 ("11.0", "8.2"); 83, 84, 85 when not numeric or above 0.1
// ("-8.0 ", "-4.3 ", "-4.0 ").
void RepairTitleLayout(LogTables& tables);

// The geometry of title items 81, 83, 84 and 85 as numbers.
TitleBlockGeometry TitleGeometryOf(const LogTables& tables);
