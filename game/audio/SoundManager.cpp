/*
 * Sends music through the object's own AudioSource and effects past it, as one-shots on the
 * engine's audio. The static calls reach the current object through `instance`, which Awake sets,
 * and do nothing when it is empty. Both paths scale from the volume the source had in Awake.
 */
#include "game/audio/SoundManager.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void SoundManager::Describe(platform::TypeBuilder<SoundManager>& t) {
    t.Method("StopBGM", &SoundManager::StopBGM);
}

void SoundManager::Awake() {
    instance = this;
    AudioSource = GetComponent<platform::AudioSource>();
    if (!AudioSource) platform::Log::Write("SoundManager: no AudioSource on " + Object().Name());
    // Taken before SetVolumes first writes to the source; read later, it would be an already
    // scaled value.
    if (AudioSource) authoredVolume = AudioSource->volume;
}

platform::AudioClipRef SoundManager::LoadAudio(std::string_view path) {
    return GetEngine().GetAssets().LoadClip(path);
}

platform::AudioClipRef SoundManager::GetAudio(std::string_view path) {
    auto it = dictAudio.find(path);
    if (it == dictAudio.end()) {
        // A path without a clip is remembered as none and not tried again.
        it = dictAudio.emplace(std::string(path), LoadAudio(path)).first;
        platform::Log::Write(path);
    }
    return it->second;
}

void SoundManager::PlayBGM(std::string_view name, float) {
    if (AudioSource) {
        AudioSource->Stop();
        AudioSource->SetClip(GetAudio(name));
        AudioSource->Play();
    } else {
        // Without a source the clip is still loaded, cached and logged, only not played.
        GetAudio(name);
    }
    platform::Log::Write("播放背景音乐");
}

void SoundManager::StopBGM() {
    if (AudioSource) AudioSource->Stop();
}

// An authored volume of 0.5, effects at 0.8 and `volume` 1 hand the clip on at 0.4.
void SoundManager::PlaySound(std::string_view path, float volume) {
    if (!AudioSource) return;
    // Not through the source: its volume carries the music setting, effects have their own.
    if (auto clip = LoadAudio(path))
        GetEngine().Audio().PlayOneShot(clip, authoredVolume * effectsVolume * volume);
}

void SoundManager::SetVolumes(float music, float effects) {
    effectsVolume = effects;
    GetEngine().Audio().SetEffectsVolume(effects);  // for the scenes' own sources
    // Starts from the authored volume, not the current one, so repeated calls do not add up: 0.5
    // with music at 0.4 is 0.2 each time.
    if (AudioSource) AudioSource->SetVolume(authoredVolume * music);
    // The videos' sound is heard as music.
    GetEngine().Video().SetSoundVolume(authoredVolume * music);
}

void SoundManager::PlaySound(std::string_view path) {
    if (SoundManager* sound = instance.Get()) sound->PlaySound(path, 1.0f);
}

void SoundManager::PlayBGM(std::string_view name) {
    if (SoundManager* sound = instance.Get()) sound->PlayBGM(name, 1.0f);
}
