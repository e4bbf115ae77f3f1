/*
 * Plays a random line for a special moment, with an award text if the chosen sound has one. Play
 * finds the record by the enum's name, rolls its chance, and hands over to the sound proxy or the
 * award renderer.
 */
#include "board/render/Match3SpecialVoiceoversPlayer.h"

#include "base/Random.h"
#include "board/render/fx/AwardRenderer.h"
#include "config/IConfig.h"
#include "config_records/ScoreRecords.h"
#include "core/audio/AudioProxy.h"
#include "log/BDebug.h"

namespace QFN::Match3 {

void Match3SpecialVoiceoversPlayer::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_config);
}

void Match3SpecialVoiceoversPlayer::Play(M3SpecialVoiceovers voiceover) {
    const std::string uid = ToString(voiceover);
    const auto config = _config->Get<PBConfig::Match3SpecialVoiceoversConfig>().Find(uid);
    // A moment without a record stays silent, and that is no error.
    if (!config) return;
    if (config->SoundIds.empty()) {
        return BDebug::LogError(LogCat::Match3, "Match3SpecialVoiceoversConfig {} has no voiceovers", uid);
    }
    // With a chance of 0.3, a roll of 0.5 ends here and one of 0.2 goes on.
    if (Random::Value() > config->ChanceToPlay) return;
    const int index = Random::Range(0, int(config->SoundIds.size()));
    const std::string& soundId = config->SoundIds[index];
    // There may be fewer texts than sounds.
    const std::string textId = index < std::ssize(config->TextIds) ? config->TextIds[index] : "";
    if (textId.empty()) return AudioProxy::PlaySound(soundId, false, false);
    const bool victory =
        voiceover == M3SpecialVoiceovers::LevelWon || voiceover == M3SpecialVoiceovers::LevelWonNearLoss;
    _context->Resolve<AwardRenderer>().RenderAward(textId, soundId, victory);
}

}  // namespace QFN::Match3
