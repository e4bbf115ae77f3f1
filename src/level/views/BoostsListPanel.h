// The row of pre-level boosters of a level: a free booster for a video first when one is ready, then a button for each
// start-up booster of the level.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "config_tables/LevelTables.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace PBConfig {
struct BoosterConfig;
}
namespace PBGame {
struct LevelState;
}

namespace QFN {

class BoostListItem;
class BoostersManager;
class IConfig;
class IContext;
class ILocalizationManager;
class IPlayerManager;
class IVideoAdConditionValidator;
class LockManager;
class Template;

class BoostsListPanel : public Component {
public:
    static void Describe(TypeBuilder<BoostsListPanel>& type);

    /// The free booster's button was pressed: a video is to be played for it.
    Signal<> onAdButtonClickEvent;
    /// A booster's button asked to buy more of its booster.
    Signal<const PBConfig::BoosterConfig&> onBoosterPurchaseClickEvent;

    void Init(IContext& context);
    void Setup(const FBConfig::LevelConfig& levelConfig, const PBGame::LevelState* levelState);
    void RefreshPanel();

    [[nodiscard]] const std::vector<Ref<BoostListItem>>& Items() const { return _instances; }
    [[nodiscard]] Node* AdButton() const { return _adButton.Get(); }

private:
    void OnWake() override;

    Ref<Node> _root;
    float _buttonWidth = 50, _spacing = 10, _margin = 5;
    Ref<Node> _adButton;
    Ref<BoostListItem> _template;
    std::vector<Ref<BoostListItem>> _instances;

    std::optional<FBConfig::LevelConfig> _levelConfig;
    const PBGame::LevelState* _levelState = nullptr;
    std::vector<std::shared_ptr<const PBConfig::BoosterConfig>> _boosterConfigs;

    Service<IVideoAdConditionValidator> _videoAdConditionValidator;
    Service<IPlayerManager> _playerManager;
    Service<BoostersManager> _boosterManager;
    Service<ILocalizationManager> _localization;
    Service<LockManager> _lockManager;
    Service<IConfig> _config;
};

}  // namespace QFN
