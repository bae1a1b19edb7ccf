#pragma once
// A paintable part of a car. A paint preset either swaps the part's mesh for the one it names (nothing
// else changes) or sets the part's own colour and smoothness overrides (the shared material is left
// alone, so other cars keep their paint).
#include "balance/CarColorPreset.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

class SetColorForMaskMaterial final : public Component {
public:
    // Meshes a preset may name for this part, matched by Mesh::name(); set where the part is built.
    std::vector<std::shared_ptr<const Mesh>> ReplacementMeshes;

    void SetColor(const CarColorPreset& color);
};
