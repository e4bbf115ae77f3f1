/*
 * Puts the player's city into the texts of a menu row and turns a tap on the row into an opened
 * art selfie. CityName feeds both Init, which formats the description, and Refresh, which writes
 * into the label that otherwise carries the lock reason. IsLocked gates both Refresh and
 * OnClickAction. The methods look up their services through _context as they run.
 */
#include "world/poi/selfie/ArtSelfieMenuItem.h"

#include "account/level/ILocation.h"
#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "config_records/TravelRecords.h"
#include "core/context/IContext.h"
#include "engine/assets/TextId.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "hud/Notifiers.h"
#include "ui/framework/locks/LockManager.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/poi/selfie/ArtSelfieModal.h"

namespace QFN {

void ArtSelfieMenuItem::Describe(TypeBuilder<ArtSelfieMenuItem>& type) {
    type.Extends<HudMenuItemBase>();
    QFN_MEMBERS(_description);
    type.Optional({"_description"});
}

std::string ArtSelfieMenuItem::CityName() const {
    std::string name;
    auto& players = _context->Resolve<IPlayerManager>();
    if (const auto city = _context->Resolve<ILocationProgress>().GetLocationByUid(players.CurrentLocationUid()))
        name = city->LocalizedName();
    // Covers both a current uid that no location matches and a location whose localized name is
    // empty.
    return name.empty() ? std::string("Paris") : name;
}

void ArtSelfieMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    // The city is set just where a text id is present, on the label itself or on its node.
    if (_description && (!_description->GetTextId().empty() || _description->GetNode().Get<TextId>()))
        _description->FormatSetArgs({Data(CityName())});
}

void ArtSelfieMenuItem::Refresh() {
    HudMenuItemBase::Refresh();
    LocalizedTextPro* reason = LockReasonText();
    if (!reason || IsLocked()) return;
    std::string text = Localized(_context, "MENU_SELFIE_DESCRIPTION");
    // Fills the first placeholder by hand, because SetRawText is given finished text; 3 is the
    // length of "{0}". A text without the placeholder is shown as it is.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, CityName());
    reason->SetRawText(text);
    reason->SetEnabled(true);
}

bool ArtSelfieMenuItem::IsLocked() {
    if (!_context) return true;
    const auto& records = _context->Resolve<IConfig>().Get<PBConfig::ArtSelfieConfig>();
    // A config that names none leaves it to the lock; one that switches it off wins.
    if (!records.empty() && !records.begin()->second->IsEnabled) return true;
    const auto locks = _context->TryResolve<LockManager>();
    return locks && locks->IsLocked("artselfie", LockItemType::Social);
}

std::string ArtSelfieMenuItem::GetLocalizedLockReason() { return Localized(_context, "MENU_SELFIE_LOCK_REASON"); }

void ArtSelfieMenuItem::OnClickAction() {
    // A locked row still answers the tap through the animator call, but logs nothing and opens
    // nothing.
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::Selfie);
    HudMenuItemBase::OnClickAction();
    _context->Resolve<NotifierAggregator>().GetSelfieNotifier().ResetNotifier();
    const auto selfie =
        _context->Resolve<IModalsBuilder>().CreateModalView<ArtSelfieModalController>(ModalsType::ArtSelfie);
    if (!selfie) return;
    selfie->ShowSource = "menu";
    selfie->ShowModal(ShowMode::Delayed);
}

}  // namespace QFN
