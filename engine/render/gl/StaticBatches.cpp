#include "engine/render/gl/StaticBatches.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

constexpr float CellSize = 64.0f; // m

// What may share a batch: material kind, shadow casting, layer and the cell of the ground.
using Key = std::tuple<int, bool, int, int, int>;

// A vertex by its bytes, so corners that are the same in every respect are stored once.
struct VertexBytes {
    RenderVertex vertex;
    bool operator==(const VertexBytes& o) const {
        return std::memcmp(&vertex, &o.vertex, sizeof vertex) == 0;
    }
};
struct HashVertexBytes {
    std::size_t operator()(const VertexBytes& v) const {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(&v.vertex), sizeof v.vertex));
    }
};

// One batch being filled.
struct Builder {
    std::vector<RenderVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::unordered_map<VertexBytes, std::uint32_t, HashVertexBytes> known;
    Bounds bounds;

    void Add(const RenderVertex& v) {
        const auto [at, added] =
            known.try_emplace(VertexBytes{v}, static_cast<std::uint32_t>(vertices.size()));
        if (added) {
            const Vector3 p{v.position[0], v.position[1], v.position[2]};
            if (vertices.empty()) bounds = {p, p};
            bounds.Encapsulate(p);
            vertices.push_back(v);
        }
        indices.push_back(at->second);
    }
};

int CellOf(float metres) {
    return static_cast<int>(std::floor(metres / CellSize));
}

} // namespace

void StaticBatches::Refresh(const RenderWorld& world) {
    if (m_BuiltVersion == world.staticVersion()) return;
    m_BuiltVersion = world.staticVersion();
    m_Batches.clear();

    // Each triangle goes to the cell under its centre, so a road or verge laid as one mesh around the
    // whole track is cut into pieces the camera's frustum can drop: the software renderer transforms
    // every vertex it is given, seen or not, and each shared corner only once.
    std::map<Key, Builder> cells;
    std::vector<RenderVertex> source;
    std::vector<Builder*> touched; // cells the current mesh added to
    for (Renderer* renderer : world.renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(renderer);
        if (!mr || !mr->isStatic() || !mr->mesh()) continue;
        const Material* material = mr->sharedMaterial().get();
        const ShaderKind shader = material ? material->shader : ShaderKind::Lit;
        Mesh inWorld;
        inWorld.Append(*mr->mesh(), mr->transform()->localToWorldMatrix(), mr->color());
        GlMesh::Interleave(inWorld, source);
        if (shader == ShaderKind::Lit)
            for (RenderVertex& v : source)
                v.uv[0] = mr->smoothness();
        const std::vector<std::uint32_t>& triangles = inWorld.triangles();
        const std::vector<Vector3>& positions = inWorld.vertices();
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vector3 centre =
                (positions[triangles[t]] + positions[triangles[t + 1]] + positions[triangles[t + 2]]) / 3.0f;
            Builder& cell = cells[Key{static_cast<int>(shader), mr->castShadows(), mr->gameObject()->layer(),
                                      CellOf(centre.x), CellOf(centre.z)}];
            if (cell.known.empty()) touched.push_back(&cell);
            for (std::size_t k = 0; k < 3; ++k)
                cell.Add(source[triangles[t + k]]);
        }
        // Corners are shared within one mesh; forgetting them after it keeps the build's memory small.
        for (Builder* cell : touched)
            cell->known = {};
        touched.clear();
    }
    for (auto& [key, cell] : cells) {
        Batch batch;
        batch.shader = static_cast<ShaderKind>(std::get<0>(key));
        batch.castShadows = std::get<1>(key);
        batch.layer = std::get<2>(key);
        batch.bounds = cell.bounds;
        batch.mesh = std::make_unique<GlMesh>();
        batch.mesh->Upload(cell.vertices, cell.indices, false);
        m_Batches.push_back(std::move(batch));
    }
}
