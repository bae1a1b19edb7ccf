/*
 * Works out how many opponents a start grid holds and tests a results path by opening it. The help
 * text and the race launch both take the limit from GridOpponents, so they quote the same number.
 * The layout is read again on each call.
 */
#include "apps/skarnival/LaunchChecks.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/TrackPreset.h"
#include "scenery/SceneryScenes.h"
#include "scenery/TrackLayoutFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace LaunchChecks {

std::optional<int> GridOpponents(const GameBalance::TrackPreset& track) {
    std::string error;
    const std::optional<TrackLayout> layout =
        TrackLayoutFile::Load(SceneryScenes::LayoutsFolder(), track.SceneName(), error);
    if (!layout) return std::nullopt;
    // A grid of 8 slots leaves 7 opponents; one of 0 slots gives 0, not -1.
    return std::max(0, layout->m_StartGrid.m_Slots - 1);
}

std::string OpponentLimitText() {
    const std::string rule = "at most the track's grid slots less the player's";
    if (!B::LoadError().empty()) return rule;
    std::optional<int> fewest, most;
    for (const auto& track : B::GameSettings().Tracks()) {
        const std::optional<int> limit = GridOpponents(*track);
        if (!limit) continue;
        // value_or makes the first readable track both bounds; unreadable layouts have been
        // skipped and don't count as 0.
        fewest = std::min(fewest.value_or(*limit), *limit);
        most = std::max(most.value_or(*limit), *limit);
    }
    if (!fewest) return rule;
    if (*fewest == *most) return rule + ": " + std::to_string(*most) + " on every track";
    return rule + ": " + std::to_string(*fewest) + " to " + std::to_string(*most) + " by track";
}

std::string ResultsFileProblem(const std::filesystem::path& file) {
    // A real open, as the write will do it: it answers for permissions, missing folders, full disks of
    // inodes and read-only mounts alike.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    // O_EXCL means this call made the file, so removing it can't delete earlier results.
    if (fd >= 0) {
        ::close(fd);
        ::unlink(file.c_str());
        return {};
    }
    // Without O_TRUNC the existing contents stay, and O_NONBLOCK keeps a pipe with no reader from
    // hanging the check.
    if (errno == EEXIST) fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    return std::strerror(errno);
}

} // namespace LaunchChecks
