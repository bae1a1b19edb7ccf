#pragma once
// Stand-in looks of a window race until the cars and tracks get their own: the sun, the track's surfaces
// as the scenery builder made them, and each car as a painted box with a cabin and four wheels. All the
// placement of what a race draws is here, so proper looks replace this one file.
namespace WindowRaceLooks {
// Dresses the loaded race: call after the race scenes have loaded (and again after each restart).
void Dress();
} // namespace WindowRaceLooks
