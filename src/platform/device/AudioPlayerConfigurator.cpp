/*
 * Sets mixer volumes from the config, converted to decibels, and forwards audio errors to the log.
 */
#include "platform/device/AudioPlayerConfigurator.h"

#include "config/IConfig.h"
#include "config_records/AppRecords.h"
#include "log/BDebug.h"
#include "util/Numeric.h"

namespace QFN {

void AudioPlayerConfigurator::Configure(IAudioConfigurable& audioPlayer, const IConfig& config) {
    constexpr auto Volume = "Volume";
    for (const auto& [mixer, record] : config.Get<PBConfig::AudioMixerConfig>()) {
        // A mixer without this entry is skipped and keeps the level it has; the others are
        // converted with the bounds -80 and 0.
        if (record->ValuesDict.contains(Volume))
            audioPlayer.SetMixerValue(mixer, Volume,
                                      SliderUtility::LinearToDecibel(record->ValuesDict.at(Volume), -80, 0));
    }
}

void StandardLogger::LogError(std::string_view message) { BDebug::LogError(LogCat::Audio, message); }

}  // namespace QFN
