/*
 * Lends shared effects to cars and takes them back by game time. Trails and audio sources come
 * from a free list or, when it is empty, from a template; a released trail or a started sound goes
 * onto a timed list, and Update returns it to the free list when its wait ends. A trail in use is
 * in none of the lists, so it comes back only through SetFreeTrail. The lists hold Refs, and
 * entries whose object is gone are dropped when met.
 */
#include "vehicle/FXController.h"

#include "balance/B.h"
#include "balance/SoundSettings.h"
#include "common/MaskExtentions.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/render/TrailRenderer.h"
#include "vehicle/CarController.h"

#include <algorithm>

namespace {
// Room made once for the waits, so the first skids and crashes of a race do not grow the lists.
constexpr std::size_t ExpectedTrails = 64;
constexpr std::size_t ExpectedCars = 16;

// Takes the oldest entry; the queue must not be empty. The copy is made first because erase shifts
// the others over it.
template <class T> Ref<T> PopFront(std::vector<Ref<T>>& queue) {
    Ref<T> first = queue.front();
    queue.erase(queue.begin());
    return first;
}

// Removes the entries whose wait has ended (or whose target is gone), handing each live one to `done`.
template <class Entry, class Done> void ExpireWaits(std::vector<Entry>& waits, double now, Done done) {
    auto ended = [now](const Entry& e) { return !e.target || now >= e.until; };
    for (const Entry& e : waits)
        if (e.target && now >= e.until) done(*e.target);
    waits.erase(std::remove_if(waits.begin(), waits.end(), ended), waits.end());
}
} // namespace

void FXController::AwakeSingleton() {
    m_FreeTrails.reserve(ExpectedTrails);
    m_FadingTrails.reserve(ExpectedTrails);
    m_InPlayingCollissionCars.reserve(ExpectedCars);
    // A negative limit would become a huge size_t and make reserve throw.
    const auto sources = static_cast<std::size_t>(std::max(MaxAudioSources, 0));
    m_FreeAudioSources.reserve(sources);
    m_PlayingSources.reserve(sources);
}

ParticleEmitter* FXController::GetParticles(int layer) {
    // Ground is tested first, so a layer in both masks raises dust, while IsInWater still holds
    // for it and it gets no trail.
    if (MaskExtentions::LayerInMask(GroundMask, layer)) return GroundSmokeParticles.Get();
    if (MaskExtentions::LayerInMask(WaterMask, layer)) return WaterParticles.Get();
    return AsphaltSmokeParticles.Get();
}

bool FXController::IsInWater(int layer) const {
    return MaskExtentions::LayerInMask(WaterMask, layer);
}

Transform* FXController::GetTrail(const Vector3& startPos, int layer) {
    if (IsInWater(layer)) return nullptr;
    while (!m_FreeTrails.empty()) {
        Ref<TrailRenderer> trail = PopFront(m_FreeTrails);
        if (!trail) continue; // destroyed with its holder
        // Moved while still inactive, so no streak is drawn from where it faded.
        trail->transform()->SetPosition(startPos);
        trail->gameObject()->SetActive(true);
        return trail->transform();
    }
    GameObject* made = TrailRef.Instantiate(startPos, Quaternion::identity(), TrailsHolder.Get());
    if (!made) return nullptr;
    made->SetActive(true);
    return made->transform();
}

// The layer is ignored, since the pool is common to all surfaces. An object without a
// TrailRenderer is left untouched.
void FXController::SetFreeTrail(Transform* trail, int) {
    if (!trail) return;
    auto* renderer = trail->GetComponent<TrailRenderer>();
    if (!renderer) return;
    // Left on the road where it was laid, no longer following the wheel.
    trail->SetParent(TrailsHolder.Get(), true);
    // Waits for as long as the newest points need to fade: released at 12 s with a trail time of 5
    // s, it is reusable from 17 s.
    m_FadingTrails.push_back({renderer, Time::time() + static_cast<double>(renderer->time())});
}

