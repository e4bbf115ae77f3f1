/*
 * Plays sounds on pooled sources and music on one source of its own. PlaySound looks up the clip,
 * takes a source from the pool and records it in _activeSources; StopWhere is the way back, used
 * by explicit stops and by the per-frame sweep of ended sounds. A source is thus either idle in
 * the pool or listed as active. Music changes go through half-second fades, with the real change
 * made when the fade completes.
 */
#include "core/audio/StandardAudioPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace QFN {
namespace {

constexpr int PrewarmedSources = 20;
constexpr float MusicFadeSeconds = 0.5f;

// Dropping the clip and mixer keeps an idle source from holding on to them, and resetting loop
// gives the next user a clean start.
void Empty(AudioSource& source) {
    source.Stop();
    source.clip = {};
    source.mixer = {};
    source.loop = false;
}

void Play(AudioSource& source, const AudioClipInfo& info) {
    source.clip = info.Clip;
    source.mixer = info.MixerGroup;
    source.Play();
}

}  // namespace

void AudioSourcePool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) _audioSourcesStack.emplace_back(&GetNode().Add<AudioSource>());
}

// Grows the pool by one when it is empty, so the caller always gets a source and must hand it back
// through Release.
AudioSource& AudioSourcePool::Spawn() {
    if (IsEmpty()) Prewarm(1);
    AudioSource& source = *_audioSourcesStack.back();
    _audioSourcesStack.pop_back();
    return source;
}

// Null is accepted because an active entry's source may have been destroyed in the meantime.
void AudioSourcePool::Release(AudioSource* source) {
    if (!source) return;
    Empty(*source);
    _audioSourcesStack.emplace_back(source);
}

void AudioSourcePool::Clear() {
    // The list is swapped for an empty one before the loop, so the pool no longer holds the
    // sources while they are being destroyed. Sources in use are not in the list and survive.
    for (const auto& source : std::exchange(_audioSourcesStack, {})) source->Destroy();
}

// The arguments matter only for a new player; an existing one is cleared and returned, and both
// are then ignored.
StandardAudioPlayer& StandardAudioPlayer::Create(const std::vector<Asset<AudioMixer>>& mixers,
                                                 std::shared_ptr<IAudioLogger> logger) {
    if (_instance)
        _instance->Clear();
    else
        _instance = &Node::Create("AudioPlayer").Add<StandardAudioPlayer>(mixers, std::move(logger));
    return *_instance;
}

void StandardAudioPlayer::Restart() {
    if (_instance) _instance->GetNode().Destroy();
}

// A null logger is replaced by the base IAudioLogger, whose methods do nothing, so _logger can be
// used everywhere without a check.
StandardAudioPlayer::StandardAudioPlayer(const std::vector<Asset<AudioMixer>>& mixers,
                                         std::shared_ptr<IAudioLogger> logger)
    : _audioSettings(mixers), _logger(logger ? std::move(logger) : std::make_shared<IAudioLogger>()) {}

void StandardAudioPlayer::OnWake() {
    _musicSource = &GetNode().Add<AudioSource>();
    _soundSourcePool = &GetNode().Add<AudioSourcePool>();
    _soundSourcePool->Prewarm(PrewarmedSources);
    // Sounds requested by name through the audio system play once and may overlap, subject to the
    // same near-repeat rule as direct calls.
    System<AudioSystem>().soundRequested.Add(this, [this](std::string_view name) { PlaySound(name, false, true); });
}

// Stopping comes first, since it returns the active sources to the pool, where the next call can
// destroy them. The music source is not part of the pool and is left alone.
void StandardAudioPlayer::Clear() {
    StopAllSounds();
    _soundSourcePool->Clear();
    _audioSettings.Clear();
}

void StandardAudioPlayer::SetMixerValue(std::string_view mixerName, std::string_view valueName, float value) {
    const AudioMixer* mixer = _audioSettings.FindMixer(mixerName);
    if (!mixer) return _logger->LogError(fmt::format("SetMixerValue Mixer {} is not found", mixerName));
    const bool accepted = mixer->SetFloat(valueName, value);
    _logger->Log(fmt::format("SetMixerValue Mixer {} value {} change to {} ... Result: {}", mixerName, valueName, value,
                             accepted));
}

// Gives 0 both for an unknown mixer and for a value that the mixer cannot supply; only the log
// tells these from a real 0.
float StandardAudioPlayer::GetMixerValue(std::string_view mixerName, std::string_view valueName) const {
    const AudioMixer* mixer = _audioSettings.FindMixer(mixerName);
    const std::optional<float> value = mixer ? mixer->GetFloat(valueName) : std::nullopt;
    if (value)
        _logger->Log(fmt::format("[SoundMixer] Value of the {}, {} is : {}", mixerName, valueName, *value));
    else if (mixer)
        _logger->LogError(fmt::format("[SoundMixer] Can't get {} or {}", valueName, mixerName));
    else
        _logger->LogError(fmt::format("GetMixerValue Mixer {} is not found", mixerName));
    return value.value_or(0);
}

