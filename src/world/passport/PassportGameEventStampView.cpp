/*
 * Dresses one event stamp from the values passed to Setup, which is where all the work starts.
 * Setup keeps the click callbacks, then derives two things from the mastery flags: a star count
 * through StarsOf, which drives the bubbles, background and star objects, and an animator state
 * name through StateOf. The kind of event decides which extra button appears, with RankText
 * supplying the label for competitions. The view keeps no mastery itself, so a change shows after
 * another Setup.
 */
#include "world/passport/PassportGameEventStampView.h"

#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/events/GameEventBase.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "ui/widgets/bubbles/GenericSpeechBubble.h"
#include "world/passport/PassportPageTools.h"

namespace QFN {

void PassportGameEventStampView::Describe(TypeBuilder<PassportGameEventStampView>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_masteryStarObjects, _masteryBackgroundColor, _titleText, _background, _mainImage, _stampButton,
                _completionEventPoiButton, _competitionEventRankButton, _competitionEventRankText, _anim,
                _starFrom0To1Clip, _star1State, _starFrom1To2Clip, _star2State, _starFrom2To3Clip, _star3State,
                _lockedState, _autoSwitchBackgroundState, _autoSwitchStarsActiveState, _speechBubbleActiveTrigger,
                _speechBubbleLockedTrigger, PlayStarSpinAndSettleSound);
    type.Optional({"_speechBubbleActiveTrigger", "_speechBubbleLockedTrigger", "_anim"});
    type.NeedsSounds({"Quests_CardSpin"});
}

// Each level mask covers its just-unlocked and visited bits, so either one counts:
// Level2JustUnlocked is 8, and 8 & 24 is not zero, which gives 2 stars. PassportManager hands out
// the bits of one level at a time. Locked shares no bit with the masks and gives 0.
int PassportGameEventStampView::StarsOf(PassportEventMasteryState mastery) {
    using enum PassportEventMasteryState;
    const auto has = [mastery](PassportEventMasteryState level) {
        return (mastery & level) != PassportEventMasteryState{};
    };
    return has(Level1) ? 1 : has(Level2) ? 2 : has(Level3) ? 3 : 0;
}

std::string PassportGameEventStampView::StateOf(PassportEventMasteryState mastery) const {
    using enum PassportEventMasteryState;
    const auto has = [mastery](PassportEventMasteryState level) {
        return (mastery & level) != PassportEventMasteryState{};
    };
    // The visited bit has to be tested before the just-unlocked bit of the same level. Level3 is
    // 96 and carries both 64 and 32, so the other order would replay the 2-to-3 clip for a star
    // already shown.
    if (has(Level3Visited)) return _star3State;
    if (has(Level3JustUnlocked)) return _starFrom2To3Clip;
    if (has(Level2Visited)) return _star2State;
    if (has(Level2JustUnlocked)) return _starFrom1To2Clip;
    if (has(Level1Visited)) return _star1State;
    if (has(Level1JustUnlocked)) return _starFrom0To1Clip;
    return _lockedState;
}

// Place 10 in the Fire league reads "10", while place 11, place 0 or any other league reads "?".
std::string PassportGameEventStampView::RankText(bool leaderboardInitialised, League league, int place) {
    return leaderboardInitialised && league == League::Fire && place >= 1 && place <= MAX_RANK_TO_DISPLAY
               ? std::to_string(place)
               : "?";
}

