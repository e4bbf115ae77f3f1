#pragma once

#include <optional>
#include <utility>

#include "account/level/LevelOutcome.h"
#include "config_records/OfferRecords.h"
#include "core/context/Service.h"
#include "level/popups/OutOfMovesViewPresenter.h"
#include "match3/model/Stage.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class BannerManager;

class IUIWalletManager;
class GachaManager;
struct Prize;

class IConfig;
class IEventDispatcher;
class GenericModalFactory;
class ILocalizationManager;
class IPlayerManager;
class Level;
class LevelController;
class UpdatedConfigs;
class WalletManager;

/// The last chance of an attempt that ran out of moves: extra moves for coins or from the inventory, a look at the
/// board, and the pages that say what giving up costs, before the level controller takes the end back. Made once by
/// the modals builder, and set up again by the level controller for every opening.
class OutOfMovesController : public BaseModalsController<OutOfMovesViewPresenter> {
public:
    static constexpr int INVENTORY_MOVES_ADD_COUNT = 5;
    static constexpr auto INVENTORY_MOVES_ITEM = "extra_moves_5";
    static constexpr auto FIRST_OFFER_UID = "turns_plus_5";

    using IModalsController::Setup;
    void Setup(LevelOutcome currentOutcome, int gameEventScoreLost, bool competitionProgressLost,
               bool isDailyEventStreakBroken, bool isRaceEventStreakBroken, bool isDoubleScoreStreakBroken,
               int purchasePlus5Counter, int discoRushLostScore, std::string gameEventUid, bool skipBanner);
    void SetupLevel(const Level& level, LevelController& levelController);
    /// The board's upper and lower edge, in the world.
    void SetupGridPosition(std::pair<float, float> gridVerticalPositions);

    [[nodiscard]] bool CompetitionProgressLost() const { return _competitionProgressLost && _gameEventLostScore > 0; }
    [[nodiscard]] OutOfMovesViewContentMode CurrentContentMode() const { return _currentContentMode; }
    [[nodiscard]] const PBConfig::OfferConfig* CurrentOffer() const { return _offerConfig.get(); }
    /// What the prize wheel hands back when it closes: moves won go on with the attempt, anything else brings the
    /// offer back.
    void CheckForPrizeType(const std::optional<Prize>& lastPrize);

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnCloseButton() override;
    void PlayOpenningSound() override;

private:
    void SetupOfferConfig(IConfig& config, const UpdatedConfigs& updated);
    void ChooseOffer();
    [[nodiscard]] OutOfMovesViewContentData ContentData() const;
    void SetContentMode(OutOfMovesViewContentMode mode, bool skipOutro);
    void SubscribeToView();
    void UnsubscribeFromView();
    void Finish();
    void PlayClickSound() const;
    /// Drives the coins of the top bar, which show the player what the moves cost.
    void ShowCoins(bool visible, float delay) const;
    [[nodiscard]] bool SpendInventoryMoves() const;

    void TryToPurchaseMoves();
    void ShowGacha();
    void SpendFromInventory(const std::string& uid);
    void OnShowAnimCompleted();
    void OnShowMatch3Board();
    void OnHideMatch3Board();
    void OnPurchaseRefused();

    std::shared_ptr<const PBConfig::OfferConfig> _offerConfig;
    int _purchasePlus5Counter = 0;
    LevelOutcome _currentOutcome = LevelOutcome::OutOfMoves;
    int _gameEventLostScore = 0;
    bool _competitionProgressLost = false;
    bool _isWeekendStreakBroken = false;
    bool _isRaceEventStreakBroken = false;
    bool _isDoubleScoreStreakBroken = false;
    int _discoRushLostScore = 0;
    std::string _gameEventUid;
    bool _skipBanner = false;
    /// Set when the moves run out, cleared when the view takes on the bubble that goes with it.
    bool _newMoment = false;
    OutOfMovesViewContentMode _currentContentMode = OutOfMovesViewContentMode::Gains;
    OutOfMovesViewContentMode _cachedContentMode = OutOfMovesViewContentMode::Gains;

    std::string _levelUid;
    Stage _levelStage = Stage::Good;
    Ref<LevelController> _levelController;
    std::pair<float, float> _gridVerticalPositions{};

    Service<IConfig> _config;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPlayerManager> _playerManager;
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<GachaManager> _gachaManager;
    Service<BannerManager> _bannerManager;
    Service<GenericModalFactory> _messages;
    Service<ILocalizationManager> _localization;
};

}  // namespace QFN