void StandardAudioPlayer::PlaySound(std::string_view soundId, bool loop, bool allowDuplicate) {
    // With a start at 10.00, a repeat at 10.05 is dropped in any case. One at 10.20 plays
    // alongside the first if duplicates are allowed, and is dropped otherwise while the first is
    // still listed.
    const auto isInTheWay = [&](const ActiveAudioSource& active) {
        const bool isNear = Time::Now() - active.CreationTimestamp < ActiveAudioSource::BeingNearTolerance;
        return active.SoundId == soundId && (isNear || !allowDuplicate);
    };
    // The empty id check also covers PlayRandomSound when no id has the prefix.
    if (soundId.empty() || std::ranges::any_of(_activeSources, isInTheWay)) return;
    const auto info = _audioSettings.GetClipInfo(soundId, true);
    if (!info || !info->Clip) return;

    // Asked before Spawn, which would fill the pool itself and hide that it had run out.
    if (_soundSourcePool->IsEmpty())
        _logger->LogWarning(fmt::format("Too many audiosources busy while playing {}, created new one", soundId));
    AudioSource& source = _soundSourcePool->Spawn();
    _activeSources.push_back({std::string(soundId), &source, Time::Now()});
    source.loop = loop;
    Play(source, *info);
    _logger->LogSound(soundId, *info, loop);
}

void StandardAudioPlayer::PlayRandomSound(std::string_view startingWith, bool loop) {
    PlaySound(_audioSettings.GetRandomKeyStartingWith(startingWith), loop, true);
}

void StandardAudioPlayer::StopSound(std::string_view soundId) {
    StopWhere([&](const ActiveAudioSource& active) { return active.SoundId == soundId; });
}

void StandardAudioPlayer::StopAllSounds() {
    StopWhere([](const ActiveAudioSource&) { return true; });
}

// Every sound that has ended leaves in the frame, not only the oldest: a long one that started first would otherwise
// keep the sources of the short ones after it busy, and refuse their replay without duplicates, until it ended.
void StandardAudioPlayer::Update() { StopWhere(&ActiveAudioSource::IsExpired); }

// A looping sound never expires by time and ends only through a stop. Otherwise half a second is
// added to the clip's length: a 2 second clip started at 10 is released from 12.5 on, and until
// then blocks a replay without duplicates.
bool StandardAudioPlayer::ActiveAudioSource::IsExpired() const {
    if (!Source || !Source->clip) return true;
    return !Source->loop && Time::Now() >= CreationTimestamp + Source->clip->Length() + ExpirationTolerance;
}

void StandardAudioPlayer::StopWhere(const std::function<bool(const ActiveAudioSource&)>& isMeant) {
    // The source is released while its entry still exists, and the entry is then erased, so no
    // source stays listed as active after going back to the pool.
    std::erase_if(_activeSources, [&](const ActiveAudioSource& active) {
        if (!isMeant(active)) return false;
        _soundSourcePool->Release(active.Source);
        return true;
    });
}

void StandardAudioPlayer::PlayMusic(std::string_view musicId, bool loop) {
    // Unlisted assets are not considered, so music must be listed in a context that has been
    // added.
    const auto info = _audioSettings.GetClipInfo(musicId, false);
    if (!info || !info->Clip) return;
    // Set before the comparison, so asking for the current track again can change its looping
    // without restarting it.
    _musicSource->loop = loop;
    if (_musicSource->clip == info->Clip) return;
    // Copies the id into a string, because the caller's view may no longer be valid when the fade
    // ends.
    const auto start = [this, id = std::string(musicId), info] { StartMusic(id, *info); };
    if (_musicSource->IsPlaying())
        FadeMusicTo(0).OnComplete(this, start);
    else
        start();
}

void StandardAudioPlayer::StartMusic(const std::string& musicId, const AudioClipInfo& info) {
    // Set only now, so during the fade-out CurrentMusicId still names the previous track.
    _currentMusicId = musicId;
    _musicSource->volume = 0;
    Play(*_musicSource, info);
    FadeMusicTo(1);
}

void StandardAudioPlayer::StopMusic() {
    // The clip and the id are dropped after the fade; until then the track counts as current.
    FadeMusicTo(0).OnComplete(this, [this] {
        Empty(*_musicSource);
        _currentMusicId.clear();
    });
}

void StandardAudioPlayer::MuteMusic(bool value) {
    // Unmuting must come before the fade in, or the rise in volume would be inaudible. Muting
    // waits until the fade out is over. The track itself is not stopped in either case.
    if (!value) _musicSource->mute = false;
    FadeMusicTo(value ? 0 : 1).OnComplete(this, [this, value] { _musicSource->mute = value; });
}

Tween StandardAudioPlayer::FadeMusicTo(float volume) { return _musicSource->FadeTo(volume, MusicFadeSeconds); }

}  // namespace QFN
