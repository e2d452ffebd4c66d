#include "logstore/penetration.h"

#include <algorithm>
#include <string>

#include "common/numtext.h"
#include "common/text.h"

int ParseBlowCount(std::string_view text, int maxBlows) {
    const size_t slash = MbcsFind(text, "/");
    const std::string_view count =
        slash != std::string_view::npos && slash >= 1 ? text.substr(0, slash) : text;
    return std::min(AtoI(count), maxBlows);
}

int ParsePenetration(std::string_view text, int defaultCm) {
    const size_t slash = MbcsFind(text, "/");
    if (slash == std::string_view::npos) return defaultCm;
    const std::string_view after = text.substr(slash + 1);
    if (IsNumericStart(after) < 1) return defaultCm;
    return AtoI(after);
}

double ComputeNValue(std::string_view text, int defaultCm, int referenceCm) {
    const int blows = ParseBlowCount(text, 999);
    const int penetration = ParsePenetration(text, defaultCm);
    if (penetration < 1) return kNValueCeiling;
    const double n = static_cast<double>(referenceCm) / static_cast<double>(penetration) * blows;
    return n > kNValueCeiling ? kNValueCeiling : n;
}
