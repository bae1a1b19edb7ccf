#include "engine/render/gl/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {
constexpr float CellSize = 64.0f; // m
}

void StaticBatches::Refresh(const RenderWorld& world) {
    if (m_BuiltVersion == world.staticVersion()) return;
    m_BuiltVersion = world.staticVersion();
    m_Batches.clear();

    using Key = std::tuple<int, float, bool, int, int, int>;
    std::map<Key, Mesh> merged;
    for (Renderer* renderer : world.renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(renderer);
        if (!mr || !mr->isStatic() || !mr->mesh()) continue;
        const Material* material = mr->sharedMaterial().get();
        const ShaderKind shader = material ? material->shader : ShaderKind::Lit;
        const Vector3 c = mr->bounds().center();
        const Key key{static_cast<int>(shader),
                      mr->smoothness(),
                      mr->castShadows(),
                      mr->gameObject()->layer(),
                      static_cast<int>(std::floor(c.x / CellSize)),
                      static_cast<int>(std::floor(c.z / CellSize))};
        merged[key].Append(*mr->mesh(), mr->transform()->localToWorldMatrix(), mr->color());
    }
    std::vector<RenderVertex> vertices;
    for (auto& [key, mesh] : merged) {
        Batch batch;
        batch.shader = static_cast<ShaderKind>(std::get<0>(key));
        batch.smoothness = std::get<1>(key);
        batch.castShadows = std::get<2>(key);
        batch.layer = std::get<3>(key);
        batch.bounds = mesh.bounds();
        batch.mesh = std::make_unique<GlMesh>();
        GlMesh::Interleave(mesh, vertices);
        batch.mesh->Upload(vertices, mesh.triangles(), false);
        m_Batches.push_back(std::move(batch));
    }
}
