/*
 * Lays out the pre-level boosters of a level as a centred row of buttons. Init must come first,
 * because it fills the services that a refresh reads. Setup then only stores the level, and
 * RefreshPanel builds the row from it, so a new level shows after the next refresh. Clicks on the
 * free booster and requests to buy leave through the two signals, and the owner of the panel acts
 * on them.
 */
#include "level/views/BoostsListPanel.h"

#include <algorithm>

#include "account/level/LevelConfigExtension.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "core/Util.h"
#include "core/context/IContext.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "level/boosters/BoostersManager.h"
#include "level/views/BoostSlots.h"
#include "platform/ads/IVideoAdConditionValidator.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {

void BoostsListPanel::Describe(TypeBuilder<BoostsListPanel>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_root, _buttonWidth, _spacing, _margin, _adButton, _template);
}

void BoostsListPanel::OnWake() {
    _template->GetNode().SetActive(false);
    if (auto* button = _adButton->Get<Button>()) ReplaceOnClick(button, this, [this] { onAdButtonClickEvent(); });
}

void BoostsListPanel::Init(IContext& context) {
    context.Inject(_playerManager, _boosterManager, _localization, _lockManager, _config);
    // Resolved with TryResolve because video ads may be absent; RefreshPanel then treats the free
    // booster as not ready.
    _videoAdConditionValidator = context.TryResolve<IVideoAdConditionValidator>();
}

void BoostsListPanel::Setup(const FBConfig::LevelConfig& levelConfig, const PBGame::LevelState* levelState) {
    _levelConfig = levelConfig;
    _levelState = levelState;
}

void BoostsListPanel::RefreshPanel() {
    // Before Setup, or with an empty level config, the row stays as it was.
    if (!_levelConfig || !*_levelConfig) return;
    const std::vector<std::string> uids = LevelConfigExtension::TrueStartupBoosts(*_levelConfig);
    // The buttons of the level shown before stay off a level without boosters.
    if (uids.empty()) {
        Util::SetListItemInstancesExactCount(_instances, 0, _template, _root.Get());
        _boosterConfigs.clear();
        _adButton->SetActive(false);
        return;
    }
    const auto boosters = _config->Get<PBConfig::BoosterConfig>();
    _boosterConfigs.clear();
    // A uid without a booster config is dropped here. The instances are counted from the configs
    // that were found, so _instances[i] and _boosterConfigs[i] belong together in the loop below.
    for (const std::string& uid : uids)
        if (auto config = boosters.Find(uid)) _boosterConfigs.push_back(std::move(config));
    Util::SetListItemInstancesExactCount(_instances, static_cast<int>(_boosterConfigs.size()), _template, _root.Get());

    const bool adReady = _videoAdConditionValidator && _videoAdConditionValidator->IsStartLevelBoosterAdReady();
    const int count = static_cast<int>(_boosterConfigs.size()) + (adReady ? 1 : 0);
    // With the default sizes and three boosters plus the free one, width is 4 * 50 + 3 * 10 = 230
    // and the root becomes 240 wide. The max keeps a row of no buttons from getting a negative
    // spacing.
    const float width = _buttonWidth * count + _spacing * std::max(count - 1, 0);
    _root->SetWidth(width + 2 * _margin);
    const auto place = [&](Node& node, int slot) {
        // Centres the row on zero: in that 230 wide row slot 0 lands at 25 - 115 = -90 and slot 3
        // at 175 + 30 - 115 = 90.
        node.SetPosition({(slot + 0.5f) * _buttonWidth + _spacing * slot - width / 2, node.Position().y});
    };
    _adButton->SetActive(adReady);
    if (adReady) place(*_adButton, 0);

    IInventory& inventory = _playerManager->PlayerInventory();
    for (size_t i = 0; i < _instances.size(); ++i) {
        BoostListItem& item = *_instances[i];
        // The free booster takes slot 0 when it shows, so the others move one slot to the right.
        place(item.GetNode(), static_cast<int>(i) + (adReady ? 1 : 0));
        item.GetNode().name = _boosterConfigs[i]->Uid;
        item.GetNode().SetActive(true);
        item.Init(_boosterConfigs[i], inventory, *_boosterManager, *_lockManager, *_localization,
                  [this](const PBConfig::BoosterConfig& config) { onBoosterPurchaseClickEvent(config); });
    }
}

}  // namespace QFN
