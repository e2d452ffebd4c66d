#pragma once
// The rules of placing logs on the section, apart from the dialog that shows
// them: reading the heading of a chosen log file, the example detail settings
// of each kind of log, and storing the placed rows by distance.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "kolsek/core/sectiontables.h"

class MessageSink;

// What the open button reads from a log file's heading.
struct LogHeading {
    int kind = 0;                    // LogKindCode from the first line
    std::string surveyName = "-";    // or the reason the file gave nothing
    std::string no;
    std::string elevationKind;
    std::string elevation;
    std::string depth;
    std::vector<std::string> waterLevels;  // the entries offered for the water level
    std::string waterLevel;                // the first of them
    bool depthRaisedToLayers = false;      // a cone file's layers went deeper (message 910)
};

// Reads the heading of the log file at `path`.
LogHeading ReadLogHeading(const std::filesystem::path& path);

// One placed boring: fields [1..53] ([0] unused).
using PlacedRow = std::array<std::string, kBoringFieldCount + 1>;

// The row that the open button and the example detail settings of the log's
// kind give for `path` at `distance`: logs take example 2, Swedish soundings
// and cone files their dialog's example. Swedish examples also set the
// section's sounding options in `line`.
PlacedRow PlaceLog(const std::filesystem::path& path, double distance,
                   const SectionSystemSettings& system, SectionSettingsLine& line,
                   MessageSink& sink);

// The same row from a heading already read.
PlacedRow PlaceHeading(const LogHeading& h, const std::filesystem::path& path, double distance,
                       const SectionSystemSettings& system, SectionSettingsLine& line);

// Stores rows by ascending distance (equal distances in their given order)
// into boring table rows 1.., emptying the rows after them up to 25; rows
// without a distance are dropped.
void StoreBoringRows(std::vector<PlacedRow> rows, BoringTable& borings);
