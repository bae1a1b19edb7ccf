#pragma once
// The looks of a window race: the track dressed from its looks data (sky, sun, surfaces, road marks,
// water, decoration) and every car with its own body in its colour.
namespace WindowRaceLooks {
// Dresses the loaded race: call after the race scenes have loaded (and again after each restart).
void Dress();
} // namespace WindowRaceLooks
