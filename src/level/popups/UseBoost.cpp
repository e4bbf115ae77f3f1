/*
 * Runs the pop-up that suggests one booster for the next level. The controller picks a booster,
 * looks up its name and icon, and hands them to the view once that is ready. A tap goes from the
 * view's OnUseClick through the stored callback to the controller, which equips the booster and
 * hides the pop-up.
 */
#include "level/popups/UseBoost.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "assets/resources/CurrencyIconsLoader.h"
#include "core/context/IContext.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/EnumerableExtensions.h"

namespace QFN {

void UseBoostViewPresenter::Describe(TypeBuilder<UseBoostViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_useButton, _localizedBoostText, _boostImage);
}

void UseBoostViewPresenter::Setup(const std::string& localizedBoostName, std::shared_ptr<const Sprite> boostSprite,
                                  std::function<void()> onUseClick) {
    _onUseClick = std::move(onUseClick);
    if (localizedBoostName.empty()) {
        OnCloseButtonClick();
        return;
    }
    _boostImage->sprite = std::move(boostSprite);
    _boostImage->fit = ImageFit::Contain;
    // The name is an argument to a localized text, so it is set only if the label has a text id of
    // its own or a TextId component.
    if (!_localizedBoostText->GetTextId().empty() || _localizedBoostText->GetNode().Get<TextId>())
        _localizedBoostText->FormatSetArgs({Data(localizedBoostName)});
    ReplaceOnClick(_useButton, this, &UseBoostViewPresenter::OnUseClick);
}

void UseBoostViewPresenter::OnUseClick() {
    // Once only: a second tap while the pop-up leaves does nothing.
    if (auto use = std::exchange(_onUseClick, nullptr)) use();
}

void UseBoostModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager, _iconsLoader, _localization);
}

void UseBoostModalController::Setup() {
    _availableCache.assign(_allowedBoosters.begin(), _allowedBoosters.end());
    _currentSelectedBoost = _availableCache.size() == 1 ? _availableCache.front() : GetRandomItem(_availableCache);
    const std::string name =
        _currentSelectedBoost.empty() ? std::string() : _localization->getLocalizedText(_currentSelectedBoost);
    auto sprite = _currentSelectedBoost.empty() ? nullptr : _iconsLoader->GetCurrencySprite(_currentSelectedBoost);
    // Name and sprite are captured by value, since the view may become ready after this method has
    // returned.
    this->DoWhenReady([this, name, sprite] { View->Setup(name, sprite, [this] { OnUseClick(); }); });
}

void UseBoostModalController::OnUseClick() {
    _playerManager->PlayerInventory().EquipAutoBooster(_currentSelectedBoost);
    HideModal();
}

// One equipped booster of the three rules the pop-up out, even if the other two are free;
// otherwise a single unlocked one is enough.
bool UseBoostModalController::IsCanShowModalForInventory(const IInventory& inventory, const ILockManager& lockManager) {
    if (std::ranges::any_of(_allowedBoosters, [&](const char* uid) { return inventory.IsEquippedAutoBooster(uid); }))
        return false;
    return std::ranges::any_of(_allowedBoosters,
                               [&](const char* uid) { return !lockManager.IsLocked(uid, LockItemType::Booster); });
}

}  // namespace QFN
