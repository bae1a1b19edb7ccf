#pragma once
// The headless race runner: `--headless --race TRACK [--car CAR] [--bots N] [--laps N] [--autoplay]
// [--seed N] [--results-json FILE] [--max-seconds S] [--assets DIR] [--data-dir DIR]`. Launches the race
// the way the menus do, runs it as fast as the machine allows, prints the standings and exits.
#include "apps/skarnival/CommandLine.h"

#include <ostream>

int RunHeadlessRace(const CommandLine& line, std::ostream& out);
