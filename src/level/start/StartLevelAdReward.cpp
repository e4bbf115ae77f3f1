/*
 * Rolls one bonus booster by weight, shows it in a modal with a play button and puts it into the
 * player's inventory. The controller's Setup rolls the booster and has to run before the modal
 * shows; OnShow then fills the view and grants the booster, and OnPlay closes the modal and runs
 * the caller's callback. An empty uid stands for no booster throughout.
 */
#include "level/start/StartLevelAdReward.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "config_records/BoosterRecords.h"
#include "config_records/EconomyRecords.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "economy/store/MarketItemView.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "liveops/quests/GachaRandomizer.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void StartLevelAdRewardViewPresenter::Describe(TypeBuilder<StartLevelAdRewardViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_itemFactory, _root, _playButton, _subtitle, _description, _topRibbonBg, _topRibbonBgShadow,
                _stageColorPairs);
    type.Optional({"_topRibbonBgShadow"});
}

void StartLevelAdRewardViewPresenter::OnContextInitialized(IContext& context) {
    // Read once, whereas the controller below follows config updates.
    _boosters = context.Resolve<IConfig>().Get<PBConfig::BoosterConfig>();
}

void StartLevelAdRewardViewPresenter::Setup(const std::string& uid, int64_t count, Stage stage,
                                            std::function<void()> playButtonClickCallback) {
    // What the pool made goes back to it; anything else under the root goes.
    _itemFactory->ForceReleaseAll();
    // Walks a copy of the child list, since destroying a child may change the list itself. Pool
    // items are spared because the pool owns them and has just taken them back.
    for (Node* child : std::vector(_root->Children())) {
        if (!child->Get<PoolItem>()) child->Destroy();
    }

    const auto colors = std::ranges::find(_stageColorPairs, stage, &StageColorPair::Stage);
    // A stage without a colour pair gets the default pair, so the lookup can't fail.
    const StageColorPair look = colors == _stageColorPairs.end() ? StageColorPair{} : *colors;
    _topRibbonBg->color = look.MainBgColor;
    if (_topRibbonBgShadow) _topRibbonBgShadow->color = look.SecondBgColor;

    // An item from the pool may still have the parent, position and scale of its last use, so
    // these are set again. If none is made, the rest of the modal is filled all the same.
    if (Node* item = _itemFactory->Create(uid, count)) {
        if (item->Parent() != _root.Get()) item->SetParent(_root.Get());
        item->SetLocalPosition(Vec2{});
        item->SetScale(Vec2{1, 1});
        item->SetActive(true);
    }
    ReplaceOnClick(_playButton.Get(), this, [callback = std::move(playButtonClickCallback)] {
        if (callback) callback();
    });

    // The texts change only for a known booster; for another uid the error is logged and the
    // former texts stay.
    if (const auto booster = _boosters.Find(uid)) {
        _subtitle->SetTextId(SUBTITLE_LOCKEY, {std::to_string(count), Localization->getLocalizedText(booster->Name)});
        _description->SetTextId(booster->Description);
    } else {
        BDebug::LogError(LogCat::Ui, "Incorrect uid: {} please use uids from Booster Config", uid);
    }
}

void StartLevelAdRewardController::OnInitializeByContext(IContext& context) {
    _playerManager = &context.Resolve<IPlayerManager>();
    FollowConfig(context.Resolve<IConfig>(), this, &StartLevelAdRewardController::ReadConfigs);
}

void StartLevelAdRewardController::ReadConfigs(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Both tables are read again when either changes, because the roll checks the uids of one
    // against the other.
    if (!updatedConfigs.Overlaps<PBConfig::LevelAdsConfig, PBConfig::BoosterConfig>()) return;
    _boosterConfig = config.Get<PBConfig::BoosterConfig>();
    _levelAdsConfig = config.TryGetDefaultFromDictionary<PBConfig::LevelAdsConfig>();
}

void StartLevelAdRewardController::Setup(Stage stage, std::function<void()> onPlayButtonClick) {
    _currentStage = stage;
    _onPlayButtonClick = std::move(onPlayButtonClick);
    RollBooster();
}

// The two lists run in parallel, and a uid missing from the booster config is left out of both, so
// the rolled index fits either. With weights a 1, b 5 and c 3, where b is missing, the lists are
// a, c and 1, 3, and index 1 gives c.
void StartLevelAdRewardController::RollBooster() {
    std::vector<std::string> uids;
    std::vector<int> weights;
    if (_levelAdsConfig) {
        for (const auto& [uid, weight] : _levelAdsConfig->BoostersGacha) {
            if (!_boosterConfig.contains(uid)) {
                BDebug::LogError(LogCat::Ads, "Missing {} in booster config", uid);
                continue;
            }
            uids.push_back(uid);
            weights.push_back(weight);
        }
    }
    // The roll is never made on an empty list; the empty uid tells OnShow that there is nothing to
    // give.
    _boosterUid = uids.empty() ? "" : uids[GachaRandomizer::RollWithWeight(weights)];
}

void StartLevelAdRewardController::OnShow() {
    // Closes before anything reaches the inventory.
    if (_boosterUid.empty()) return HideModal();
    View->Setup(_boosterUid, 1, _currentStage, Bind(this, [this] { OnPlay(); }));
    IInventory& inventory = _playerManager->PlayerInventory();
    // The booster is granted as the modal shows and not on play, so it is the player's even if the
    // play button isn't pressed.
    inventory.ResetBonusBooster = false;
    inventory.BonusBooster = _boosterUid;
    inventory.AddBooster(_boosterUid, 1);
}

void StartLevelAdRewardController::OnPlay() {
    // Names the base class outright, so an override of OnCloseButton isn't run. The closing is
    // asked for before the callback, which may go on to start the level.
    IModalsController::OnCloseButton();
    if (_onPlayButtonClick) _onPlayButtonClick();
}

}  // namespace QFN
