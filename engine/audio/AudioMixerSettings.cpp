/*
 * Turns mixer JSON into a group list and snapshots whose volumes match that list by index. The
 * built-in text goes through the same parser as any other settings. Groups are read before
 * snapshots, because each snapshot's volume array is sized and indexed by the finished group list.
 */
#include "engine/audio/AudioMixerSettings.h"

#include "engine/storage/AssetFile.h"

#include <algorithm>

namespace {

constexpr const char* kDefaultMixer = R"({
  "m_Groups": ["Master", "Engine", "Effects", "UI"],
  "m_Snapshots": [
    {"m_Name": "Standart", "m_Volumes": {"Master": 1, "Engine": 1, "Effects": 1, "UI": 1}},
    {"m_Name": "Pause", "m_Volumes": {"Master": 1, "Engine": 0, "Effects": 0.1, "UI": 1}},
    {"m_Name": "Mute", "m_Volumes": {"Master": 0}}
  ]
})";

} // namespace

AudioMixerSettings AudioMixerSettings::FromJson(FieldReader reader) {
    AudioMixerSettings settings;
    reader.Optional("m_Groups", settings.m_Groups);
    // An empty list in the data would leave no index 0, the place of the master.
    if (settings.m_Groups.empty()) settings.m_Groups.push_back("Master");
    if (reader.Has("m_Snapshots"))
        for (FieldReader& entry : reader.Objects("m_Snapshots")) {
            // Starting at 1 lets a snapshot name just what it changes: the built-in "Mute" sets
            // Master to 0, leaves the rest at 1, and the master's factor silences them.
            AudioSnapshot snapshot{"", std::vector<float>(settings.m_Groups.size(), 1.0f)};
            entry.Required("m_Name", snapshot.name);
            entry.OptionalObject("m_Volumes", [&](FieldReader& volumes) {
                for (const std::string& group : volumes.Keys()) {
                    const auto found = std::find(settings.m_Groups.begin(), settings.m_Groups.end(), group);
                    if (found == settings.m_Groups.end())
                        volumes.Fail(group, "no mixer group \"" + group + "\"");
                    float volume = 1;
                    volumes.Required(group, volume);
                    snapshot.volumes[found - settings.m_Groups.begin()] = std::clamp(volume, 0.0f, 1.0f);
                }
            });
            entry.Finish();
            settings.m_Snapshots.push_back(std::move(snapshot));
        }
    reader.Finish();
    return settings;
}

AudioMixerSettings AudioMixerSettings::Default() {
    return FromJson(AssetFile(kDefaultMixer, AssetSource{"built-in mixer", ""}).Reader());
}
