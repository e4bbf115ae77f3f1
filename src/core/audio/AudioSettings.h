#pragma once

#include <optional>

#include "core/audio/AudioContextSettings.h"

namespace QFN {

/// The mixers by name, and the clips of the contexts that have been added, by id. Owned by the audio player.
class AudioSettings {
public:
    explicit AudioSettings(const std::vector<Asset<AudioMixer>>& mixers);

    /// An id that is known already keeps its first clip.
    void AddContext(const AudioContextSettings* settings);
    /// Its ids leave, whichever context brought them.
    void RemoveExternalContext(const AudioContextSettings* settings);
    void Clear();

    [[nodiscard]] const AudioMixer* FindMixer(std::string_view name) const { return _mixersDict.GetOr(name).Get(); }
    [[nodiscard]] std::optional<AudioClipInfo> GetClipInfo(std::string_view key, bool orUnlisted) const;
    /// Empty when no id begins so.
    [[nodiscard]] std::string GetRandomKeyStartingWith(std::string_view prefix) const;

private:
    OrderedMap<std::string, AudioClipInfo> _clipInfoMap;
    OrderedMap<std::string, Asset<AudioMixer>> _mixersDict;
    Asset<AudioMixer> _unlistedMixer;
};

}  // namespace QFN
