/*
 * Fills the font slots with one of two built-in sets, choosing sizes by set and faces by family
 * and pitch.
 */
#include "kolv/layout/model/fontset.h"

#include <cmath>
#include <cstdlib>

#include "common/numtext.h"

namespace {

// Slots count from 1, so column 0 is only a filler: slot 2 of set 2 gets kSetSizes[1][2] = 9.
constexpr double kSetSizes[2][9] = {{0, 10, 8, 7, 7, 7, 9, 9, 7}, {0, 11, 9, 8, 7, 7, 10, 11, 7}};
const char* const kFixedFaces[2] = {"ＭＳ 明朝", "ＭＳ ゴシック"};
const char* const kProportionalFaces[2] = {"ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック"};

}  // namespace

void ApplyStandardFontSet(FontSlots& slots, int set, int family) {
    // Any set but 2 counts as set 1, any family but 1 as family 0.
    const int s = set == 2 ? 1 : 0;
    const int f = family == 1 ? 1 : 0;
    for (int k = 1; k <= kFontSlotCount; ++k) {
        FontSlot& slot = slots[k];
        slot.Size = kSetSizes[s][k];
        slot.Color = 0;
        slot.Underline = 0;
        const bool fixedPitch = k == 1 || k == 2 || k == 8;
        slot.Face = fixedPitch ? kFixedFaces[f] : kProportionalFaces[f];
    }
}
