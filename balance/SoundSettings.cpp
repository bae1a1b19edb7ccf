/*
 * Finds collision sounds through a map built on the first query; later changes to the two lists do
 * not reach it.
 */
#include "balance/SoundSettings.h"

#include "engine/core/Log.h"

namespace GameBalance {

const std::string* SoundSettings::GetAudioClipCollision(int layer) const {
    if (!m_CollisionsSounds) {
        m_CollisionsSounds.emplace();
        // The loader guarantees at least as many layers as clips.
        for (std::size_t i = 0; i < m_AudioClips.size() && i < m_Layers.size(); ++i) {
            // emplace leaves an existing key alone: with layers 8, 8 the second clip is dropped.
            if (!m_CollisionsSounds->emplace(m_Layers[i], m_AudioClips[i]).second)
                Log::Error("Doble layer: " + std::to_string(m_Layers[i].value));
        }
    }
    auto found = m_CollisionsSounds->find(layer);
    return found == m_CollisionsSounds->end() ? nullptr : &found->second;
}

} // namespace GameBalance
