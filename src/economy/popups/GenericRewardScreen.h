// The reward panel that pop-ups embed, and the widget in it that flies each reward into its slot.
#pragma once

#include <functional>

#include "core/localization/TextFormat.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "util/RewardsUtility.h"

namespace QFN {

class IEventScores;
class IGameEventResourceManager;

class Animator;
class Button;
class CurrencyIconsLoader;
class ICoroutineExecutor;
class IContext;
class ILocalizationManager;
class IUIWalletManager;
class Image;
class LocalizedTextPro;
class Template;

/// How a reward pop-up shows a reward. Empty, it shows the gift box and each currency's own icon.
struct RewardViewOverride {
    std::string Icon;
    std::string IconPrefab;
    bool IgnoreAnimation = false;
    bool UseInstances = false;
};

/// The plus sign between two reward slots; it shows when the reward before it lands.
class RewardPlusSignAnimator : public Component {
public:
    static constexpr std::string_view Intro = "Intro";
    static constexpr std::string_view Outro = "Outro";

    static void Describe(TypeBuilder<RewardPlusSignAnimator>& type);

    void SetupDelay(float delay);
    void PlayOutro();
    [[nodiscard]] bool Shown() const { return _shown; }

private:
    Ref<Animator> _animator;
    Tween _delayedIntro;
    bool _shown = false;
};

/// Lays a reward out in one of two sets of slots, a big one for the currency that matters most or plain rows, and
/// raises one view per reward into its slot from just under it, growing, one after another. Each view then stays as the
/// place that the currency's later flight to the top bar starts from.
class GoalRewardsWidget : public Component {
public:
    /// How far under its slot, in the holder's units, a reward starts its way in.
    static constexpr float RiseHeight = 60;
    static constexpr std::string_view NEXT_LEVEL_RANGE_REWARD = "NEXT_LEVEL_RANGE_REWARD";
    /// The first of these that a reward holds takes the big slot.
    static constexpr std::array<std::string_view, 3> CurrenciesToHighlightSorted = {"vip", "regular", "life_inf"};

    static void Describe(TypeBuilder<GoalRewardsWidget>& type);

    void Setup(IContext& context);
    void SetReward(const RewardMap* reward);
    void SetReward(const RewardMap& reward) { SetReward(&reward); }
    /// The rewards leave, unless they are instances that fly on; pending flights stop.
    void Hide();
    void Clear();
    void SetUseInstances(bool useInstances) { _useInstances = useInstances; }

    Node* AddReward(std::string_view resourceUid, int number);
    [[nodiscard]] Asset<Template> GetPrefabByResourceUid(std::string_view resourceUid) const;
    [[nodiscard]] static bool ShouldUseHighlight(const RewardMap& reward);
    /// The uids in the order of their slots.
    [[nodiscard]] static std::vector<std::string> SortedUids(const RewardMap& reward);

    [[nodiscard]] bool Finished() const { return _finished; }
    [[nodiscard]] const std::vector<Ref<Node>>& RewardObjects() const { return _rewardObjects; }
    /// Seconds from the start of the showing until reward `index` starts on its way in.
    [[nodiscard]] float StartDelayOf(int index) const;

private:
    struct Flight {
        Tween tween;
    };

    std::vector<Node*> GetRewardTargetsWithHighlight(int count);
    std::vector<Node*> GetRewardTargetsWithoutHighlight(int count);
    Routine ShowReward(RewardMap reward);
    void Launch(int index, const std::string& uid, int amount, Node* target, bool highlighted);
    void DestroyHolderChildren();

    Ref<Node> _rewardsHolderRect, _origin;
    Asset<Template> _rewardItem, _infiniteLivesSpecialReward, _nextLevelRangeReward, _overridenCoinsPrefab;
    float _delayOfFirstRewardAppearing = 2;
    float _delayBetweenRewards = 0.5f;
    float _delayMultiplier = 0.5f;
    float _flightDuration = 0.6f;
    float _delayOfSettleSound = 0.6f;
    std::string _settleSound = "EnablingPowerup";
    float _highlightScale = 2;
    std::vector<Ref<Node>> _rewardObjects;
    std::vector<Flight> _flyCoroutineData;
    CurrencyIconsLoader* _currencyIconsLoader = nullptr;
    ILocalizationManager* _localizationManager = nullptr;
    IUIWalletManager* _uiWalletManager = nullptr;
    IGameEventResourceManager* _gameEventResourceManager = nullptr;
    IEventScores* _eventScores = nullptr;
    bool _finished = false;
    bool _useInstances = false;
    Ref<Node> _withHighlightRoot, _withoutHighlightRoot, _highlightedReward;
    Ref<Node> _rewardTargetsWithHighlightRowRoot;
    std::vector<float> _spacingByNumberOfRewardsInARow;
    std::vector<Ref<Node>> _rewardTargetsWithHighlightRow;
    std::vector<Ref<RewardPlusSignAnimator>> _plusSignsWithHighlightRow;
    Ref<Node> _rewardTargetsWithoutHighlightRow1Root, _rewardTargetsWithoutHighlightRow2Root;
    std::vector<Ref<Node>> _rewardTargetsWithoutHighlightRow1, _rewardTargetsWithoutHighlightRow2;
    std::vector<Ref<RewardPlusSignAnimator>> _plusSignsWithoutHighlightRow1, _plusSignsWithoutHighlightRow2;
    RoutineHandle _showing;
    OrderedMap<int, Ref<RewardPlusSignAnimator>> _plusSignAnimators;
};

/// The panel that hands a reward to the player: a gift box that falls and opens, or a picture of the caller's, the
/// rewards flying into their slots, a header, a subtitle and the button that closes it.
class GenericRewardScreen : public Component {
public:
    static void Describe(TypeBuilder<GenericRewardScreen>& type);

