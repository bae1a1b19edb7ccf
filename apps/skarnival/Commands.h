#pragma once
// One function per thing the game binary can do; each returns the process exit code.
#include <ostream>

int RunHelp(std::ostream& out);
// Loads the balance data and prints modes, tracks and cars, one per line.
int RunList(std::ostream& out);
