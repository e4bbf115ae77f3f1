/*
 * Answers combos with award sounds, and a victory also with an animated text. A combo draws one of
 * the configured awards by weighted chance and finds its sounds in the settings asset by uid; both
 * kinds of award end in ShowAward. Hiding the text and playing the sounds are separate delayed
 * calls, and initializing again kills both.
 */
#include "board/render/fx/AwardRenderer.h"

#include "board/render/LevelLinks.h"
#include "config/IConfig.h"
#include "config_records/ScoreRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/EnumerableExtensions.h"

namespace QFN::Match3 {

void AwardsSettings::Instance::Describe(TypeBuilder<Instance>& type) {
    QFN_MEMBERS(AwardUid, LocalizedTextId, SoundId, SecondarySoundId);
    type.TextIds({"LocalizedTextId"});
    type.SoundNames({"SoundId", "SecondarySoundId"});
}

void AwardsSettings::Describe(TypeBuilder<AwardsSettings>& type) { QFN_MEMBERS(Settings); }

// The pointer leads into `Settings`, so it holds only while that list is unchanged. Of several
// entries with the same uid, the first is found.
const AwardsSettings::Instance* AwardsSettings::FindByUid(std::string_view uid) const {
    const auto found = std::ranges::find(Settings, uid, &Instance::AwardUid);
    return found == Settings.end() ? nullptr : &*found;
}

void AwardRenderer::Describe(TypeBuilder<AwardRenderer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_secondsToHideAward, _secondsToPlaySound, _localizedTextPro, _canvas, _animator, _settings);
    type.NeedsTriggers("_animator", {"ShowTrigger_Victory"});
}

void AwardRenderer::InitializeByContext(IContext& context) {
    _gameController = context.TryResolve<PlayedAttempt>();
    // Follows the config only while there are no awards, so a later level does not subscribe again
    // once they are loaded.
    if (_awardConfigs.empty()) {
        FollowConfig(context.Resolve<IConfig>(), this, &AwardRenderer::SetupAwardConfig);
    }
    // Back to rest: a hide or a sound still pending from the last level must not go off in this
    // one.
    _canvas->SetActive(false);
    _hideTween.Kill();
    _playSoundTween.Kill();
    _animator->Rebind();
}

void AwardRenderer::SetupAwardConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // An update that does not touch the awards keeps the present list.
    if (!updatedConfigs.Overlaps<PBConfig::Match3AwardsConfig>()) return;
    _awardConfigs.clear();
    const auto awards = config.Get<PBConfig::Match3AwardsConfig>();
    // Left empty, the list is asked for again when the next level starts.
    if (awards.IsMissing()) return Log::Error("AwardRenderer: AwardConfigDict is null");
    for (const auto& [uid, award] : awards) _awardConfigs.push_back(award);
    std::ranges::stable_sort(_awardConfigs, {}, [](const Award& award) { return award->MatchesComboCount; });
}

// The last award is told apart by its pointer, not by its uid. While none is remembered, nothing
// is left out.
std::vector<AwardRenderer::Award> AwardRenderer::PickAwards(int matchesCount) const {
    std::vector<Award> awards;
    std::ranges::copy_if(_awardConfigs, back_inserter(awards), [&](const Award& award) {
        return award->MatchesComboCount == matchesCount && award != _lastShownAward;
    });
    return awards;
}

void AwardRenderer::RenderAwardForCombo(int matchesCount) {
    // A combo stays silent while a victory text is up or once the game has ended. Without a played
    // attempt in the context, only the text counts.
    if (_canvas->IsActive() || (_gameController && _gameController->GameEnded())) return;
    std::vector<Award> candidates;
    // Steps down until a count has something to offer. For 5 matches with awards at 3 and 4, it
    // takes those for 4; if the only one there was drawn last, it goes on to 3.
    for (int count = matchesCount; count > 0 && candidates.empty(); --count) candidates = PickAwards(count);
    if (candidates.empty()) return Log::Warning("No suitable award found for matches count = {}", matchesCount);

    // What the chances leave over becomes the chance of no award: 0.5 and 0.3 leave 0.2, which a
    // null entry stands for in the draw.
    float nullChance = 1;
    std::vector<std::string> uids;
    for (const Award& award : candidates) {
        nullChance -= award->ChanceToPlay;
        uids.push_back(award->Uid);
    }
    constexpr float RoundingError = 1e-6f;
    // A sum above 1 is only logged. The draw still goes on, by the weights alone and without a
    // null entry.
    if (nullChance < -RoundingError) {
        BDebug::LogError(LogCat::Match3, "Sum of chances of {} is > 1", fmt::to_string(fmt::join(uids, " ")));
    }
    if (nullChance > RoundingError) candidates.emplace_back();

    // Drawing the null entry also clears the remembered award, so the next combo may draw any of
    // them.
    const Award picked =
        GetRandomItemByWeight(candidates, [&](const Award& award) { return award ? award->ChanceToPlay : nullChance; });
    // The draw counts as shown even when its award cannot show, so that the next combo does not draw it again.
    _lastShownAward = picked;
    if (picked) {
        const auto* entry = _settings->FindByUid(picked->Uid);
        if (!entry) return Log::Error("Award settings instance not found for {}", std::string(picked->Uid));
        ShowAward(entry->LocalizedTextId, false, {entry->SoundId, entry->SecondarySoundId});
    }
}

void AwardRenderer::RenderAward(std::string_view textId, std::string soundId, bool victory) {
    ShowAward(textId, victory, {std::move(soundId)});
}

void AwardRenderer::ShowAward(std::string_view textId, bool victory, std::vector<std::string> soundIds) {
    // Without a label nothing happens at all, not even a sound.
    if (_localizedTextPro.empty()) return;
    if (victory) {
        for (const auto& label : _localizedTextPro) label->SetTextId(textId);
        _canvas->SetActive(true);
        _animator->Rebind();
        _animator->SetTrigger("ShowTrigger_Victory");
        // Otherwise the timer of an earlier victory would hide this text too soon.
        _hideTween.Kill();
        _hideTween = Rx::Invoke(this, _secondsToHideAward, [this] { _canvas->SetActive(false); });
    }
    std::erase(soundIds, "");
    // Returns before the kill below, so a sound still pending from an earlier award is left to
    // play.
    if (soundIds.empty()) return;
    _playSoundTween.Kill();
    _playSoundTween = Rx::Invoke(this, _secondsToPlaySound, [soundIds = std::move(soundIds)] {
        for (const std::string& id : soundIds) AudioProxy::PlaySound(id, false, false);
    });
}

}  // namespace QFN::Match3
