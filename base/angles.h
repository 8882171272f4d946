#pragma once
// The angle constants of play and drawing, each the double nearest its value.
// Play's results depend on these exact doubles (the replays hold them), so a
// conversion is written with one of them, never with a literal of its own.
inline constexpr double PI = 3.141592653589793;
// Degrees to radians: multiply by pi / 180.
inline constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;
// Radians to degrees: multiply by 180 / pi.
inline constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
// The rotated blit's degrees to radians: a few units in the last place below
// pi / 180, the factor its pixels have always been computed with.
inline constexpr double ROTATION_RADIANS_PER_DEGREE = 0.017453292519943278;
