/*
 * Checks whole-number fields in order and returns the first refusal, or an empty one.
 */
#include "common/fieldrange.h"

RangeRefusal IntRefusal(const IntField& f) {
    if (!f.bounded) {
        // The bounds are not read here, so low and high may hold anything.
        if (f.value == kNotANumber) return {f.controlId, kMessageInteger, {}, {}};
        return {};
    }
    if (f.value < f.low || f.value > f.high)
        return {f.controlId, kMessageIntRange, std::to_string(f.low), std::to_string(f.high)};
    return {};
}

RangeRefusal FirstIntRefusal(std::initializer_list<IntField> fields) {
    for (const IntField& f : fields) {
        RangeRefusal r = IntRefusal(f);
        if (r.Refused()) return r;
    }
    return {};
}
