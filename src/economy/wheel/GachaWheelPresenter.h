// The prize wheel inside the wheel pop-ups: the prize pictures on its slots, the slow turn while it waits, the spin
// onto the winning slot and the cool-down timer; and the pictures of prizes, which the odds rows and the claim pop-up
// use too.
#pragma once

#include "core/context/Service.h"
#include "economy/wheel/GachaManager.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class AsyncLoadableImage;
class Button;
class ICoroutineExecutor;
class IContext;
class LocalizedTextPro;
class Template;
class Text;
class UpdatedConfigs;

/// The view template of one kind of prize.
struct PrizeTypePrefab {
    static void Describe(TypeBuilder<PrizeTypePrefab>& type);
    GachaPrizeType Type = GachaPrizeType::None;
    Asset<Template> Prefab;
};

/// Makes the picture of a prize from the template of its kind; booster prizes show their booster's thumbnail.
class PrizesGOFactory : public Component {
public:
    static void Describe(TypeBuilder<PrizesGOFactory>& type);

    /// Builds the booster pictures unless the update lacks the booster configs; also a config-update handler.
    void ProvideAdditionalSprites(IConfig& config, const UpdatedConfigs& updated);
    void ProvideAdditionalSprites(std::map<std::string, std::string> sprites) { _spritesSet = std::move(sprites); }
    [[nodiscard]] std::shared_ptr<const Template> GetPrefab(GachaPrizeType type) const;
    /// Null, logged, when there is no template of the prize's kind.
    Node* Create(const Prize& prize, Node* parent);

private:
    std::vector<PrizeTypePrefab> _prizesPrefab;
    std::optional<std::map<std::string, std::string>> _spritesSet;
};

/// On the picture of a prize: its normal look, or the buddy gift card's in coins or gems.
class GachaItemView : public Component {
public:
    static void Describe(TypeBuilder<GachaItemView>& type);

    void SetupAsyncImage(const std::string& spriteName);
    void SetupBuddyCard(bool buddyGiftCard, bool regular);
    static void SafeSetActive(Node* node, bool active);

private:
    Ref<Node> _mainHolder, _buddyGiftCardHolder;
    Ref<AsyncLoadableImage> _asyncLoadableImage, _mirroredAsyncLoadableImage;
    Ref<Node> _buddyGiftRegularState, _buddyGiftPremiumState;
};

/// One row of the odds: a prize picture and its chance in percent.
class GachaOddsItem : public Component {
public:
    static constexpr auto PercentSign = "%";

    static void Describe(TypeBuilder<GachaOddsItem>& type);

    /// The picture is the one that the factory makes for the prize on the wheel.
    void Init(PrizesGOFactory& factory, const Prize& prize, float percent);

private:
    Ref<Node> _itemContainer;
    Ref<Text> _probability;
};

/// The chances of the prizes on a wheel, each row with the picture that its slots show.
class OddsPanel : public Component {
public:
    static void Describe(TypeBuilder<OddsPanel>& type);

    /// Shown in the list's order.
    void Setup(const std::vector<PrizeOdds>& odds);
    /// Lets the rows of booster prizes show their booster, as the wheel does.
    void InitFactoryBoosterIcons(IConfig& config);
    /// The chance of each prize on a wheel whose slots are all as likely to win, in the order in which the prizes
    /// first stand. Prizes whose pictures are alike (of one kind, and for boosters and gift cards of one booster or
    /// one face) share a row, whatever their amounts.
    [[nodiscard]] static std::vector<PrizeOdds> SlotOdds(const std::vector<Prize>& prizes);

private:
    Asset<Template> _gachaOddsItem;
    Ref<Node> _oddsContainer;
    Ref<PrizesGOFactory> _factory;
};

/// The wheel. Owned by its node in the wheel pop-up's view, which calls Init when it gets its context.
class GachaWheelPresenter : public Component {
public:
    static constexpr auto MINUTES_SECONDS_WITH_SUFFIX_TIME = "MINUTES_SECONDS_WITH_SUFFIX_TIME";
    static constexpr auto SECONDS_WITH_SUFFIX_TIME = "SECONDS_WITH_SUFFIX_TIME";

    static void Describe(TypeBuilder<GachaWheelPresenter>& type);

    /// The spin button was tapped.
    Signal<> TriedToStopSpin;
    /// The wheel has come to rest and the pause after it is over.
    Signal<> WheelStopped;

    void Init(IContext& context);
    void ProvideListOfPrizes(std::vector<Prize> prizes, int limit);
    void InitFactoryBoosterIcons(IConfig& config);
    void SetAvailableToSpinState();
    void SetWaitingForTheEndOfTheSpin();
    void SetCooldownState(int64_t remainingTime, bool shouldSpin);
    void SpinToSlot(int winningSlot);
    void StopWheel();
    void StopWheelSound();
    void PlayWheelSound();
    void Hide();

    /// The text id and arguments of a cool-down of so many seconds.
    [[nodiscard]] static std::pair<const char*, std::vector<int64_t>> FormatTextToMS(int64_t seconds);
    /// Where the wheel comes to rest for a slot, from its present angle; `offset` is the random part.
    [[nodiscard]] static float TargetAngle(int slot, int slots, float currentAngle, float offset, float minimumAngle);
    /// The largest random offset of the stopping angle on a wheel of so many slots.
    [[nodiscard]] static float OffsetLimit(int slots, float configured);
    [[nodiscard]] PrizesGOFactory& Factory() const { return *_factory; }

protected:
    void OnEnable() override;
    void OnDisable() override { StopWheelSound(); }

private:
    void InitPrizesPresentation();
    void StartWheelSpin();
    void StartSlowWheelSpin();
    void RestartIdle();
    void AccelerateTo(float speed);
    Routine IdleRotation();
    Routine RotationToSlot(float target);
    Routine ReportStop();
    void OnWheelStopped();
    void OnTriedToStopSpin();
    void Turn(float degrees);

    float _wheelRotationSpeed = 4;
    float _wheelSlowRotationSpeed = 4;
    float _accelerationTime = 0.5f;
    Curve _accelerationEase = Ease::InSine;
    float _slotSelectionDrag = 3;
    float _minimumAngleToRotateBeforeFocusing = 270;
    float _delayAfterStopping = 0.6f;
    float _wheelEndPositionRandomOffsetDeg = 10;
    Ref<Animator> _animator;
    Ref<Button> _spinButton;
    Ref<Node> _spinningHolder, _cooldownHolder;
    Ref<LocalizedTextPro> _cooldownTimerTextLocalized;
    Ref<Node> _rotationHolder;
    std::vector<Ref<Node>> _wheelItemHolders;
    Ref<PrizesGOFactory> _factory;
    std::string _wheelSoundUid = "GachaSpin";
    bool _isPlayingWheelSound = false;

    float _rotationSpeed = 0;
    std::vector<Prize> _rewardsList;
    int _maxPrizesNumber = 0;
    RoutineHandle _idleRotationCoroutine, _slotRoutine;
    Service<ICoroutineExecutor> _coroutineExecutor;
    bool _slowWheenSpin = false;
    bool _idleStarted = false;
    Tween _speedTween;
};

}  // namespace QFN
