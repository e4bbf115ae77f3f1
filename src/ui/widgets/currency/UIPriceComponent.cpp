/*
 * Turns a price into child entries, one per currency, and leaves out the affordable ones if
 * _showOnlyInsufficient is set. The setters in the header just store state that SetupPrice reads
 * while it builds, so entries already built keep what they were given. Entries that were checked
 * against the balance stay in a list, and Refresh goes through that list to check them again.
 */
#include "ui/widgets/currency/UIPriceComponent.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "core/context/IContext.h"
#include "currency/Currencies.h"
#include "currency/IPlayerWallet.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "ui/widgets/currency/UICurrencyInsufficientComponent.h"

namespace QFN {

void UIPriceComponent::Describe(TypeBuilder<UIPriceComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_uiCurrencyComponent, _showOnlyInsufficient, _delayBeforeDeltaUpdateAnimation,
                _delayBetweeneDeltaUpdateAnimation);
}

void UIPriceComponent::Init(IContext& context) { context.Inject(_walletManager, _currencyIconsLoader); }

void UIPriceComponent::Init(Service<IPlayerWallet> walletManager, Service<CurrencyIconsLoader> iconsLoader) {
    _walletManager = std::move(walletManager);
    _currencyIconsLoader = std::move(iconsLoader);
}

Balance UIPriceComponent::CurrentBalance() const {
    return _overridenBalance ? *_overridenBalance : _walletManager->TotalBalance();
}

// Owning exactly the amount is enough: 100 against a price of 100 gives false.
bool UIPriceComponent::IsInsufficient(std::string_view currencyUid, int64_t amount) const {
    return CurrentBalance().GetValueFor(currencyUid) < amount;
}

// Needs _previousBalance, which SetupPrice tests before it calls this. A currency that did not
// grow gets place 0, the same as the first one that did. With the default delays of 0 and 0.5, the
// third currency that grew gets 0 + 0.5 * 2 = 1.
float UIPriceComponent::DelayOf(std::string_view currencyUid) const {
    std::vector<std::string> grown;
    for (const auto& [uid, change] : (CurrentBalance() - *_previousBalance).GetCurrenciesDelta())
        if (change > 0) grown.push_back(uid);
    std::ranges::stable_sort(grown, {}, CurrenciesPriorityProvider::GetPriorityOfCurrency);
    const auto found = std::ranges::find(grown, currencyUid);
    const int place = found == grown.end() ? 0 : found - grown.begin();
    return _delayBeforeDeltaUpdateAnimation + _delayBetweeneDeltaUpdateAnimation * place;
}

void UIPriceComponent::SetupPrice(const CurrencyDictionary& price, bool skipUseInsufficient) {
    Clean();
    // Taken out before the loop, so the next call starts without a highlight even if this one
    // throws.
    const auto highlight = std::exchange(_currencyHighlight, std::nullopt);
    for (const auto& [uid, amount] : price) {
        if (_showOnlyInsufficient && !IsInsufficient(uid, amount)) continue;
        // Setup takes an int. The throw comes after Clean and inside the loop, so entries built
        // before the failing one remain.
        if (!std::in_range<int>(amount))
            throw std::overflow_error(fmt::format("The price in {} does not fit 32 bits", uid));
        auto& entry = _uiCurrencyComponent->Instantiate<UICurrencyInsufficientComponent>(&GetNode());
        if (auto* counting = dynamic_cast<IUICurrencyInsufficientComponentBalanceDeltaSupport*>(&entry)) {
            if (_previousBalance) {
                counting->LockAnimation(_animationLocked);
                counting->SetupTimeDelay(DelayOf(uid));
                counting->SetupPreviousBalance(*_previousBalance);
            }
            if (highlight) counting->EnablePulsationAnimation(highlight->GetOr(uid));
        }
        entry.Setup(_currencyIconsLoader->GetCurrencySprite(uid), static_cast<int>(amount));
        // Entries that stop here stay out of the list, so Refresh passes over them.
        if (skipUseInsufficient) continue;
        entry.SetupInsufficient(CurrentBalance(), uid);
        _insufficientComponentsList.emplace_back(&entry);
    }
}

void UIPriceComponent::Clean() {
    // The list is emptied first, so that it never refers to entries whose nodes are being
    // destroyed.
    _insufficientComponentsList.clear();
    GetNode().DestroyChildren();
}

void UIPriceComponent::Refresh() {
    if (_insufficientComponentsList.empty() || !_walletManager) return;
    const Balance balance = _walletManager->TotalBalance();
    for (const auto& entry : _insufficientComponentsList) entry->CheckForInsufficient(&balance);
}

}  // namespace QFN
