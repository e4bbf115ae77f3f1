/*
 * Keeps the lookup from sound id to clip and mixer, filled and emptied as contexts come and go.
 * Mixers are indexed once at construction, and each context names one of them. A lookup tries the
 * listed ids first and may then fall back to an asset of that name, played through the mixer of
 * the context that takes unlisted sounds.
 */
#include "core/audio/AudioSettings.h"

#include "base/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/TypeBuilder.h"
#include "util/EnumerableExtensions.h"

namespace QFN {

AudioClipData AudioClipData::FromData(const Data& data) {
    if (data.IsMap()) return {data["Id"].AsString(), data["Clip"].AsString()};
    return {data.AsString(), data.AsString()};
}

void AudioContextSettings::Describe(TypeBuilder<AudioContextSettings>& type) {
    QFN_MEMBERS(MixerName, Clips, TakesUnlisted);
}

// Null mixers are skipped, and of two with the same name the later one stays.
AudioSettings::AudioSettings(const std::vector<Asset<AudioMixer>>& mixers) {
    for (const auto& mixer : mixers)
        if (mixer) _mixersDict[mixer->name] = mixer;
}

void AudioSettings::AddContext(const AudioContextSettings* settings) {
    if (!settings) return Log::Error("AudioContextSettings is null");
    if (Trim(settings->MixerName).empty()) return Log::Error("MixerName is null or empty for AudioContextSettings");
    // The checks all come before the first change, so a context with an unknown mixer adds none of
    // its clips.
    const Asset<AudioMixer>* mixer = _mixersDict.Find(settings->MixerName);
    if (!mixer) return Log::Error("Mixer {} not found", settings->MixerName);
    if (settings->TakesUnlisted) _unlistedMixer = *mixer;
    // try_emplace leaves an existing entry alone, so a duplicate id is logged and the loop goes on
    // with the remaining clips.
    for (const auto& [id, clip] : settings->Clips)
        if (!_clipInfoMap.try_emplace(id, clip, *mixer).second)
            Log::Error("AudioSettings duplicate key error for {}", id);
}

// Changes only the lookup; sounds that have already started are not stopped here.
void AudioSettings::RemoveExternalContext(const AudioContextSettings* settings) {
    if (!settings) return Log::Error("AudioContextSettings is null");
    if (settings->TakesUnlisted) _unlistedMixer = {};
    for (const AudioClipData& entry : settings->Clips) _clipInfoMap.erase(entry.Id);
}

// The mixers stay, so contexts can be added again to the same object.
void AudioSettings::Clear() {
    _clipInfoMap.clear();
    _unlistedMixer = {};
}

// The result is a copy, so it does not depend on the entry staying in the map.
std::optional<AudioClipInfo> AudioSettings::GetClipInfo(std::string_view key, bool orUnlisted) const {
    if (const AudioClipInfo* info = _clipInfoMap.Find(key)) return *info;
    if (const auto clip = orUnlisted && _unlistedMixer ? FindAsset<AudioClip>(key) : nullptr)
        return AudioClipInfo{clip, _unlistedMixer};
    Log::Warning("Clip info of key {} is not found", key);
    return std::nullopt;
}

// Only listed ids take part; unlisted assets are never drawn. An empty prefix matches every id.
std::string AudioSettings::GetRandomKeyStartingWith(std::string_view prefix) const {
    std::vector<std::string_view> keys;
    for (const auto& [id, info] : _clipInfoMap)
        if (id.starts_with(prefix)) keys.push_back(id);
    if (keys.empty()) Log::Error("Clip keys starting with {} are not found", prefix);
    return std::string(GetRandomItem(keys));
}

}  // namespace QFN
