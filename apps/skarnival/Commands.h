#pragma once
// One function per thing the game binary can do; each returns the process exit code.
#include <ostream>
#include <string>

int RunHelp(std::ostream& out);
// Loads the balance data and prints modes, tracks and cars, one per line.
int RunList(std::ostream& out);
// Drives every car (or only `car`) through the standard manoeuvres and prints one row per car.
int RunCarReport(std::ostream& out, const std::string& car);
