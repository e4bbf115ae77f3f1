#pragma once

#include "core/audio/AudioProxy.h"

namespace QFN {

class IConfig;

namespace TamsprigAudioConstants {
inline constexpr auto MixersPath = "Audio/Mixers";
}  // namespace TamsprigAudioConstants

namespace AudioPlayerConfigurator {
/// Gives each mixer the volume of its AudioMixerConfig, if that has one.
void Configure(IAudioConfigurable& audioPlayer, const IConfig& config);
}  // namespace AudioPlayerConfigurator

/// Passes the audio player's errors, and nothing else, to the game's log.
class StandardLogger : public IAudioLogger {
public:
    void LogError(std::string_view message) override;
};

}  // namespace QFN
