#pragma once
// The game in its window. With no race flag: the attention screen, the menus and races started from
// them. `--race TRACK [--car CAR] [--bots N] [--laps N] [--autoplay] [--seed N]` opens straight into
// that race (countdown, HUD, the computer drivers, the finish); its pause menu and end dialog lead to
// the menus. Both take [--quality LEVEL] [--mobile] [--data-dir DIR] [--play-script FILE].
// `--screenshot FILE --frames N` draws N frames, writes the last one as PNG and exits. `--bench-frames N`
// draws N frames of an eight-car race at 1280x720 and prints the frame times.
#include "apps/skarnival/CommandLine.h"

#include <ostream>

int RunWindowRace(const CommandLine& line, std::ostream& out);
int RunGame(const CommandLine& line, std::ostream& out);
