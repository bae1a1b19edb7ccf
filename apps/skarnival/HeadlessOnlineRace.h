#pragma once
// The headless online race: `--headless --online [--server HOST:PORT] --room NAME [--autoplay]
// [--master --players N --race TRACK] [--car CAR] [--results-json FILE] [--max-seconds S]`. Joins (or, as
// master, creates) the room, gets ready, and races the other processes in it in real time; the master
// starts once N players are ready. Prints what this client saw of every car and exits.
#include "apps/skarnival/CommandLine.h"

#include <ostream>

int RunHeadlessOnlineRace(const CommandLine& line, std::ostream& out);
