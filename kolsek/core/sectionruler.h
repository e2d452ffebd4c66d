#pragma once
// The elevation rulers draw at most kRulerTickLimit ticks from their top down,
// and the elevation lines between them as many: a ruler top typed a thousand
// times too high (512000 for 512) then draws all of them far above the
// borings, and the pages show neither a tick label nor an elevation line.
// The limit stays; the user is told where the ticks stop.

#include <string>
#include <vector>

#include "kolsek/core/sectionsettings.h"
#include "kolsek/core/sectiontables.h"

// The ticks a ruler draws at most, and the elevation lines.
inline constexpr int kRulerTickLimit = 201;

// When the ruler of `line` stops at kRulerTickLimit ticks above a tick that
// it would draw by a boring of `borings` (between the highest and the
// lowest of the ground and the bottom of the borings with a log placed in
// the figure, BoringRowPlaced): the ruler's top, bottom and step, the
// lowest tick it draws and the elevations the borings span, as the user is
// told of them. Empty otherwise.
// A boring's bottom is its depth as drawn, `drawnDepths` by row of the boring
// table (BoringDepthsAsDrawn), or the depth its row holds where that has no
// such row.
std::string RulerStopsAboveBorings(const SectionSettingsLine& line, const BoringTable& borings,
                                   const std::vector<double>& drawnDepths = {});

// The ruler's ticks and elevation lines stop above the borings (%1:
// RulerStopsAboveBorings, after "( the file )" when a file is opened).
inline constexpr int kMessageRulerStopsAboveBorings = 62015;
