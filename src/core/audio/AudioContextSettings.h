#pragma once

#include <string>
#include <vector>

#include "base/Data.h"
#include "engine/runtime/Asset.h"

namespace QFN {

struct AudioClip;
struct AudioMixer;
template <class T>
class TypeBuilder;

/// Written `{Id: Win, Clip: fanfare}`, or as one name that is both.
struct AudioClipData {
    [[nodiscard]] static AudioClipData FromData(const Data& data);

    std::string Id;
    Asset<AudioClip> Clip;
};

/// A set of sounds for one mixer, which a feature adds while its screen is open. A data asset.
struct AudioContextSettings {
    static void Describe(TypeBuilder<AudioContextSettings>& type);

    std::string MixerName;
    std::vector<AudioClipData> Clips;
    /// Sound effects that no context lists are found by their asset's name and play through this mixer.
    bool TakesUnlisted = false;
};

struct AudioClipInfo {
    Asset<AudioClip> Clip;
    Asset<AudioMixer> MixerGroup;
};

}  // namespace QFN
