/*
 * Assembles the effects controller and its child objects in code, from one settings value. Create
 * makes an inactive root, hangs the particle systems and the two holders under it, fills in the
 * controller's fields and then activates the root. Trails and collision sounds are not built here:
 * the controller gets a template for each, holding the steps that set up one such object.
 */
#include "vehicle/effects/RaceEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "vehicle/FXController.h"

namespace RaceEffects {
namespace {

Transform* AddChild(GameObject& parent, const char* name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    return child->transform();
}

ParticleSystem* AddParticles(GameObject& parent, const char* name, const ParticleSystemSettings& look) {
    return AddChild(parent, name)->gameObject()->AddComponent<ParticleSystem>(look);
}

Template TrailTemplate(const SkidTrailLook& look) {
    // The look is captured by value, so the template stays usable after the caller's settings are
    // gone.
    return Template("SkidTrail", [look](GameObject& go) {
        auto* trail = go.AddComponent<TrailRenderer>();
        trail->SetTime(look.Time);
        // Both widths are equal, so the mark does not taper; with the default colours it fades
        // through alpha alone, from 0.65 to 0.
        trail->SetWidth(look.Width, look.Width);
        trail->SetColors(look.StartColor, look.EndColor);
        trail->SetMinVertexDistance(look.MinVertexDistance);
        trail->SetMaxPoints(look.MaxPoints);
        trail->SetCastShadows(false);
    });
}

Template SourceTemplate(const CollisionSourceSetup& setup) {
    // Holds its own copy of the set-up, group name included, for the same reason as the trail
    // template.
    return Template("CollisionSound", [setup](GameObject& go) {
        auto* source = go.AddComponent<AudioSource>();
        source->SetSpatial(true);
        source->SetDistances(setup.MinDistance, setup.MaxDistance);
        source->SetPriority(setup.Priority);
        source->SetOutputGroup(setup.Group);
    });
}

} // namespace

FXController* Create(const RaceEffectsSettings& settings) {
    GameObject* root = GameObject::Create("FXController");
    // Held inactive until its fields are set, so the controller wakes with them.
    root->SetActive(false);
    auto* fx = root->AddComponent<FXController>();
    fx->AsphaltSmokeParticles = AddParticles(*root, "AsphaltSmoke", settings.AsphaltSmoke);
    fx->GroundSmokeParticles = AddParticles(*root, "GroundSmoke", settings.GroundSmoke);
    fx->WaterParticles = AddParticles(*root, "WaterSplash", settings.Water);
    fx->TrackMask = settings.TrackMask;
    fx->GroundMask = settings.GroundMask;
    fx->WaterMask = settings.WaterMask;
    fx->TrailRef = TrailTemplate(settings.Trail);
    fx->TrailsHolder = AddChild(*root, "Trails");
    fx->AudioSourceRef = SourceTemplate(settings.CollisionSource);
    fx->SoundsHolder = AddChild(*root, "Sounds");
    fx->MaxAudioSources = settings.MaxAudioSources;
    fx->MinTimeBetweenSounds = settings.MinTimeBetweenSounds;
    // Must stay after the last field assignment: a field set below this line would still have its
    // default when the controller wakes.
    root->SetActive(true);
    return fx;
}

} // namespace RaceEffects
