#pragma once
// A CPU particle emitter: Emit(n) launches n particles from its object's position along the settings'
// cone; each frame they move, grow and fade in world space (so they stay behind when the emitter moves).
// Storage is sized once from maxParticles: emitting and simulating allocate nothing.
#include "engine/core/Random.h"
#include "engine/render/ParticleSystemSettings.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

class ParticleSystem final : public Renderer {
public:
    struct Particle {
        Vector3 position;   // world, m
        Vector3 velocity;   // m/s
        float age = 0;      // s
        float lifetime = 1; // s
    };

    ParticleSystem();
    explicit ParticleSystem(const ParticleSystemSettings& settings);

    const ParticleSystemSettings& settings() const { return m_Settings; }
    // Replaces the look; live particles are kept up to the new maximum.
    void SetSettings(const ParticleSystemSettings& settings);

    // Launches `count` particles now (those beyond maxParticles are dropped).
    void Emit(int count);
    // Removes every live particle.
    void Clear();
    // Advances the particles by `seconds` (Update does this with the frame time).
    void Simulate(float seconds);

    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& particles() const { return m_Particles; }
    // Look of a particle at its age: size in m and colour (the renderer's "_Color" tints it).
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    struct Look {
        float size; // m
        Color color;
    };
    // How a camera draws a particle `depth` m in front of it along its view, where the view is
    // `viewHeightPerDepth` m tall per m of depth: within maxScreenSize and `screenCap` (the quality level's)
    // of the view's height and faded out close to the camera. Nothing for a particle behind the camera or
    // wholly faded.
    std::optional<Look> LookFrom(const Particle& particle, float depth, float viewHeightPerDepth,
                                 float screenCap) const;

    Bounds bounds() const override { return m_Bounds; }

protected:
    void Update() override;

private:
    void RefreshBounds();

    ParticleSystemSettings m_Settings;
    std::vector<Particle> m_Particles; // live ones, capacity maxParticles
    Bounds m_Bounds;                   // around the live particles, with their size
    Random m_Random;                   // own stream: effects never disturb the game's random numbers
};
