#pragma once
// Small numeric helpers the game uses everywhere (names kept as the game has always spelled them).

namespace MathExtentions {

float Clamp(float v);                       // limited to 0..1
float Clamp(float v, float min, float max); // limited to min..max
float Abs(float v);
float AbsClamp(float v);                       // |v| limited to 0..1
float AbsClamp(float v, float min, float max); // |v| limited to min..max
// Wraps v into [min, max) by adding or subtracting (max - min); an empty range returns min.
int LoopClamp(int v, int min, int max);
float LoopClamp(float v, float min, float max);
// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
int ToInt(float v);

} // namespace MathExtentions
