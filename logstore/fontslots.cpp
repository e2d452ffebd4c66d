/*
 * Loads and saves the font slots, one small text file for each, and converts face names and sizes
 * for display and choice. Read puts a usable size and face into every slot even when its file is
 * missing or short, and Save writes the lines back in the order Read expects. Stored faces keep
 * their Windows names; DrawingFaceName and StoredFaceName translate to the installed faces and
 * back through one shared table.
 */
#include "logstore/fontslots.h"

#include <cmath>

#include "common/messagesink.h"
#include "common/numtext.h"
#include "common/text.h"
#include "common/textfile.h"
#include "resources/savemessages.h"

namespace {

constexpr int kFileNotFoundMessage = 32790;
// "保存できませんでした" (4005) naming the file.
constexpr int kFontFileNotSavedMessage = 61910;

const char* const kDefaultFace = "ＭＳ Ｐ明朝";

// The size a slot gets when its file gives none that fits.
double DefaultSize(int slot) {
    // Also replaces sizes out of range: for slot 2 both "0.5" and "120" become 8.0.
    switch (slot) {
        case 1:
            return 10.0;
        case 2:
            return 8.0;
        case 7:
            return 9.0;
        default:
            return 7.0;
    }
}

double MaximumSize(int slot) { return slot == 1 ? 400.0 : 100.0; }

struct FaceSubstitute {
    const char* windowsFace;
    const char* installedFace;
};

// Read in both directions, so each name should stand once in its column; the first match wins.
const FaceSubstitute kFaceSubstitutes[] = {
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
};

}  // namespace

void FontSlots::Read(const ProgramPaths& paths, MessageSink& sink) {
    for (int i = 1; i <= kFontSlotCount; ++i) {
        FontSlot& slot = Slots[i];
        // Colour and underline start from 0, but size and face keep what the slot held before, and
        // a missing file or line leaves that value to the checks below.
        slot.Color = 0;
        slot.Underline = 0;
        std::vector<std::string> lines;
        if (ReadTextLines(paths.FontPaths[i], lines)) {
            if (lines.size() > 0) slot.Size = AtoF(lines[0]);
            if (lines.size() > 1) slot.Face = lines[1];
            if (lines.size() > 2) slot.Color = AtoL(lines[2]);
            if (lines.size() > 3) slot.Underline = AtoI(lines[3]);
        } else if (i == 1) {
            // Only a missing file for slot 1 is reported; the other slots fall back silently.
            sink.Show(kFileNotFoundMessage, PathText(paths.FontPaths[i]));
        }
        // Written as "not above 1.0" so that a size line reading "nan" is replaced too.
        if (!(slot.Size > 1.0) || slot.Size > MaximumSize(i)) slot.Size = DefaultSize(i);
        // Counted in characters, so a one-character full-width face is replaced too.
        if (MbcsCharCount(slot.Face) <= 1) slot.Face = kDefaultFace;
    }
}

bool FontSlots::Save(const ProgramPaths& paths, MessageSink& sink) const {
    // One file that cannot be written must not cost the user the others.
    bool all = true;
    for (int i = 1; i <= kFontSlotCount; ++i) {
        if (!WriteFileAndTell(paths.FontPaths[i], FontSettingFileText(Slots[i]), sink)) {
            sink.Show(kFontFileNotSavedMessage, PathText(paths.FontPaths[i]));
            all = false;
        }
    }
    return all;
}

// The line order is the one FontSlots::Read takes by position: size, face, colour, underline. The
// size is written with one decimal.
std::string FontSettingFileText(const FontSlot& slot) {
    std::string text;
    AppendLine(text, FormatFixed(slot.Size, 1));
    AppendLine(text, slot.Face);
    AppendLine(text, StrPrintf("%ld", slot.Color));
    AppendLine(text, FormatInt(slot.Underline));
    return text;
}

std::string DrawingFaceName(std::string_view storedFace) {
    for (const FaceSubstitute& s : kFaceSubstitutes) {
        if (storedFace == s.windowsFace) return s.installedFace;
    }
    return std::string(storedFace);
}

std::string StoredFaceName(std::string_view chosenFace, std::string_view storedFace) {
    // Comes before the table so that an unchanged choice keeps its stored name: a stored
    // "IPAMincho" stays so, and becomes "ＭＳ 明朝" only when chosen in place of another face.
    if (chosenFace == DrawingFaceName(storedFace)) return std::string(storedFace);
    for (const FaceSubstitute& s : kFaceSubstitutes) {
        if (chosenFace == s.installedFace) return s.windowsFace;
    }
    return std::string(chosenFace);
}

std::string FontSizeText(double size) {
    // The whole number is rounded and the exact size follows in brackets: 10.5 gives " 11
    // (10.5)".
    return StrPrintf(" %2d     (%s)", static_cast<int>(std::lround(size)), FormatFixed(size, 1).c_str());
}

double PointsFromPixels(int pixelHeight, int dpi) {
    // The sign of the height is dropped: -14 pixels at 96 dpi are 10.5 points. A dpi of 0 or less
    // gives 0.0 instead of a division.
    return dpi > 0 ? std::abs(pixelHeight) * 72.0 / dpi : 0.0;
}

double KeptPointSize(double storedPoints, int presetPx, int chosenPx, double chosenPoints) {
    // Whole pixels lose precision: 10.0 points at 96 dpi is 13 pixels, which reads back as 9.75.
    // An unchanged height therefore keeps the stored size. `presetPx` must come without a sign.
    return std::abs(chosenPx) == presetPx ? storedPoints : chosenPoints;
}
