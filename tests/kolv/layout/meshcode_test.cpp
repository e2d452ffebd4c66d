/*
 * Runs latitude and longitude pairs through MeshCodeFromLatLon and compares entire codes: two
 * ordinary points give eight digits, 0.5 or 0.9 degrees gives 0, and a negative value gives -1.
 */
#include "kolv/layout/model/meshcode.h"

#include <gtest/gtest.h>

TEST(HeadingDlgMeshCode, FromLatitudeAndLongitude) {
    const struct {
        double latitude;
        double longitude;
        long code;
    } cases[] = {
        {DegreesFromDms(35, 42, 36), DegreesFromDms(139, 42, 36), 53394556},
        {DegreesFromDms(43, 3, 40), DegreesFromDms(141, 21, 10), 64414278},
        {0.5, 139.7, 0},
        {35.7, 0.9, 0},
        {-1, 139.7, -1},
        {35.7, -3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeshCodeFromLatLon(c.latitude, c.longitude), c.code)
            << c.latitude << " " << c.longitude;
}
