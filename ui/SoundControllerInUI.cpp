/*
 * Plays interface sounds through one shared player that is made from a template on the first clip
 * and survives scene changes. Play reuses an idle source from SourcePool and adds one only when
 * all are busy, so overlapping clips do not cut each other off.
 */
#include "ui/SoundControllerInUI.h"

#include "balance/B.h"
#include "balance/ResourcesSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SoundControllerInUI::Awake() {
    // A second player removes itself and leaves the first with its pool.
    if (s_Instance && s_Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    s_Instance = this;
    DontDestroyOnLoad(gameObject());
}

void SoundControllerInUI::PlayAudioClip(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    CheckController();
    // Still null when the template was not found; the clip is then skipped.
    if (SoundControllerInUI* player = Instance()) player->Play(clip);
}

void SoundControllerInUI::CheckController() {
    if (s_Instance) return;
    const std::string& name = B::ResourcesSettings().SoundControllerInUI();
    const Template* templ = Template::Find(name);
    if (!templ) {
        Log::Error("No template named \"" + name + "\" for the UI sound player");
        return;
    }
    templ->Instantiate(Vector3::zero(), Quaternion::identity());
}

void SoundControllerInUI::Play(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = nullptr;
    for (const Ref<AudioSource>& pooled : SourcePool)
        if (pooled && !pooled->isPlaying()) {
            source = pooled.Get();
            break;
        }
    if (!source) {
        GameObject* made = SourceRef.Instantiate(Vector3::zero(), Quaternion::identity(), transform());
        source = made ? made->GetComponent<AudioSource>() : nullptr;
        if (!source) return;
        // Uses the pool size before adding: the first source gets 0, the third twice PriorityStep.
        source->SetPriority(static_cast<int>(SourcePool.size()) * PriorityStep);
        SourcePool.emplace_back(source);
    }
    source->SetClip(clip);
    source->Play();
}

// Has to run before the first clip, under the name the resources settings give. The source
// template is not registered; it is reached through SourceRef alone.
void SoundControllerInUI::RegisterTemplate(const std::string& name) {
    Template::Register(Template(name, [](GameObject& go) {
        auto* player = go.AddComponent<SoundControllerInUI>();
        player->SourceRef = Template("UISource", [](GameObject& source) {
            auto* audio = source.AddComponent<AudioSource>();
            audio->SetSpatial(false);
            audio->SetOutputGroup("UI");
        });
    }));
}
