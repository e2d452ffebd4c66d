#pragma once
// Reading a standard penetration test text: a blow count, optionally followed
// by "/" and the penetration in whole centimetres it took ("50/12"). A bare
// count means the full reference penetration was driven. Pure functions.

#include <string_view>

// The reference penetration every caller uses, in cm, as default and scale.
inline constexpr int kStandardPenetrationCm = 30;

// Above this the N value is not shown as a number: a test with no usable
// penetration (0 or negative cm) and counts too large to draw both give it.
inline constexpr double kNValueCeiling = 3999.99;

// What ParseBlowCount and ParsePenetration find in a test text, read once, for
// code that reads the same text over and over (the sheet on every paint).
struct PenetrationText {
    int blows = 0;                // the count before the first "/", read like atoi, not capped
    bool hasPenetration = false;  // a "/" followed by something numeric
    int penetrationCm = 0;        // that number, read like atoi

    int BlowCount(int maxBlows) const { return blows < maxBlows ? blows : maxBlows; }
    int Penetration(int defaultCm) const { return hasPenetration ? penetrationCm : defaultCm; }
    // ComputeNValue of the text.
    double NValue(int defaultCm, int referenceCm) const;
};
PenetrationText ReadPenetrationText(std::string_view text);

// The blow count before the first "/" (the whole text when there is none or
// it comes first), read like atoi, never more than `maxBlows`.
int ParseBlowCount(std::string_view text, int maxBlows);

// The penetration after the first "/" in cm (may be 0 or negative), or
// `defaultCm` when there is no "/" or nothing numeric follows it.
int ParsePenetration(std::string_view text, int defaultCm);

// The blow count scaled to `referenceCm`: reference / penetration x blows,
// blows capped at 999; kNValueCeiling for a penetration below 1 cm and as the
// upper limit.
double ComputeNValue(std::string_view text, int defaultCm, int referenceCm);
