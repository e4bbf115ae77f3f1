#pragma once

// Endless treasure: chains of offers taken one step after another, each a free reward or a product for real money.

#include "base/Enum.h"
#include "config_records/OfferRecords.h"
#include "config_tables/StoreTables.h"
#include "core/context/IContext.h"
#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "util/RewardsUtility.h"

namespace QFN {

class Animator;
class Button;
class Image;
class IThemeManager;
class Template;
class IConfig;
class IPlayerManager;
class IUIWalletManager;
class IapManager;
class IapPurchaseProcessor;
class LocalizedTextPro;
class UIRewardComponent;
class UpdatedConfigs;
class WalletManager;
struct Sprite;
struct StoreProduct;

QFN_ENUM(VisualType, int, None, Wood, Blue, Red, Gold, Purple);

/// The picture of a step's visual type, and the reward view that its purchase shows.
struct EndlessTreasureVisualPair {
    static void Describe(TypeBuilder<EndlessTreasureVisualPair>& type);

    QFN::VisualType VisualType = QFN::VisualType::None;
    Asset<Sprite> Sprite;
    std::string ViewOverride;
};

/// A settings asset: the looks of the visual types.
struct EndlessTreasureVisualConfig {
    static void Describe(TypeBuilder<EndlessTreasureVisualConfig>& type);

    /// That of `None`, with an error line, for a type without an entry.
    [[nodiscard]] std::shared_ptr<const QFN::Sprite> GetSprite(QFN::VisualType visualType) const;
    [[nodiscard]] std::string GetViewOverride(QFN::VisualType visualType) const;

    std::vector<EndlessTreasureVisualPair> _spriteByVisualTypeList;

private:
    [[nodiscard]] const EndlessTreasureVisualPair* Find(QFN::VisualType visualType, const char* missing) const;
};

/// One step of a chain. It is free exactly when it has a reward.
struct EndlessTreasure {
    std::string EndlessTreasureUid, Uid, StoreItemUid;
    int SortOrder = 0, Discount = 0;
    QFN::VisualType VisualType = QFN::VisualType::None;
    std::optional<RewardMap> Reward;
    /// Where its product is sold.
    Service<IapManager> Store;

    [[nodiscard]] bool IsFree() const { return Reward.has_value(); }
    /// Both are asked of the store at each call, so that a step read before the store's products arrived sells its
    /// own once they have. Empty for a free step, and while the store does not know the product.
    [[nodiscard]] FBConfig::IAPStoreMarketItemConfig StoreMarketItemConfig() const;
    [[nodiscard]] std::shared_ptr<StoreProduct> Product() const;
    [[nodiscard]] bool IsIapValid() const;
};

/// The chains of the config and the player's progress along them. Made with the game's managers, bound in conditions
/// as "endless_treasure", and registered in the app context.
class EndlessTreasureManager : public ContextService {
public:
    static constexpr int NumberOfTreasuresAtATime = 3;
    static constexpr auto RewardTitle = "ENDLESS_TREASURE_REWARD_TITLE";
    static constexpr auto RewardSubtitle = "ENDLESS_TREASURE_REWARD_SUBTITLE";

    static void Describe(TypeBuilder<EndlessTreasureManager>& type);

    void InitializeByContext(IContext& context) override;

    void Init(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] bool CanBeShown(const std::string& endlessTreasureUid) const;
    [[nodiscard]] bool IsCompleted(const std::string& endlessTreasureUid) const;
    [[nodiscard]] std::string GetLastClaimed(const std::string& endlessTreasureUid) const;
    [[nodiscard]] const EndlessTreasure* GetCurrentEndlessTreasureItem(const std::string& endlessTreasureUid);
    [[nodiscard]] const std::vector<EndlessTreasure>* Chain(const std::string& endlessTreasureUid) const;
    void RegisterAsPurchased(const EndlessTreasure& endlessTreasure);
    void Reset(const std::string& endlessTreasureUid);
    void ShowModal(const std::string& endlessTreasureUid);

private:
    [[nodiscard]] int LastTakenIndex(const std::string& endlessTreasureUid) const;

    OrderedMap<std::string, std::vector<EndlessTreasure>> _endlessTreasures;
    bool _isInitialized = false;
    Service<IapManager> _iapManager;
    IModalsBuilder* _modalsBuilder = nullptr;
    IPlayerManager* _playerManager = nullptr;
};

/// The frame and the ground of one place in the trail; a step takes on the colours of the place it moves to.
struct ColorSet {
    static void Describe(TypeBuilder<ColorSet>& type);

    Asset<Sprite> BorderSprite;
    Asset<Sprite> InnerBackgroundSprite;
};

/// A settings asset: the colours of the places in the trail, from the first on. It must hold one set at least.
struct EndlessTreasureColorsConfig {
    static void Describe(TypeBuilder<EndlessTreasureColorsConfig>& type);

    std::vector<ColorSet> ColorSets;
};

/// The badge of a step's discount.
class EndlessTreasureItemDiscountBadge : public Component {
public:
    static void Describe(TypeBuilder<EndlessTreasureItemDiscountBadge>& type);

