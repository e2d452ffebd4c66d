/*
 * Splits a test text once at its first "/" and derives the blow count, penetration and N value
 * from that split; the free functions each read the text afresh and pass on to the struct.
 */
#include "logstore/penetration.h"

#include <algorithm>
#include <string>

#include "common/numtext.h"
#include "common/text.h"

PenetrationText ReadPenetrationText(std::string_view text) {
    PenetrationText read;
    const size_t slash = MbcsFind(text, "/");
    // With "/12" the whole text is the count and reads as 0, while the penetration 12 is still
    // taken.
    const std::string_view count =
        slash != std::string_view::npos && slash >= 1 ? text.substr(0, slash) : text;
    read.blows = AtoI(count);
    if (slash != std::string_view::npos) {
        const std::string_view after = text.substr(slash + 1);
        read.hasPenetration = IsNumericStart(after) >= 1;
        if (read.hasPenetration) read.penetrationCm = AtoI(after);
    }
    return read;
}

double PenetrationText::NValue(int defaultCm, int referenceCm) const {
    const int penetration = Penetration(defaultCm);
    if (penetration < 1) return kNValueCeiling;
    // "50/12" with reference 30 gives 30 / 12 x 50 = 125; without the casts 30 / 12 would be cut
    // to 2 and give 100.
    const double n =
        static_cast<double>(referenceCm) / static_cast<double>(penetration) * BlowCount(999);
    return n > kNValueCeiling ? kNValueCeiling : n;
}

int ParseBlowCount(std::string_view text, int maxBlows) {
    return ReadPenetrationText(text).BlowCount(maxBlows);
}

int ParsePenetration(std::string_view text, int defaultCm) {
    return ReadPenetrationText(text).Penetration(defaultCm);
}

double ComputeNValue(std::string_view text, int defaultCm, int referenceCm) {
    return ReadPenetrationText(text).NValue(defaultCm, referenceCm);
}
