/*
 * Keeps the live particles in one dense vector. Emit appends to it and Simulate ages, moves and
 * removes, while Emit, Clear and Simulate refresh the world-space bounds after their changes.
 * Update drives Simulate with the frame time. SizeOf, ColorOf and LookFrom compute a look from a
 * particle's age on demand, so new settings restyle particles already in flight, whose lifetimes
 * stay as drawn at launch.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"

#include <algorithm>

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSystemSettings{}) {}

// The fixed seed starts each system on the same random sequence, so equal settings and equal calls
// launch equal particles.
ParticleSystem::ParticleSystem(const ParticleSystemSettings& settings) : m_Random(0x5EED) {
    SetSettings(settings);
    SetCastShadows(false);
}

void ParticleSystem::SetSettings(const ParticleSystemSettings& settings) {
    m_Settings = settings;
    // A negative maximum would turn into a huge size in the unsigned cast below.
    m_Settings.maxParticles = std::max(m_Settings.maxParticles, 0);
    // Emit stops at maxParticles, so after this its push_back never has to reallocate.
    m_Particles.reserve(static_cast<std::size_t>(m_Settings.maxParticles));
    if (static_cast<int>(m_Particles.size()) > m_Settings.maxParticles)
        m_Particles.resize(static_cast<std::size_t>(m_Settings.maxParticles));
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    // The cone is built around forward; this turns it onto the configured direction, still in the
    // emitter's local space.
    const Quaternion toDirection = Quaternion::FromToRotation(Vector3::forward(), m_Settings.direction);
    for (int i = 0; i < count && particleCount() < m_Settings.maxParticles; ++i) {
        // A direction inside the cone: tilt forward by up to the cone angle, then spin about it.
        const float tilt = m_Random.Range(0.0f, m_Settings.coneAngle);
        const float spin = m_Random.Range(0.0f, 360.0f);
        const Vector3 local =
            toDirection * (Quaternion::AngleAxis(spin, Vector3::forward()) *
                           (Quaternion::AngleAxis(tilt, Vector3::right()) * Vector3::forward()));
        const Vector3 offset{m_Random.Range(-1.0f, 1.0f), m_Random.Range(-1.0f, 1.0f),
                             m_Random.Range(-1.0f, 1.0f)};
        Particle p;
        p.position = origin + offset * m_Settings.shapeRadius;
        p.velocity = rotation * local * m_Random.Range(m_Settings.speedMin, m_Settings.speedMax);
        // The floor keeps lifetime above zero, because SizeOf and ColorOf divide by it.
        p.lifetime = std::max(m_Random.Range(m_Settings.lifetimeMin, m_Settings.lifetimeMax), 1e-3f);
        m_Particles.push_back(p);
    }
    RefreshBounds();
}

void ParticleSystem::Clear() {
    m_Particles.clear();
    RefreshBounds();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0 || m_Particles.empty()) return;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. Over 3 s the factor would be -0.5, and the
    // clamp makes that a stop instead of a reversal.
    const float keep = std::max(0.0f, 1.0f - m_Settings.drag * seconds);
    const Vector3 fall{0, -m_Settings.gravity * seconds, 0};
    for (std::size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put: the one moved in has not been
            // stepped yet. Order in the vector is not preserved.
            p = m_Particles.back();
            m_Particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * seconds;
        ++i;
    }
    RefreshBounds();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Mathf::Lerp(m_Settings.startSize, m_Settings.endSize, p.age / p.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(m_Settings.startColor, m_Settings.endColor, p.age / p.lifetime) * color();
}

std::optional<ParticleSystem::Look>
ParticleSystem::LookFrom(const Particle& p, float depth, float viewHeightPerDepth, float screenCap) const {
    const float fadeNear = m_Settings.cameraFadeNear, fadeFar = m_Settings.cameraFadeFar;
    if (depth <= std::max(fadeNear, 0.0f)) return std::nullopt; // behind the lens or wholly faded
    const float cap = std::min(m_Settings.maxScreenSize, screenCap);
    // The cap is a share of the view's height at this depth: 0.5 with 1 m of view per metre, 2 m
    // away, allows 1 m.
    Look look{std::min(SizeOf(p), cap * viewHeightPerDepth * depth), ColorOf(p)};
    // Depth is already beyond fadeNear here, so being short of fadeFar means the divisor is
    // positive. Near 1, far 3 and depth 2 halve the alpha.
    if (depth < fadeFar) look.color.a *= (depth - fadeNear) / (fadeFar - fadeNear);
    return look;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::RefreshBounds() {
    if (m_Particles.empty()) {
        // An empty emitter sits at its origin with no size: visible only if its spot is in view.
        m_Bounds =
            Bounds::FromCenterSize(transform() ? transform()->position() : Vector3::zero(), Vector3::zero());
        return;
    }
    // Starting from a live particle instead of the previous box lets the bounds shrink again.
    m_Bounds = {m_Particles[0].position, m_Particles[0].position};
    for (const Particle& p : m_Particles)
        m_Bounds.Encapsulate(p.position);
    m_Bounds.Expand(std::max(m_Settings.startSize, m_Settings.endSize) * 0.5f);
}
