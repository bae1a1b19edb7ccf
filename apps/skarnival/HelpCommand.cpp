/*
 * Prints the flag table in two passes: the first measures the widest flag with its argument, the
 * second pads each one to that width so the help texts start in one column.
 */
#include "apps/skarnival/CommandLine.h"
#include "apps/skarnival/Commands.h"
#include "apps/skarnival/LaunchChecks.h"

#include <algorithm>

namespace {
std::string Usage(const FlagInfo& flag) {
    return flag.Argument.empty() ? flag.Name : flag.Name + " " + flag.Argument;
}
} // namespace

int RunHelp(std::ostream& out) {
    std::size_t width = 0;
    for (const FlagInfo& flag : KnownFlags())
        width = std::max(width, Usage(flag).size());
    out << "usage: skarnival [flags]\n"
        << "With no --race (nor another mode) the window opens on the attention screen and the menus.\n";
    for (const FlagInfo& flag : KnownFlags()) {
        // The grids are data: their limit is read, not written into the table.
        const std::string limit = flag.Name == "--bots" ? "; " + LaunchChecks::OpponentLimitText() : "";
        // Two spaces follow the widest usage: with a width of 20, a usage of 6 characters gets 20
        // + 2 - 6 = 16.
        out << "  " << Usage(flag) << std::string(width + 2 - Usage(flag).size(), ' ') << flag.Help << limit
            << "\n";
    }
    out << "Every FLAG VALUE may also be written FLAG=VALUE.\n";
    return 0;
}
