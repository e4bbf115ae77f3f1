#include "hud/GetCoinsMenuItem.h"

#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "economy/store/PurchasePath.h"
#include "economy/store/StoreModal.h"
#include "economy/store/StoreModalView.h"
#include "economy/store/offers/Baskets.h"
#include "economy/store/offers/TipJar.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/Notifiers.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void GetCoinsMenuItem::Describe(TypeBuilder<GetCoinsMenuItem>& type) {
    type.Extends<HudMenuItemBase>();
    QFN_MEMBERS(_title);
    type.NeedsSounds({"MenuButton_GetCoins"});
}

void GetCoinsMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    _modalsBuilder = context.Link<IModalsBuilder>();
    _notifiers = context.Link<NotifierAggregator>();
    _baskets = context.Link<IAPBasketManager>();
    _tipJars = context.Link<TipJarManager>();
}

void GetCoinsMenuItem::RefreshBaskets() {
    if (_baskets) _baskets->RefreshAll();
}

void GetCoinsMenuItem::Refresh() {
    HudMenuItemBase::Refresh();
    std::string title = "GET_COINS_BUTTON_TITLE";
    _category = StoreCategory::Regular;
    if (_notifiers) {
        if (_notifiers->GetDailyTriviaNotifier().GetStatus() >= 1) {
            title = "MENU_IAP_BUTTON_TITLE_DAILY_TRIVIA";
            _category = StoreCategory::Featured;
        } else if (RefreshBaskets(), _notifiers->GetBasketNotifier().GetStatus() >= 1) {
            title = "MENU_IAP_BUTTON_TITLE_CLAIM_BASKET";
            _category = StoreCategory::Featured;
        } else if (_notifiers->GetTipJarNotifierNotifier().GetStatus() >= 1) {
            // The jar's badge also stands for a jar still to be picked, once a session; only a full one is called full.
            if (!_tipJars || _tipJars->GetCurrentJarState() == TipJarState::ReadyToClaim)
                title = "MENU_IAP_BUTTON_TITLE_TIP_JAR";
            _category = StoreCategory::Featured;
        }
    }
    if (_title) _title->SetTextId(title);
}

void GetCoinsMenuItem::OnClickAction() {
    Analytics::LogEvent(DauInteractionsEvent("tap_on_hud", "menu", "GetCoins"));
    HudMenuItemBase::OnClickAction();
    if (_modalsBuilder) {
        if (const auto store = _modalsBuilder->CreateModalView<StoreModalController>(ModalsType::Store)) {
            store->SetupOnCloseAction([builder = _modalsBuilder] {
                builder->ShowModal(ModalsType::Menu, ShowMode::Immediate, ModalsTags::Menu);
            });
            PurchasePath::Start("menu");
            store->Show(_category, false, ShowMode::Delayed, ModalsTags::Iap);
        }
    }
    AudioProxy::PlaySound("MenuButton_GetCoins");
}

}  // namespace QFN
