#pragma once
// The standard area mesh code (third level, eight digits) of a point.

// Latitude and longitude in decimal degrees. -1 when either is -1 or below,
// 0 when either is below 1 (no code), else the eight-digit code.
long MeshCodeFromLatLon(double latitude, double longitude);

// Degrees, minutes and seconds as decimal degrees.
double DegreesFromDms(double degrees, double minutes, double seconds);
