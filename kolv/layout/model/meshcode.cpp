/*
 * Splits latitude and longitude into whole units, eighths and tenths of an eighth, and interleaves
 * the digits into one eight-digit number.
 */
#include "kolv/layout/model/meshcode.h"

#include <cmath>

namespace {

double Frac(double x) { return x - std::floor(x); }

long WithinFourDigits(double value) {
    // Out of range becomes 0, so neither half can spill into the other's digits.
    const long v = static_cast<long>(std::floor(value));
    return v < 0 || v > 9999 ? 0 : v;
}

}  // namespace

// 35.625 and 139.6875 give a = 53.4375 and b = 39.6875, hence 5339 and 3555, joined as 53393555.
long MeshCodeFromLatLon(double latitude, double longitude) {
    if (latitude <= -1 || longitude <= -1) return -1;
    if (latitude < 1 || longitude < 1) return 0;
    const double a = 1.5 * latitude;
    const double A = std::floor(a);
    const double B = std::floor(8 * Frac(a));
    const double C = std::floor(10 * Frac(8 * Frac(a) - B));
    const double b = longitude - 100;
    const double D = std::floor(b);
    const double E = std::floor(8 * Frac(b));
    const double F = std::floor(10 * Frac(8 * Frac(b) - E));
    const long first = WithinFourDigits(100 * A + D);
    const long second = WithinFourDigits(1000 * B + 100 * E + 10 * C + F);
    const long code = 10000 * first + second;
    return code < 0 || code > 99999999 ? 0 : code;
}

double DegreesFromDms(double degrees, double minutes, double seconds) {
    // The factors are 1/60 and 1/3600.
    return degrees + minutes * 0.016666666666666666 + seconds * 0.0002777777777777778;
}
