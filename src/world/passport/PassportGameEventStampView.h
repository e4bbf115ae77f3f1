#pragma once

#include "account/player/GameEventTypes.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Asset.h"
#include "world/passport/PassportModal.h"

namespace QFN {

class AsyncLoadableImage;
class SpeechBubbleActivator;
class SpeechBubbleTriggerButton;
class GameEventBase;
class Image;
class IGameEventManager;

/// One stamp: the event's picture and name, the stars that its completions have earned, and a way to its point of
/// interest or, for a competition, to its ranks.
class PassportGameEventStampView : public Component {
public:
    static void Describe(TypeBuilder<PassportGameEventStampView>& type);
    static constexpr int MAX_RANK_TO_DISPLAY = 10;

    void Setup(std::shared_ptr<const Sprite> eventMainSprite, const std::string& localizedDisplayName,
               GameEventBase* gameEvent, IGameEventManager* gameEventManager, PassportEventMasteryState masteryLevel,
               SpeechBubbleActivator* speechBubble, std::function<void()> onStampClick,
               std::function<void()> onPoiClick, std::function<void()> onRankClick);
    /// Called by the stars' animations.
    void PlayStarSpinAndSettleSound();

    /// Stars by the mastery: 1, 2 or 3 for a reached level, else 0.
    [[nodiscard]] static int StarsOf(PassportEventMasteryState mastery);
    /// The animator state that shows the mastery, reached or just reached.
    [[nodiscard]] std::string StateOf(PassportEventMasteryState mastery) const;
    /// The player's best place in the Fire league, or "?".
    [[nodiscard]] static std::string RankText(bool leaderboardInitialised, League league, int place);

private:
    std::vector<Ref<Node>> _masteryStarObjects;
    std::vector<Color> _masteryBackgroundColor{{0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}};
    Ref<Text> _titleText;
    Ref<Image> _background;
    Ref<AsyncLoadableImage> _mainImage;
    Ref<Button> _stampButton, _completionEventPoiButton, _competitionEventRankButton;
    Ref<Text> _competitionEventRankText;
    Ref<Animator> _anim;
    std::string _starFrom0To1Clip = "StarFrom0To1", _star1State = "Star1", _starFrom1To2Clip = "StarFrom1To2",
                _star2State = "Star2", _starFrom2To3Clip = "StarFrom2To3", _star3State = "Star3",
                _lockedState = "Locked";
    bool _autoSwitchBackgroundState = true, _autoSwitchStarsActiveState = true;
    Ref<SpeechBubbleTriggerButton> _speechBubbleActiveTrigger, _speechBubbleLockedTrigger;
    std::function<void()> _onStampClick, _onPoiClick, _onRankClick;
};

}  // namespace QFN