    /// Signed: "+20%", "-20%", and "+0%".
    [[nodiscard]] static std::string DiscountText(int discount);
    void SetDiscount(int discount);

private:
    Ref<LocalizedTextPro> _text;
};

QFN_ENUM(EndlessTreasureItemState, int, Appearing, Disappearing, Static);

/// One shown step: its reward or price, locked until the steps before it are taken. When the trail moves on, the
/// taken step leaves, the others take the colours of the places before them and the last comes in.
class EndlessTreasureItem : public ContextedUiBehaviour {
public:
    static constexpr auto ClaimButtonTitle = "ENDLESS_TREASURE_CLAIM";

    using State = EndlessTreasureItemState;

    static void Describe(TypeBuilder<EndlessTreasureItem>& type);

    void Setup(const EndlessTreasure& endlessTreasure, const EndlessTreasureVisualConfig* endlessTreasureVisualConfig,
               std::function<void(const EndlessTreasure&)> claimCallback);
    void SetupLocked(bool locked);
    /// Shown locked at first, it opens as it comes in.
    void SetupUnlocking();
    /// The colours of its place, and of the place that it moves to, if it moves.
    void SetupColors(const ColorSet& colors, const ColorSet* target);
    void SetNumber(int number) { _number = number; }
    void SetState(State state);

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] bool IsLocked() const { return _locked; }
    [[nodiscard]] bool IsIntroComplete() const { return _introComplete; }
    [[nodiscard]] const EndlessTreasure& Step() const { return _step; }

private:
    void InitWithContextInternal(IContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void ClaimClicked();
    void InfoClicked();
    void HideRewardInfo();
    Routine ColorTransition();

    // The clips' events
    void OnUnlockAnimationFinished();
    void OnUnlockAnimationStarted();
    void OnHideAnimationFinished();

    Ref<Animator> _animator;
    Ref<LocalizedTextPro> _buttonText;
    Ref<UIRewardComponent> _reward;
    Ref<Node> _visualHolder;
    Ref<Image> _visualImage;
    Ref<UIRewardComponent> _speechBubbleReward;
    Ref<Node> _lockHolder;
    Ref<Animator> _lockAnimator;
    Ref<Node> _badgeRoot;
    Asset<Template> _badgeTemplate;
    Ref<Button> _claimButton;
    Ref<Button> _infoButton;
    Ref<Animator> _rewardInfo;
    Ref<Image> _border, _innerBackground, _targetBorder, _targetInnerBackground;
    float _rewardInfoAutoHideDelay = 3;
    float _delayBeforeColorTransition = 0.5f;
    float _colorTransitionTime = 1;
    int _baseSortOrder = 200;
    int _sortStepPerSibling = -1;

    EndlessTreasure _step;
    std::function<void(const EndlessTreasure&)> _claimCallback;
    State _state = State::Static;
    bool _locked = false;
    bool _introComplete = true;
    bool _rewardInfoShown = false;
    int _number = 0;
    std::vector<std::string> _queuedTriggers;
    std::optional<ColorSet> _targetColors;
    Tween _rewardInfoTimer;
    RoutineHandle _colorTransition;
    IThemeManager* _themeManager = nullptr;
};

class EndlessTreasureViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<EndlessTreasureViewPresenter>& type);

    void Setup(const std::vector<const EndlessTreasure*>& endlessTreasures, bool switching,
               std::function<void(const EndlessTreasure&)> claimCallback);

    /// The current theme's, else the pop-up's own.
    [[nodiscard]] const EndlessTreasureVisualConfig* TreasureVisualConfig() const;
    /// Counted round, so that any index has a set.
    [[nodiscard]] const ColorSet& GetColorSetByIndex(int index) const;

private:
    void OnContextInitialized(IContext& context) override;
    [[nodiscard]] const EndlessTreasureColorsConfig& ColorsConfig() const;

    Ref<Node> _root;
    Asset<Template> _itemTemplate;
    Asset<EndlessTreasureVisualConfig> _endlessTreasureVisualConfig;
    Asset<EndlessTreasureColorsConfig> _endlessTreasureColorsConfig;
    IThemeManager* _themeManager = nullptr;
};
using IEndlessTreasureViewPresenter = EndlessTreasureViewPresenter;

/// The chain's pop-up: the next three steps, the first to claim. After a claim it opens again, switching.
class EndlessTreasureController : public BaseModalsController<IEndlessTreasureViewPresenter> {
public:
    using BaseModalsController::Setup;
    void Setup(std::string endlessTreasureUid) { _endlessTreasureUid = std::move(endlessTreasureUid); }
    void SetupAsSwitching() { _switching = true; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override { _switching = false; }
    void ClaimHandler(const EndlessTreasure& endlessTreasure);
    void ShowAgain(bool switching);

    std::string _endlessTreasureUid;
    bool _switching = false;
    EndlessTreasureManager* _manager = nullptr;
    WalletManager* _walletManager = nullptr;
    IUIWalletManager* _walletDisplay = nullptr;
    IapPurchaseProcessor* _purchaseProcessor = nullptr;
};

}  // namespace QFN
