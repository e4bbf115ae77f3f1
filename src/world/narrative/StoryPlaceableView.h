#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/runtime/Routine.h"
#include "ui/widgets/behaviours/MaterialSwapper.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class POIManager;
class Button;
class CurrencyImpactReceiver;
class ICurrencyImpactController;
class ILocalizationManager;
class IPlayerManager;
class IVibrationsWrapper;
class MapPlaceable;
class OverlayEffectRenderer;
class Text;
class TierProgress;

/// One wonder of the city in the list of the story pop-up: its number, name, icon and star price, what its
/// construction has come to, and the animations of a restoration and of moving on to the next wonder.
class StoryPlaceableView : public ContextedUiBehaviour {
public:
    static constexpr std::string_view StoryWonderTitle = "STORY_WONDER_TITLE";
    using RewardClickCallback = std::function<void(const MapPlaceable&, Vec3)>;

    static void Describe(TypeBuilder<StoryPlaceableView>& type);

    void Setup(std::shared_ptr<MapPlaceable> mapPlaceable, RewardClickCallback rewardClickCallback);
    /// Needs three tier widgets.
    void RefreshProgress();
    void SetAsLocked();
    void SetAsUnlocked();
    void RefreshState();
    void DisableAllStateSpecific();
    void StartGrayscaleToColoredTransition();
    void TransitionFinished();
    void StartDisappearing(std::function<void()> disappearedCallback);
    void DisappearingFinished();
    [[nodiscard]] const std::vector<Ref<Node>>& GetStarsWayPoints() const { return _starsWayPoints; }
    void AnimateRestoredHighlight();
    void AnimateStarsHighlight();
    /// 0 bronze, 1 silver, 2 gold: the tier empties at once and fills again after a delay.
    void AnimateStarProgress(int index, float extraDelay);
    void SetupCurrencyImpactController(ICurrencyImpactController& controller);
    [[nodiscard]] const MapPlaceable& Placeable() const { return *_mapPlaceable; }

private:
    void InitWithContextInternal(IContext& context) override;
    void RewardButtonClickedHandler();
    void SetGroups(const std::vector<Ref<Node>>& group, bool active);

    std::vector<Ref<Node>> _starsWayPoints;
    std::vector<Ref<Node>> _bronzeHolders, _silverHolders, _goldHolders;
    std::vector<Ref<TierProgress>> _tierProgressItems;
    Ref<AsyncLoadableImage> _placeableIcon;
    std::vector<Ref<Text>> _placeableNameTexts;
    Ref<Text> _placeableNumberText;
    Ref<Node> _placeableNumberHolder;
    float _starFillingAnimationLength = 1, _starFillingAnimationDelay = 0.5f, _starEmptyingAnimationLength = 0.3f;
    float _restoreHighlightDelay = 1;
    MaterialSwapper _materialSwapper;
    std::vector<Ref<Node>> _lockedObjects, _unlockedObjects, _transitionObjectsToDisable;
    std::vector<Ref<Node>> _readyForConstructionObjects, _underConstructionObjects, _waitingForInaugurationObjects;
    /// Shown in place of the star tiers on the card of the lesson's placeholder, whose restoration spends no star.
    std::vector<Ref<Node>> _giftedObjects;
    Ref<CurrencyImpactReceiver> _bronzeCurrencyImpactReceiver, _silverCurrencyImpactReceiver,
        _goldCurrencyImpactReceiver;
    Ref<Animator> _animator, _readyToRestoreAnimator;
    std::string _disappearAnimationName = "Disappear", _grayscaleToColoredAnimationName = "Colour",
                _grayscaleToColoredRevealAnimationName = "ColourReveal", _lockedAnimationName = "Locked";
    Ref<Button> _rewardButton;
    Ref<Node> _rewardAnchor;

    Service<ILocalizationManager> _localizationManager;
    Service<OverlayEffectRenderer> _mapEffectRenderer;
    Service<IPlayerManager> _playerManager;
    Service<IVibrationsWrapper> _vibrationsWrapper;
    Service<POIManager> _poiManager;
    std::shared_ptr<MapPlaceable> _mapPlaceable;
    std::function<void()> _disappearedCallback;
    RewardClickCallback _rewardClickCallback;
};

}  // namespace QFN
