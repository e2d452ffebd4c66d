#pragma once
// The eight font slots of the log sheet, each kept in its own font file
// Font1.ndx .. Font8.ndx of the data folder: four lines, the size in points
// ("%.1f"), the face name (CP932), the colour as a device colour value ("%ld")
// and the underline flag ("%d").
//
// Slots, in the order of the font dialog: 1 title block, 2 column headings,
// 3 log body, 4 observation notes, 5 groundwater logging times, 6 free notes,
// 7 page footer, 8 texts inside figures.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "logstore/programpaths.h"

class MessageSink;

struct FontSlot {
    double Size = 0.0;  // points
    std::string Face;   // CP932, as stored in the file
    long Color = 0;     // device colour value
    int Underline = 0;  // kept for the font dialog; the sheet does not use it

    bool operator==(const FontSlot&) const = default;
};

struct FontSlots {
    std::array<FontSlot, kFontSlotCount + 1> Slots;  // [1..8]; [0] unused
    bool operator==(const FontSlots&) const = default;

    FontSlot& operator[](int slot) { return Slots.at(slot); }
    const FontSlot& operator[](int slot) const { return Slots.at(slot); }

    // Reads the eight font files. Each slot's colour and underline start at 0
    // and its size and face keep their values when its file is missing or
    // short. A missing Font1.ndx shows message 32790 with its path; the other
    // files are missing silently. Then each size outside its bounds and each
    // face of at most one character is replaced (see the .cpp).
    void Read(const ProgramPaths& paths, MessageSink& sink);

    // Writes the eight font files. A file that cannot be written is left
    // unchanged and named in message 61910 (the text of 4005 with the path);
    // the others are still written. False when any failed.
    bool Save(const ProgramPaths& paths, MessageSink& sink) const;
};

// The text of one font file.
std::string FontSettingFileText(const FontSlot& slot);

// A slot's size as the font dialogs show it: " %2d     (%.1f)" of the
// rounded and the exact size.
std::string FontSizeText(double size);

// A font chosen at `pixelHeight` on a device of `dpi` dots per inch, in points.
double PointsFromPixels(int pixelHeight, int dpi);

// The size in points a font dialog's choice leaves in a slot that held
// `storedPoints`, the dialog preset at `presetPx` pixels: the stored size
// while the chosen height (`chosenPx`) is still the preset one, since a size
// read back from whole pixels drifts (7.0 points preset at 9 px on a 96-dpi
// screen would come back as 6.75 and be written "6.8"); else `chosenPoints`.
double KeptPointSize(double storedPoints, int presetPx, int chosenPx, double chosenPoints);

// The face to draw with for a stored face: the Windows Japanese faces become
// the IPA faces installed here, any other face is returned unchanged. The
// slots keep the stored face so that the font files round-trip.
std::string DrawingFaceName(std::string_view storedFace);

// The face to store after the font dialog, which starts on
// DrawingFaceName(storedFace) and returns `chosenFace`: the stored face as
// the file had it when the user kept the face it started on, the Windows
// face an installed stand-in stands for, any other face as chosen. So the
// files, which engineers exchange, keep the Windows names.
std::string StoredFaceName(std::string_view chosenFace, std::string_view storedFace);