void FXController::PlayCollisionSound(CarController& car, const Collision* collision) {
    if (!collision) return;
    // Without contacts the sound comes from the car itself, and without a hit object the layer is
    // 0.
    const Vector3 point =
        collision->contactCount() > 0 ? collision->GetContact(0).point : car.transform()->position();
    const int layer = collision->gameObject() ? collision->gameObject()->layer() : 0;
    PlayCollisionSound(car, layer, point, collision->relativeVelocity().magnitude());
}

void FXController::PlayCollisionSound(CarController& car, int layer, const Vector3& point,
                                      float relativeSpeed) {
    // Tested before a source is taken, because taking one removes it from the free list; after
    // that, each path must put it on a list again or the pool loses it.
    if (!car.CarIsVisible() || InQuietPeriod(car)) return;
    AudioSource* source = TakeAudioSource();
    if (!source) {
        Log::Warning("No free SoundSources");
        return;
    }
    const GameBalance::SoundSettings& sounds = B::SoundSettings();
    source->transform()->SetPosition(point);
    const std::string* clipName = sounds.GetAudioClipCollision(layer);
    AudioSystem* audio = AudioSystem::Current();
    source->SetClip(clipName && audio ? audio->clips().Get(*clipName) : nullptr);
    // Linear up to full volume: with a multiplier of 20, an impact at 5 m/s plays at 0.25 and one
    // at 20 or more at 1.
    source->SetVolume(Mathf::Clamp01(relativeSpeed / sounds.CollisionSoundMultiplier()));
    const double now = Time::time();
    if (source->clip()) {
        source->Play();
        m_PlayingSources.push_back({source, now + static_cast<double>(source->clip()->length())});
    } else {
        m_FreeAudioSources.push_back(source); // nothing to play: free again at once
    }
    // The quiet period starts even when there was no clip, but not when no source was free, so the
    // car's next hit may try again.
    m_InPlayingCollissionCars.push_back({&car, now + static_cast<double>(MinTimeBetweenSounds)});
}

// Reuses the oldest living source before making one. Only a created object that really has an
// AudioSource counts toward the limit.
AudioSource* FXController::TakeAudioSource() {
    while (!m_FreeAudioSources.empty())
        if (Ref<AudioSource> source = PopFront(m_FreeAudioSources)) return source.Get();
    if (m_SourceCount >= MaxAudioSources) return nullptr;
    GameObject* made = AudioSourceRef.Instantiate(SoundsHolder ? SoundsHolder->position() : Vector3::zero(),
                                                  Quaternion::identity(), SoundsHolder.Get());
    AudioSource* source = made ? made->GetComponent<AudioSource>() : nullptr;
    if (!source) return nullptr;
    made->SetActive(true);
    ++m_SourceCount;
    return source;
}

bool FXController::InQuietPeriod(const CarController& car) const {
    return std::any_of(m_InPlayingCollissionCars.begin(), m_InPlayingCollissionCars.end(),
                       [&car](const Timed<CarController>& e) { return e.target == &car; });
}

void FXController::Update() {
    // Read once, so the three lists are judged at the same moment.
    const double now = Time::time();
    ReleaseFadedTrails(now);
    ReleasePlayedSources(now);
    EndQuietPeriods(now);
}

void FXController::ReleaseFadedTrails(double now) {
    ExpireWaits(m_FadingTrails, now, [this](TrailRenderer& trail) {
        // Emptied before it is switched off, so its next user does not start with the old streak.
        trail.Clear();
        trail.gameObject()->SetActive(false);
        m_FreeTrails.push_back(&trail);
    });
}

void FXController::ReleasePlayedSources(double now) {
    ExpireWaits(m_PlayingSources, now,
                [this](AudioSource& source) { m_FreeAudioSources.push_back(&source); });
}

void FXController::EndQuietPeriods(double now) {
    // Nothing to hand back: dropping the entry is what ends the car's silence.
    ExpireWaits(m_InPlayingCollissionCars, now, [](CarController&) {});
}
