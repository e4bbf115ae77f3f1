#pragma once

#include "economy/store/StoreItems.h"
#include "hud/HudMenu.h"

namespace QFN {

class IAPBasketManager;
class NotifierAggregator;
class TipJarManager;

/// The menu's way into the shop, at the category that has something to collect.
class GetCoinsMenuItem : public HudMenuItemBase {
public:
    static void Describe(TypeBuilder<GetCoinsMenuItem>& type);

    void Init(IContext& context) override;
    void Refresh() override;
    void OnClickAction() override;

    [[nodiscard]] StoreCategory Category() const { return _category; }

private:
    Ref<LocalizedTextPro> _title;
    IModalsBuilder* _modalsBuilder = nullptr;
    void RefreshBaskets();

    NotifierAggregator* _notifiers = nullptr;
    IAPBasketManager* _baskets = nullptr;
    TipJarManager* _tipJars = nullptr;
    StoreCategory _category = StoreCategory::Regular;
};

}  // namespace QFN