void PassportGameEventStampView::Setup(std::shared_ptr<const Sprite> eventMainSprite,
                                       const std::string& localizedDisplayName, GameEventBase* gameEvent,
                                       IGameEventManager*, PassportEventMasteryState masteryLevel,
                                       SpeechBubbleActivator* speechBubble, std::function<void()> onStampClick,
                                       std::function<void()> onPoiClick, std::function<void()> onRankClick) {
    _onStampClick = std::move(onStampClick);
    _onPoiClick = std::move(onPoiClick);
    _onRankClick = std::move(onRankClick);
    // The listener reads the member at click time, so an empty callback turns the tap into a no-op
    // instead of a bad_function_call.
    PassportPage::Replace(_stampButton, this, [this] {
        if (_onStampClick) _onStampClick();
    });
    PassportPage::Replace(_completionEventPoiButton, this, [this] {
        if (_onPoiClick) _onPoiClick();
    });
    PassportPage::Replace(_competitionEventRankButton, this, [this] {
        if (_onRankClick) _onRankClick();
    });
    // Locked has the value 1, so the stamp becomes clickable from Level1JustUnlocked (2) upwards.
    if (_stampButton) _stampButton->SetInteractable(static_cast<int>(masteryLevel) > 1);
    const int stars = StarsOf(masteryLevel);
    if (_titleText) _titleText->SetText(localizedDisplayName);
    if (_mainImage) {
        _mainImage->GetNode().SetActive(true);
        if (eventMainSprite) _mainImage->Show(eventMainSprite);
    }
    // The two conditions exclude each other, so one trigger at most is visible, though both get
    // the same bubble as target.
    for (const auto& [trigger, shown] :
         {std::pair{_speechBubbleActiveTrigger, stars >= 1}, std::pair{_speechBubbleLockedTrigger, stars == 0}}) {
        if (!trigger) continue;
        trigger->Target = speechBubble;
        trigger->GetNode().SetActive(shown);
    }
    // A null event also makes the cast yield null and takes the branch for non-competitions, with
    // the point-of-interest button shown.
    const auto* competition = dynamic_cast<const CompetitionGameEvent*>(gameEvent);
    if (competition) {
        const CompetitionEventLeaderboard* board = competition->EventLeaderboard();
        const bool initialised = board && board->IsInitialized();
        // Place 0 and the Stone league stand for "no data" and end up as "?" in RankText.
        const int place = initialised ? board->GetTopSubmittedOwnPlace() : 0;
        if (_competitionEventRankText)
            _competitionEventRankText->SetText(
                RankText(initialised, initialised ? board->CurrentLeague() : League::Stone, place));
        PassportPage::Toggle(_completionEventPoiButton ? Ref<Node>(&_completionEventPoiButton->GetNode()) : nullptr,
                             false);
        PassportPage::Toggle(_competitionEventRankButton ? Ref<Node>(&_competitionEventRankButton->GetNode()) : nullptr,
                             competition->IsLaunched());
    } else {
        PassportPage::Toggle(_completionEventPoiButton ? Ref<Node>(&_completionEventPoiButton->GetNode()) : nullptr,
                             true);
        PassportPage::Toggle(_competitionEventRankButton ? Ref<Node>(&_competitionEventRankButton->GetNode()) : nullptr,
                             false);
    }
    // The index is clamped to the last colour. With the three default colours, 0 stars take the
    // first, 1 star the second, and 2 and 3 stars both the third. The emptiness test must come
    // first, because size() - 1 would wrap around on an empty list.
    if (_background) {
        if (_autoSwitchBackgroundState && !_masteryBackgroundColor.empty())
            _background->color = _masteryBackgroundColor[std::min<size_t>(stars, _masteryBackgroundColor.size() - 1)];
        _background->GetNode().SetActive(true);
    }
    if (_autoSwitchStarsActiveState) {
        // Star objects are lit from the front: with 2 stars, indices 0 and 1 are on and index 2 is
        // off.
        for (size_t i = 0; i < _masteryStarObjects.size(); ++i)
            PassportPage::Toggle(_masteryStarObjects[i], static_cast<int>(i) < stars);
    }
    const std::string state = StateOf(masteryLevel);
    if (_anim) {
        // An empty state name switches the animator off rather than asking it to play a nameless
        // state.
        _anim->SetEnabled(!state.empty());
        if (!state.empty()) _anim->Play(state);
    }
}

// The sound name must match the one declared in Describe.
void PassportGameEventStampView::PlayStarSpinAndSettleSound() { AudioProxy::PlaySound("Quests_CardSpin"); }

}  // namespace QFN
