#pragma once
// The mixer's groups and snapshots as data. A snapshot gives each group a volume; groups it leaves out
// play at full volume. Default() has the groups "Master", "Engine", "Effects", "UI" and the snapshots
// the sound settings name: "Standart" (everything), "Pause" (cars quiet, the menus heard), "Mute".
#include "engine/storage/FieldReader.h"

#include <string>
#include <vector>

struct AudioSnapshot {
    std::string name;
    std::vector<float> volumes; // per group, same order as the groups, 0..1
};

class AudioMixerSettings {
public:
    // {"m_Groups": [names], "m_Snapshots": [{"m_Name": ..., "m_Volumes": {group: volume}}]}. Unknown
    // groups in a snapshot are logged as errors.
    static AudioMixerSettings FromJson(FieldReader reader);
    static AudioMixerSettings Default();

    // The first group is the master: its volume scales every other group.
    const std::vector<std::string>& Groups() const { return m_Groups; }
    const std::vector<AudioSnapshot>& Snapshots() const { return m_Snapshots; }

private:
    std::vector<std::string> m_Groups{"Master"}; // mixer groups a source can play through
    std::vector<AudioSnapshot> m_Snapshots;      // named mixer states to blend between
};
