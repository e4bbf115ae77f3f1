#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/context/Service.h"
#include "currency/Balance.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class CurrencyIconsLoader;
class IContext;
class Template;
class UICurrencyInsufficientComponent;
class IPlayerWallet;

/// A price in several currencies, with what the player cannot afford marked. Its entries are its node's children.
class UIPriceComponent : public Component {
public:
    static void Describe(TypeBuilder<UIPriceComponent>& type);

    void Init(IContext& context);
    void Init(Service<IPlayerWallet> walletManager, Service<CurrencyIconsLoader> iconsLoader);

    /// Throws if an amount does not fit 32 bits.
    void SetupPrice(const CurrencyDictionary& price, bool skipUseInsufficient = false);
    void Clean();
    /// Checks the entries against the wallet again, as it does whenever it is shown.
    void Refresh();
    [[nodiscard]] bool IsInsufficient(std::string_view currencyUid, int64_t amount) const;

    /// These come before SetupPrice. The entries count up from the previous balance.
    void SetupPreviousBalance(std::optional<Balance> balance) { _previousBalance = std::move(balance); }
    void LockAnimation(bool locked) { _animationLocked = locked; }
    /// Which entries pulse, in the next price only.
    void SetupHighlight(OrderedMap<std::string, bool> highlight) { _currencyHighlight = std::move(highlight); }
    void OverrideBalance(std::optional<Balance> balance) { _overridenBalance = std::move(balance); }
    void OverrideCurrencyComponentPrefab(Asset<Template> prefab) { _uiCurrencyComponent = std::move(prefab); }

private:
    void OnEnable() override { Refresh(); }
    [[nodiscard]] Balance CurrentBalance() const;
    /// The currencies that grew count one after another, in the order of display.
    [[nodiscard]] float DelayOf(std::string_view currencyUid) const;

    Asset<Template> _uiCurrencyComponent;
    bool _showOnlyInsufficient = false;
    float _delayBeforeDeltaUpdateAnimation = 0, _delayBetweeneDeltaUpdateAnimation = 0.5f;

    Service<IPlayerWallet> _walletManager;
    Service<CurrencyIconsLoader> _currencyIconsLoader;
    std::vector<Ref<UICurrencyInsufficientComponent>> _insufficientComponentsList;
    std::optional<Balance> _previousBalance, _overridenBalance;
    std::optional<OrderedMap<std::string, bool>> _currencyHighlight;
    bool _animationLocked = false;
};

}  // namespace QFN
