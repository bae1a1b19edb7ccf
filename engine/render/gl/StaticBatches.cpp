#include "engine/render/gl/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr float CellSize = 64.0f; // m

// What may share a batch: material kind, smoothness, shadow casting, layer and the cell of the ground.
using Key = std::tuple<int, float, bool, int, int, int>;

// One batch being filled.
struct Builder {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    Bounds bounds;
};

int CellOf(float metres) {
    return static_cast<int>(std::floor(metres / CellSize));
}

// Where a source vertex went last: the batch and its index there.
struct Placed {
    const Builder* builder = nullptr;
    std::uint32_t index = 0;
};

} // namespace

void StaticBatches::Refresh(const RenderWorld& world) {
    if (m_BuiltVersion == world.staticVersion()) return;
    m_BuiltVersion = world.staticVersion();
    m_Batches.clear();

    // Each triangle goes to the cell under its centre, so a road or verge laid as one mesh around the
    // whole track is cut into pieces the camera's frustum can drop: the software renderer transforms
    // every vertex it is given, seen or not.
    std::map<Key, Builder> cells;
    std::vector<RenderVertex> source;
    std::vector<Placed> placed;
    for (Renderer* renderer : world.renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(renderer);
        if (!mr || !mr->isStatic() || !mr->mesh()) continue;
        const Material* material = mr->sharedMaterial().get();
        const ShaderKind shader = material ? material->shader : ShaderKind::Lit;
        Mesh inWorld;
        inWorld.Append(*mr->mesh(), mr->transform()->localToWorldMatrix(), mr->color());
        GlMesh::Interleave(inWorld, source);
        placed.assign(source.size(), Placed{});
        const std::vector<std::uint32_t>& triangles = inWorld.triangles();
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vector3 centre = (inWorld.vertices()[triangles[t]] + inWorld.vertices()[triangles[t + 1]] +
                                    inWorld.vertices()[triangles[t + 2]]) /
                                   3.0f;
            Builder& cell = cells[Key{static_cast<int>(shader), mr->smoothness(), mr->castShadows(),
                                      mr->gameObject()->layer(), CellOf(centre.x), CellOf(centre.z)}];
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t from = triangles[t + k];
                Placed& where = placed[from];
                // A corner shared with a triangle of another cell is copied into this one.
                if (where.builder != &cell) {
                    if (cell.vertices.empty())
                        cell.bounds = {inWorld.vertices()[from], inWorld.vertices()[from]};
                    cell.bounds.Encapsulate(inWorld.vertices()[from]);
                    where = {&cell, static_cast<std::uint32_t>(cell.vertices.size())};
                    cell.vertices.push_back(source[from]);
                }
                cell.indices.push_back(where.index);
            }
        }
    }
    for (auto& [key, cell] : cells) {
        Batch batch;
        batch.shader = static_cast<ShaderKind>(std::get<0>(key));
        batch.smoothness = std::get<1>(key);
        batch.castShadows = std::get<2>(key);
        batch.layer = std::get<3>(key);
        batch.bounds = cell.bounds;
        batch.mesh = std::make_unique<GlMesh>();
        batch.mesh->Upload(cell.vertices, cell.indices, false);
        m_Batches.push_back(std::move(batch));
    }
}
