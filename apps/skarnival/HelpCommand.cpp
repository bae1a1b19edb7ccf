#include "apps/skarnival/CommandLine.h"
#include "apps/skarnival/Commands.h"

int RunHelp(std::ostream& out) {
    out << "usage: skarnival [flags]\n";
    for (const FlagInfo& flag : KnownFlags()) {
        std::string name = flag.Argument.empty() ? flag.Name : flag.Name + " " + flag.Argument;
        out << "  " << name << std::string(name.size() < 16 ? 16 - name.size() : 1, ' ') << flag.Help << "\n";
    }
    return 0;
}
