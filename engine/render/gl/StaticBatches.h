#pragma once
// Static mesh renderers merged into a few big meshes: one per material kind, shadow casting, layer and 64 m
// cell of the ground (each triangle in the cell under its centre, so even one mesh around a whole track is
// culled piece by piece), so a track of hundreds of pieces costs a few dozen draw calls. Colours (material
// and "_Color" override) are baked into the vertices, and so is the smoothness of lit ones (in uv.x), so
// surfaces of every finish share a batch.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

class RenderWorld;

class StaticBatches {
public:
    struct Batch {
        ShaderKind shader = ShaderKind::Lit;
        bool castShadows = true;
        int layer = 0;
        Bounds bounds;
        std::unique_ptr<GlMesh> mesh;
    };

    // Rebuilds when the world's static geometry changed since the last build.
    void Refresh(const RenderWorld& world);
    const std::vector<Batch>& batches() const { return m_Batches; }

private:
    std::vector<Batch> m_Batches;
    std::uint64_t m_BuiltVersion = 0;
};
