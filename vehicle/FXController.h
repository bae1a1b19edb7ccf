#pragma once
// The race scene's single effects controller. One particle system per surface serves every wheel of every
// car (asphalt smoke, dust on ground, splashes on water); skid trails come from a pool that grows on
// demand and takes trails back after they have faded; collision sounds play from at most MaxAudioSources
// pooled sources, one per car per MinTimeBetweenSounds. A scene without one makes no effects at all.
// The waits (a trail fading, a sound playing, a car's quiet period) run in game time, checked each frame
// from lists sized once, so a race allocates nothing per skid or collision once the pools are full.
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "vehicle/ParticleEmitter.h"

#include <cstdint>
#include <vector>

class AudioSource;
class CarController;
class TrailRenderer;

class FXController : public Singleton<FXController> {
public:
    Ref<ParticleSystem> AsphaltSmokeParticles; // tyre smoke for ordinary surfaces
    Ref<ParticleSystem> GroundSmokeParticles;  // dust for surfaces in GroundMask
    Ref<ParticleSystem> SparkParticles;        // kept for the scene's designers; the game does not use it
    Ref<ParticleSystem> WaterParticles;        // splashes for surfaces in WaterMask
    std::int32_t TrackMask = 0;                // kept for the scene's designers; the game does not use it
    std::int32_t GroundMask = 0;               // layers that raise dust
    std::int32_t WaterMask = 0;                // layers that count as water (no skid marks there)
    Template TrailRef;                         // makes one skid trail: an object with a TrailRenderer
    Ref<Transform> TrailsHolder;               // parent of new and released trails
    Template AudioSourceRef;        // makes one collision-sound source: an object with an AudioSource
    Ref<Transform> SoundsHolder;    // parent of the collision-sound sources
    int MaxAudioSources = 10;       // most collision-sound sources ever created
    float MinTimeBetweenSounds = 1; // after a car's collision sound it makes no other for this long, s

    ParticleSystem* GetAspahaltParticles() const { return AsphaltSmokeParticles.Get(); }
    ParticleSystem* GetGroundParticles() const { return GroundSmokeParticles.Get(); }
    ParticleSystem* GetWaterParticles() const { return WaterParticles.Get(); }

    // The particle system of a surface: dust on GroundMask layers, else splashes on WaterMask layers, else
    // smoke. The caller moves it to the contact point and emits.
    virtual ParticleEmitter* GetParticles(int layer);
    // A skid trail placed at startPos and active (the object of its TrailRenderer), or null over water.
    virtual Transform* GetTrail(const Vector3& startPos, int layer);
    // Takes a trail back: it stays where it is on the road, fades for its lifetime, then joins the pool.
    virtual void SetFreeTrail(Transform* trail, int layer);
    virtual bool IsInWater(int layer) const;
    // Subscribed to every car's CollisionAction; a null collision (a reset trigger) makes no sound.
    virtual void PlayCollisionSound(CarController& car, const Collision* collision);
    // The same for a contact already read: the layer of what was hit, the first contact point and the
    // relative speed of the impact, m/s.
    void PlayCollisionSound(CarController& car, int layer, const Vector3& point, float relativeSpeed);

    // Pool state, for tools and tests.
    int SourceCount() const { return m_SourceCount; }
    int FreeTrailCount() const { return static_cast<int>(m_FreeTrails.size()); }
    int FreeAudioSourceCount() const { return static_cast<int>(m_FreeAudioSources.size()); }
    bool InQuietPeriod(const CarController& car) const;

protected:
    void AwakeSingleton() override;
    void Update() override;

private:
    template <class T> struct Timed {
        Ref<T> target;
        double until = 0; // game time when the wait ends, s
    };

    AudioSource* TakeAudioSource();
    void ReleaseFadedTrails(double now);
    void ReleasePlayedSources(double now);
    void EndQuietPeriods(double now);

    std::vector<Ref<TrailRenderer>> m_FreeTrails;                // faded trails ready for reuse, oldest first
    std::vector<Timed<CarController>> m_InPlayingCollissionCars; // cars in their quiet period
    std::vector<Ref<AudioSource>> m_FreeAudioSources;            // sources ready for reuse, oldest first
    std::vector<Timed<TrailRenderer>> m_FadingTrails;            // released trails still visible
    std::vector<Timed<AudioSource>> m_PlayingSources;            // sources busy with their clip
    int m_SourceCount = 0;                                       // collision-sound sources created so far
};
