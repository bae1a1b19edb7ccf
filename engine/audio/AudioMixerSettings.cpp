/*
 * Turns mixer JSON, or the built-in default text, into group names and snapshots. Groups are read
 * first because each snapshot's volumes are sized and indexed by them.
 */
#include "engine/audio/AudioMixerSettings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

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

AudioMixerSettings AudioMixerSettings::FromJson(const nlohmann::json& json) {
    AudioMixerSettings settings;
    if (json.contains("m_Groups")) settings.m_Groups = json.at("m_Groups").get<std::vector<std::string>>();
    // AudioMixer::Volume reads entry 0 without a check, so the group list must never be empty.
    if (settings.m_Groups.empty()) settings.m_Groups.push_back("Master");
    if (!json.contains("m_Snapshots")) return settings;
    for (const auto& entry : json.at("m_Snapshots")) {
        // Groups start at 1 and only the named ones are overwritten: "Mute" sets just the master
        // to 0, which silences the rest through the multiplication.
        AudioSnapshot snapshot{entry.value("m_Name", ""), std::vector<float>(settings.m_Groups.size(), 1.0f)};
        if (entry.contains("m_Volumes")) {
            for (const auto& [group, volume] : entry.at("m_Volumes").items()) {
                const auto found = std::find(settings.m_Groups.begin(), settings.m_Groups.end(), group);
                if (found == settings.m_Groups.end()) {
                    Log::Error("Mixer snapshot '" + snapshot.name + "': unknown group '" + group + "'");
                    continue;
                }
                // The group's position in the list is its index; a volume of 1.5 is stored as 1.
                snapshot.volumes[found - settings.m_Groups.begin()] =
                    std::clamp(volume.get<float>(), 0.0f, 1.0f);
            }
        }
        settings.m_Snapshots.push_back(std::move(snapshot));
    }
    return settings;
}

AudioMixerSettings AudioMixerSettings::Default() {
    return FromJson(nlohmann::json::parse(kDefaultMixer));
}