    void Init(IContext& context);
    void SetupHeader(std::string_view headerTextId, TextArgs args = {});
    void SetupSubtitle(std::string_view subtitleTextId, bool activeStatus, TextArgs args = {});
    /// The button calls `closedCallback` once, and then the panel plays its outro.
    void SetupReward(const RewardMap& reward, std::function<void()> closedCallback,
                     const RewardViewOverride& rewardViewOverride = {});
    void SetupReward(const OrderedMap<std::string, int64_t>& reward, std::function<void()> closedCallback);
    /// The button and the end of the outro, without a reward.
    void SetupButtonsOnly();

    void PlayRewardAppearingSound();
    void PlayCustomAnimationSound();
    void OutroAnimationFinished();

private:
    void OnDisable() override;
    void StartOutroAnimation();

    Ref<Button> _closeButton;
    Ref<Animator> _animator;
    Ref<Node> _giftAnimation;
    Ref<GoalRewardsWidget> _goalRewardsWidget;
    std::string _giftSound = "GiftboxFallingAndOpenning";
    std::string _soundOnCustomAnimation = "CollectReward";
    Ref<Node> _customGift;
    Ref<Animator> _customGiftAnimator;
    Ref<Image> _customGiftIcon;
    Ref<Node> _customGiftPrefab;
    Ref<LocalizedTextPro> _headerText, _titleText;
    bool _shouldPlayCustomSound = false;
    std::function<void()> _closedCallback;
};

}  // namespace QFN

namespace QFN {

class PageSnap;
class ScrollView;

/// Slides the cards of a sideways list in, one after another, and out again.
class HorizontalScrollCardsAnimator : public Component {
public:
    struct IntroAnimParameters {
        static void Describe(TypeBuilder<IntroAnimParameters>& type);
        float delayBeforeStart = 0.2f;
        float delayBetweenCards = 0.1f;
        float startOffset = 400;
        float time = 0.4f;
        Ease ease = Ease::OutBack;
    };
    struct OutroAnimParameters {
        static void Describe(TypeBuilder<OutroAnimParameters>& type);
        float delayBetweenCards = 0.05f;
        float endOffset = -1200;
        float time = 0.3f;
        Ease ease = Ease::InBack;
    };

    static void Describe(TypeBuilder<HorizontalScrollCardsAnimator>& type);

    void ShowIntroAnimation(std::function<void()> onComplete, std::function<void(int)> onCardShown);
    void ShowOutroAnimation(std::function<void()> onComplete);

private:
    Routine Intro();
    Routine Outro();

    IntroAnimParameters _introAnimParameters;
    OutroAnimParameters _outroAnimParameters;
    Ref<Node> _itemsRoot;
    Asset<Template> _itemPrefab;
    Ref<ScrollView> _scrollView;
    Ref<PageSnap> _pageSnap;
    Ref<Node> _itemsScrollViewport;
    std::function<void()> _introOnComplete;
    std::function<void(int)> _onCardShown;
    std::function<void()> _outroOnComplete;
    RoutineHandle _running;
};

/// A developer's overlay: a box of a colour of its own, half clear, over its node's rectangle, with a label, to see
/// where a layout puts it.
class LayoutRectInspector : public Component {
public:
    static void Describe(TypeBuilder<LayoutRectInspector>& type);

    [[nodiscard]] Color BoxColor() const { return _color; }

private:
    void OnWake() override;
    void LateUpdate() override;

    std::string _text;
    float _alpha = 0.5f;
    Ref<Node> _rectTransform;
    Color _color;
    Ref<Node> _box;
};

}  // namespace QFN
