/*
 * Adds the mascot's news to the HUD menu as a row that is locked until the stealing environment is
 * ready. An unlocked tap goes through the base class and then opens the news by ShowMischiefNews;
 * a locked one gives a lock reason that tells a missing connection from stealing not being open
 * yet.
 */
#include "social/mascot/VaduMenuItem.h"

#include "core/context/IContext.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "social/mascot/VaduSocial.h"
#include "social/stealing/StealingManager.h"
#include "ui/framework/modals/IModalsBuilder.h"

namespace QFN {

void VaduMenuItem::Describe(TypeBuilder<VaduMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void VaduMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    context.Inject(_modalsBuilder);
    _stealingManager = context.Link<StealingManager>();
    _uiWalletManager = context.TryResolve<IUIWalletManager>();
}

bool VaduMenuItem::IsLocked() { return !_stealingManager->IsEnvironmentReady(); }

std::string VaduMenuItem::GetLocalizedLockReason() {
    // Ready but for the connection.
    const bool offlineOnly = _stealingManager->IsLogicallyReady();
    return Localized(_context, offlineOnly ? "OFFLINE_NO_INTERNET_SUBTITLE" : "MENU_VADU_LOCK_REASON");
}

void VaduMenuItem::OnClickAction() {
    // A locked row just plays its animation: the return comes before LogTap, so such taps are not
    // logged as menu use.
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::Vadu);
    HudMenuItemBase::OnClickAction();
    ShowMischiefNews(this, *_modalsBuilder, _stealingManager, _uiWalletManager);
}

}  // namespace QFN
