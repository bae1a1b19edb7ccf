/*
 * Holds the quality levels and keeps the current index valid for them.
 */
#include "engine/render/GraphicsQuality.h"

#include "engine/math/Mathf.h"

GraphicsQuality::GraphicsQuality() : m_Levels(QualityLevel::Defaults()) {}

void GraphicsQuality::SetLevels(std::vector<QualityLevel> levels) {
    // The list must never be empty, since current() indexes it unchecked.
    if (levels.empty()) return;
    m_Levels = std::move(levels);
    // Clamps the old index again: index 5 with three new levels becomes 2.
    SetLevel(m_Level);
}

std::vector<std::string> GraphicsQuality::names() const {
    std::vector<std::string> all;
    for (const QualityLevel& level : m_Levels)
        all.push_back(level.name);
    return all;
}

void GraphicsQuality::SetLevel(int index) {
    m_Level = Mathf::Clamp(index, 0, static_cast<int>(m_Levels.size()) - 1);
}
