#pragma once
// The race in a window: `--race TRACK [--car CAR] [--bots N] [--laps N] [--autoplay] [--seed N]
// [--quality LEVEL] [--mobile]` opens the game window straight into that race (countdown, the computer
// drivers, the finish). Escape closes the window; once the race is over, Return races again.
// `--screenshot FILE --frames N` draws N frames, writes the last one as PNG and exits. `--bench-frames N`
// draws N frames of an eight-car race at 1280x720 and prints the frame times.
#include "apps/skarnival/CommandLine.h"

#include <ostream>

int RunWindowRace(const CommandLine& line, std::ostream& out);
