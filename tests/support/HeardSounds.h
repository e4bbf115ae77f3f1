#pragma once

#include <string>
#include <vector>

#include "core/audio/AudioProxy.h"

namespace QFN {

/// Writes down the id of each sound played; the rest of what a player is asked is ignored.
struct HeardSounds : Object, ISoundsPlayer {
    void PlaySound(std::string_view soundId, bool, bool) override { ids.emplace_back(soundId); }
    void PlayRandomSound(std::string_view, bool) override {}
    void StopSound(std::string_view) override {}
    void StopAllSounds() override {}

    std::vector<std::string> ids;
};

}  // namespace QFN
