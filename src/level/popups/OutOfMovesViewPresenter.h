#pragma once

#include <vector>

#include "base/Math.h"
#include "config_records/OfferRecords.h"
#include "core/context/Service.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "level/popups/OutOfMovesTypes.h"
#include "match3/model/Stage.h"
#include "ui/framework/views/ViewPresenter.h"

namespace QFN {

class GameEventBase;
class GameEventReplaceableGo;
class IGameEventManager;
class ILeaderboardManager;
class IRaceEventManager;
class Template;
class IGameEventResourceManager;

class Animator;
class BannerContainer;
class BannerManager;
class Button;
class GenericInfoPanel;
class IPlayerManager;
class Image;
class LocalizedTextPro;
class OutOfMovesMatch3BoardViewer;
class PopupStagePaletteApplier;
class IScreensBuilder;
class Text;
class UIPriceComponent;
struct Sprite;

/// The icon of a booster that comes with a pack of moves.
struct RewardIconPair {
    static void Describe(TypeBuilder<RewardIconPair>& type);

    std::string Name;
    Asset<QFN::Sprite> Sprite;
};

/// The look of the pop-up's top for a stage of the level.
struct LevelStageRibbonPair {
    static void Describe(TypeBuilder<LevelStageRibbonPair>& type);

    QFN::Stage Stage{};
    Asset<Sprite> RibbonSprite;
    Color TopBarGradient = Color::Clear();
    Color TopBarShadowColor = Color::Clear();
};

/// The view of the out-of-moves pop-up: one of its pages, the price of the moves or the extra moves that the player
/// owns, and the board view in which the window slides away. It raises events for its controller and changes nothing of
/// the game itself. Owned by the root of the template "OutOfMovesPanel".
class OutOfMovesViewPresenter : public ModalsViewPresenter {
public:
    static constexpr auto OUT_OF_MOVES_TITLE = "OUT_OF_MOVES_TITLE";
    static constexpr auto OOM_SPECIAL_RESHUFFLE_STATE_HEADER = "OOM_SPECIAL_RESHUFFLE_STATE_HEADER";
    static constexpr auto INVENTORY_MOVES_ITEM = "extra_moves_5";
    /// Seconds for which the coins stay after a purchase.
    static constexpr float DelayBeforeWalletHide = 3;

    static void Describe(TypeBuilder<OutOfMovesViewPresenter>& type);

    void SetupOfferConfig(std::shared_ptr<const PBConfig::OfferConfig> offer);
    void UpdateContent(OutOfMovesViewContentMode mode, OutOfMovesViewContentData data, bool skipOutro);
    void SetupSkipBanner(bool skipBanner, Stage stage);
    void SetupGridVerticalPositions(std::pair<float, float> gridVerticalPositions);
    void SetupFreeMove(bool haveFreeMove);
    /// The bubble that urges the player on comes once for each time the moves run out, at the first showing that
    /// lasts long enough for it: a return from the wheel, the shop or a sheet does not bring it back.
    void OweSpeechBubble() { _speechBubbleOwed = true; }

    Signal<const std::string&> TriedToUseInventory;
    Signal<> TriedToPurchase;
    Signal<> OpenedGacha;
    Signal<> ShowAnimCompleted;
    Signal<> ShowMatch3Board;
    Signal<> HideMatch3Board;

protected:
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;

private:
    /// The event whose stakes the page shows: the one the level named, else the running one of this screen.
    [[nodiscard]] GameEventBase* GetCurrentGameEvent() const;
    void SetupDoubleScoreBadges();
    // Called by the clips.
    void OnShowAnimCompleted();
    void OnHideAnimStarted() { _showing = false; }
    void OnContentOutroAnimEnded();

    void ChangeContent();
    void CheckForInventoryItems();
    void SetupPrice();
    void SetButtonsInteractable(bool interactable);
    void OnPurchaseClick();
    void OnShowMatch3BoardClick();
    void OnCloseMatch3BoardClick();

    Ref<Animator> _animator;
    Ref<LocalizedTextPro> _titleLocalization;
    Ref<Node> _gainsContent;
    std::vector<Ref<Node>> _topFennecParts;
    std::vector<Ref<Node>> _nonMatch3Content;
    Ref<Node> _match3ModeContent;
    Ref<Node> _shuffleText;
    Ref<Node> _nonCompetitiveLost;
    Ref<Node> _competitiveLost;
    Ref<Node> _doubleScoreStreakLoss;

    std::vector<RewardIconPair> _rewardSprites;
    Ref<Node> _extraBoosters;
    Ref<Image> _extraBoosterIcon;
    Ref<Node> _plusExtraBoostersText;

    Ref<Node> _gameEventLoss;
    Ref<Text> _gameEventLossNumber;
    Ref<Image> _gameEventLossSprite;
    Ref<Node> _weekendTourEventStreakLoss;
    Ref<Node> _raceEventStreakLoss;
    Ref<Node> _discoRushEventLoss;
    Ref<Text> _discoRushEventLossNumber;
    Ref<Text> _competitiveLostNumber;
    Ref<Image> _competitiveLostSprite;
    Ref<Node> _fennecPersonage, _pepperPersonage;
    /// Filled with each side-map event's own character.
    Ref<GameEventReplaceableGo> _genericFennecHolder;
    Ref<Node> _doubleScoreItemsRoot;
    Asset<Template> _doubleScoreItem;

    Ref<Button> _actionButton;
    Ref<Node> _actionButtonTitleForPurchasing;
    Ref<Node> _actionButtonTitleForInvItems;
    Ref<Node> _numberOfInvItems;
    Ref<Text> _numberOfInvItemsText;
    Ref<UIPriceComponent> _priceComponent;
    Ref<Button> _m3ActionButton;
    Ref<Node> _m3ActBtnTitleForPurchasing;
    Ref<Node> _m3ActBtnTitleForInvItems;
    Ref<Node> _m3NumberOfInvItems;
    Ref<Text> _m3NumberOfInvItemsText;
    Ref<UIPriceComponent> _m3PriceComponent;
    Ref<Button> _showMatch3BoardButton;
    Ref<Button> _closeMatch3Button;

    std::vector<Ref<Node>> _arrowFreeSpinGo;
    std::vector<Ref<Node>> _notFreeSpinDescription;
    /// Shown a while after each showing of the pop-up; the next touch anywhere closes it.
    Ref<GenericInfoPanel> _speechBubble;
    float _speechBubbleShowDelay = 2;
    Ref<OutOfMovesMatch3BoardViewer> _match3Viewer;
    Ref<BannerContainer> _bannerContainer;

    Ref<Image> _ribbonImage;
    Ref<Image> _topBarGradient;
    Ref<Image> _topBarShadow;
    std::vector<LevelStageRibbonPair> _levelStageRibbonPairs;
    Ref<PopupStagePaletteApplier> _popupStagePaletteApplier;

    std::shared_ptr<const PBConfig::OfferConfig> _offerConfig;
    OutOfMovesViewContentMode _contentMode = OutOfMovesViewContentMode::Gains;
    OutOfMovesViewContentData _contentData;
    bool _showing = false;
    bool _firstAppearance = false;
    bool _changingContent = false;
    bool _speechBubbleOwed = false;
    std::pair<float, float> _gridVerticalPositions{};
    Tween _speechBubbleDelay;

    Service<IPlayerManager> _playerManager;
    Service<IScreensBuilder> _screensBuilder;
    Service<IGameEventManager> _gameEventManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IRaceEventManager> _raceEventManager;
    Service<ILeaderboardManager> _leaderboardManager;
    Service<BannerManager> _bannerManager;
};

}  // namespace QFN
