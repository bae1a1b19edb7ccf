/*
 * Collects vertices and indices and groups consecutive triangles with equal texture and clip into
 * batches. SetState only records the state; AddTriangle opens a batch when it differs from the
 * last one, so a state without triangles leaves no empty batch.
 */
#include "engine/ui/UiDrawList.h"

namespace {
std::uint8_t Byte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, where truncation would give 127.
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
} // namespace

void UiDrawList::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_State = {};
}

void UiDrawList::SetState(const UiTexture* texture, const Rect* clip) {
    m_State.texture = texture;
    m_State.clipped = clip != nullptr;
    m_State.clip = clip ? *clip : Rect{};
}

std::uint32_t UiDrawList::AddVertex(const Vector2& position, const Vector2& uv, const Color& color) {
    m_Vertices.push_back(
        {position.x, position.y, uv.x, uv.y, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}});
    return static_cast<std::uint32_t>(m_Vertices.size() - 1);
}

void UiDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The clip rect is compared only when clipping is on, as it means nothing otherwise.
    const bool same = !m_Batches.empty() && m_Batches.back().texture == m_State.texture &&
                      m_Batches.back().clipped == m_State.clipped &&
                      (!m_State.clipped || m_Batches.back().clip == m_State.clip);
    if (!same) {
        UiBatch batch = m_State;
        batch.firstIndex = static_cast<std::uint32_t>(m_Indices.size());
        batch.indexCount = 0;
        m_Batches.push_back(batch);
    }
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
    m_Batches.back().indexCount += 3;
}
