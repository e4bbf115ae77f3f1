// The pop-up that gives one booster, drawn by weight, for a video watched before a level.
#pragma once

#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "match3/model/Stage.h"
#include "ui/framework/modals/BaseModalsController.h"
#include "ui/framework/views/ViewPresenter.h"
#include "ui/widgets/theme/Palettes.h"

namespace QFN {

class IPlayerManager;
class Image;
class LocalizedTextPro;
class MarketItemFactory;

// StartLevelAdRewardController is built on this interface, so it reaches its view through Setup
// and knows nothing of the nodes and texts that the concrete presenter holds.
class IStartLevelAdRewardViewPresenter : public ModalsViewPresenter {
public:
    // The callback is taken by value, so an implementation can move it into its own storage and
    // the caller's copy need not outlive the call.
    virtual void Setup(const std::string& uid, int64_t count, Stage stage,
                       std::function<void()> playButtonClickCallback) = 0;
};

class StartLevelAdRewardViewPresenter final : public IStartLevelAdRewardViewPresenter {
public:
    static constexpr std::string_view SUBTITLE_LOCKEY = "START_LEVEL_AD_REWARD_SUBTITLE";

    static void Describe(TypeBuilder<StartLevelAdRewardViewPresenter>& type);
    void Setup(const std::string& uid, int64_t count, Stage stage,
               std::function<void()> playButtonClickCallback) override;

private:
    void OnContextInitialized(IContext& context) override;

    Ref<MarketItemFactory> _itemFactory;
    Ref<Node> _root;
    Ref<Button> _playButton;
    Ref<LocalizedTextPro> _subtitle, _description;
    Ref<Image> _topRibbonBg, _topRibbonBgShadow;
    std::vector<StageColorPair> _stageColorPairs;
    ConfigDictionary<PBConfig::BoosterConfig> _boosters;
};

/// Owned by the modals builder; the start-level pop-up sets it up after a video and shows it.
class StartLevelAdRewardController : public BaseModalsController<IStartLevelAdRewardViewPresenter> {
public:
    using IModalsController::Setup;
    /// Draws the booster of the next showing.
    void Setup(Stage stage, std::function<void()> onPlayButtonClick);
    // The reference is to the controller's own field and not to a copy, so a caller that needs the
    // uid beyond the next draw or beyond the controller must copy it.
    [[nodiscard]] const std::string& BoosterUid() const { return _boosterUid; }

private:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void ReadConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs);
    void RollBooster();
    void OnPlay();

    // StartLevelController passes its own PlayButtonHandler here, so Play on the gift meets the
    // same check of lives as Play on the start form.
    std::function<void()> _onPlayButtonClick;
    // A borrowed pointer, null until a context has been given.
    IPlayerManager* _playerManager = nullptr;
    std::string _boosterUid;
    ConfigDictionary<PBConfig::BoosterConfig> _boosterConfig;
    // Held as shared and const: the record stays alive while the controller keeps it, and cannot
    // be changed from here.
    std::shared_ptr<const PBConfig::LevelAdsConfig> _levelAdsConfig;
    Stage _currentStage = Stage::Good;
};

}  // namespace QFN
