#pragma once
// What a canvas draws this frame, independent of GL: triangles in screen pixels (origin lower-left) with
// texture coordinates and a colour each, in batches that share a texture and a clip rect. Rebuilt every
// frame into the same buffers, so steady frames allocate nothing.
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

class UiTexture;

struct UiVertex {
    float x, y;            // screen pixels
    float u, v;            // texture coordinates, 0..1, v up
    std::uint8_t color[4]; // RGBA, straight alpha
};

struct UiBatch {
    const UiTexture* texture = nullptr; // null: plain colour
    Rect clip;                          // screen pixels; only when clipped
    bool clipped = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // The texture and clip of the triangles that follow; starts a new batch only when they change.
    void SetState(const UiTexture* texture, const Rect* clip);
    // Vertex index of the next AddVertex, for the triangles that use it.
    std::uint32_t AddVertex(const Vector2& position, const Vector2& uv, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    const std::vector<UiVertex>& vertices() const { return m_Vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_Indices; }
    const std::vector<UiBatch>& batches() const { return m_Batches; }
    bool empty() const { return m_Indices.empty(); }

private:
    std::vector<UiVertex> m_Vertices;
    std::vector<std::uint32_t> m_Indices;
    std::vector<UiBatch> m_Batches;
    UiBatch m_State; // applies to the next triangles
};
