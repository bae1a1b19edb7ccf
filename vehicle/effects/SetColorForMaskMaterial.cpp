/*
 * Applies a paint preset to one car part, by mesh or by colour: a preset that names a mesh never
 * reaches the colour step.
 */
#include "vehicle/effects/SetColorForMaskMaterial.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

void SetColorForMaskMaterial::SetColor(const CarColorPreset& color) {
    if (!color.Mesh().empty()) {
        for (const auto& mesh : ReplacementMeshes) {
            // Empty slots are skipped, and the first mesh with a matching name wins.
            if (!mesh || mesh->name() != color.Mesh()) continue;
            if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh);
            return;
        }
        Log::Warning("Paint mesh " + color.Mesh() + " is not among the meshes of " + name());
        return;
    }
    if (auto* renderer = GetComponent<Renderer>()) {
        renderer->SetColor("_Color", color.Color());
        renderer->SetFloat("_Smoothness", color.Smoothness());
    }
}
