#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/context/Service.h"
#include "engine/runtime/Asset.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class Button;
class CurrencyIconsLoader;
class Image;
class Inventory;
class ILocalizationManager;
class IPlayerManager;
class LocalizedTextPro;
class LockManager;
struct Sprite;
using IInventory = Inventory;
using ILockManager = LockManager;

/// Suggests one of the three pre-level boosters that make a power-up, with a button that equips it.
class UseBoostViewPresenter : public ModalsViewPresenter {
public:
    static void Describe(TypeBuilder<UseBoostViewPresenter>& type);

    /// Without a name there is nothing to suggest, and the pop-up closes.
    void Setup(const std::string& localizedBoostName, std::shared_ptr<const Sprite> boostSprite,
               std::function<void()> onUseClick);

private:
    void OnUseClick();

    Ref<Button> _useButton;
    Ref<LocalizedTextPro> _localizedBoostText;
    Ref<Image> _boostImage;
    std::function<void()> _onUseClick;
};

/// The use-boost pop-up: equips the booster that it suggests for the next level.
class UseBoostModalController : public BaseModalsController<UseBoostViewPresenter> {
public:
    static constexpr std::array<const char*, 3> _allowedBoosters{"bomb", "lightningstrike", "linecrush"};

    using IModalsController::Setup;
    void Setup();
    void OnUseClick();

    /// Whether a suggestion makes sense: none of the three is equipped yet, and one of them is open to the player.
    [[nodiscard]] static bool IsCanShowModalForInventory(const IInventory& inventory, const ILockManager& lockManager);

    [[nodiscard]] const std::string& SuggestedBooster() const { return _currentSelectedBoost; }

protected:
    void OnInitializeByContext(IContext& context) override;

private:
    std::vector<std::string> _availableCache;
    Service<IPlayerManager> _playerManager;
    Service<CurrencyIconsLoader> _iconsLoader;
    Service<ILocalizationManager> _localization;
    std::string _currentSelectedBoost;
};

}  // namespace QFN
