/*
 * Runs the HUD menu: the controller sets its rows up once, then on each show refreshes them,
 * decides which are visible and moves those with counting badges to the front. A row supplies its
 * own lock test, reason text and tap, and the base class turns these into materials, frames and a
 * button handler. Rows must have had Init before Refresh or a tap, because they reach services
 * through the context stored there. The base OnClickAction also runs the callback that leads to
 * the controller's OnCloseButtonClick, so whether and when a row calls it decides what becomes of
 * the menu.
 */
#include "hud/HudMenu.h"

#include "account/level/ILocation.h"
#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "config_records/TravelRecords.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/wheel/ITeamEntry.h"
#include "engine/assets/TextId.h"
#include "engine/text/Text.h"
#include "hud/ILeaderboardPages.h"
#include "hud/Notifiers.h"
#include "net/NetworkStatusManager.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "platform/links/IExternalLinksOpener.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/locks/LockManager.h"

#include "account/login/IAccountManager.h"
#include "account/signin/PlatformManager.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/context/IContext.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "hud/Notifiers.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void HudMenuItemBase::Describe(TypeBuilder<HudMenuItemBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_lockReasonText, _onClickAnimator, _notifierHolder, _materialSwapper, _button);
    type.Optional({"_lockReasonText", "_onClickAnimator", "_notifierHolder"});
    type.NeedsTriggers("_onClickAnimator", {"Click"});
}

void HudMenuItemBase::Init(IContext& context) {
    _context = &context;
    // The swapper stores its originals before any Refresh can ask it for the locked look, so that
    // unlocking has something to return to.
    _materialSwapper.StoreOriginalValues();
}

std::string HudMenuItemBase::Localized(IContext* context, std::string_view textId) {
    // Without a context or a localization service the text id itself is shown, so a row never
    // fails for want of a translation.
    const auto localization = context ? context->TryResolve<ILocalizationManager>() : nullptr;
    return localization ? localization->getLocalizedText(textId, false) : std::string(textId);
}

void HudMenuItemBase::Refresh() {
    RefreshMaterial();
    RefreshUIElements(IsLocked());
}

void HudMenuItemBase::RefreshMaterial() {
    // An unlocked row keeps its old reason text, which does no harm while RefreshUIElements hides
    // the frame; a row that always shows the frame must set the text itself.
    if (!IsLocked()) return _materialSwapper.SetOriginalValue();
    _materialSwapper.SetNewValue();
    if (_lockReasonText) _lockReasonText->SetRawText(GetLocalizedLockReason());
}

// The lock state is a parameter, not asked from IsLocked, so that a row can have its frame shown
// while it is unlocked, as CommunityMenuItem does.
void HudMenuItemBase::RefreshUIElements(bool isLocked) {
    if (Node* frame = _lockReasonText ? _lockReasonText->GetNode().Parent() : nullptr) {
        frame->SetActive(isLocked);
        // The frame stands in place of the row's detail, whose upper line, when the detail takes two, showed above it.
        // The detail keeps its room, so that the title stays where it stands.
        Node* detail = frame->name == "lockFrame" ? GetNode().Find("detail") : nullptr;
        if (Text* text = detail ? detail->Get<Text>() : nullptr) text->SetEnabled(!isLocked);
    }
    // A locked row keeps a badge that counts something, since the menu button's count includes it.
    if (_notifierHolder) _notifierHolder->SetActive(!isLocked || BadgeCount() > 0);
    // This runs on each refresh, so the handler is replaced, not added; otherwise one tap would
    // act once for every time the menu had been shown.
    ReplaceOnClick(_button.Get(), this, [this] { OnClickAction(); });
}

void HudMenuItemBase::OnClickAction() {
    InvokeOnClickAnimator();
    if (_callback) _callback();
}

// Adds up the statuses of the badges under the holder, a negative one counting as zero: 2, -1 and
// 3 give 5. A badge without a notifier adds nothing, and a row without a holder counts 0.
int HudMenuItemBase::BadgeCount() const {
    int count = 0;
    if (_notifierHolder)
        for (const BaseNotifierWidget* badge : _notifierHolder->GetAllInChildren<BaseNotifierWidget>(true))
            if (const INotifierStatus* notifier = badge->Notifier()) count += std::max(0, notifier->GetStatus());
    return count;
}

void HudMenuItemBase::InvokeOnClickAnimator() {
    if (_onClickAnimator) _onClickAnimator->SetTrigger("Click");
}

void HudMenuItemBase::LogTap(MenuItems item) {
    Analytics::LogEvent(
        DauInteractionsEvent(DauInteractions::TapOnHud::Name, DauInteractions::TapOnHud::Menu, ToString(item)));
}

void ComingSoon::Describe(TypeBuilder<ComingSoon>& type) { type.Extends<HudMenuItemBase>(); }

// Leaves out the base handler and with it the callback, so the tap is logged and animated but does
// not ask the menu to close.
void ComingSoon::OnClickAction() {
    LogTap(MenuItems::ComingSoon);
    InvokeOnClickAnimator();
}

namespace {

/// Offline, the no-connection pop-up opens and the menu stays.
bool IsOnline(IContext& context) {
    const auto network = context.TryResolve<INetworkStatusObserver>();
    // With no observer to ask, the player counts as online, so the tap goes ahead.
    if (!network || network->IsNetworkReachable()) return true;
    context.Resolve<GenericModalFactory>().ShowNoConnectionModal();
    return false;
}

[[nodiscard]] bool AreTeamsLocked(IContext* context) {
    const auto social = context ? context->TryResolve<ITeamEntry>() : nullptr;
    // A missing context or service counts as locked. Past this test a tap handler can therefore
    // use `_context` and resolve ITeamEntry without checking either again.
    return !social || !social->IsSocialUnlocked();
}

}  // namespace

void TeamsMenuItem::Describe(TypeBuilder<TeamsMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

bool TeamsMenuItem::IsLocked() { return AreTeamsLocked(_context); }

void TeamsMenuItem::OnClickAction() {
    // A locked tap only plays the animation: it is not logged and opens nothing.
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(TapItem());
    // The connection is tested before the base handler, since that one runs the close callback. An
    // offline tap has been logged by then.
    if (!IsOnline(*_context)) return;
    HudMenuItemBase::OnClickAction();
    _context->Resolve<ITeamEntry>().ShowSocialModal(nullptr);
}

void SocialMenuItem::Describe(TypeBuilder<SocialMenuItem>& type) { type.Extends<TeamsMenuItem>(); }

std::string SocialMenuItem::GetLocalizedLockReason() { return Localized(_context, "MENU_SOCIAL_LOCK_REASON"); }

void RanksMenuItem::Describe(TypeBuilder<RanksMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

bool RanksMenuItem::IsLocked() {
    const auto leaderboards = _context ? _context->TryResolve<ILeaderboardPages>() : nullptr;
    // A missing service locks the row too, which is why OnClickAction may resolve
    // ILeaderboardPages unchecked once the lock test has passed.
    return !leaderboards || !leaderboards->IsTrophiesUnlocked();
}

std::string RanksMenuItem::GetLocalizedLockReason() { return Localized(_context, "RANKS_MENU_LOCK_REASON"); }

void RanksMenuItem::OnClickAction() {
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::Ranks);
    HudMenuItemBase::OnClickAction();
    _context->Resolve<ILeaderboardPages>().ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Delayed,
                                                           ModalsTags::Social);
}

void FAQMenuItem::Describe(TypeBuilder<FAQMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void FAQMenuItem::OnClickAction() {
    LogTap(MenuItems::FAQ);
    // The base handler is not called, so the row plays its own sound, and neither the click
    // animation nor the close callback runs.
    AudioProxy::PlaySound("GenericButtonTap");
    if (!IsOnline(*_context)) return;
    if (const auto helpDesk = _context->TryResolve<IHelpDeskManager>()) helpDesk->ShowHelpCenter();
}

void ContactUsMenuItem::Describe(TypeBuilder<ContactUsMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void ContactUsMenuItem::OnClickAction() {
    LogTap(MenuItems::HelpDesk);
    AudioProxy::PlaySound("GenericButtonTap");
    if (!IsOnline(*_context)) return;
    const auto helpDesk = _context->TryResolve<IHelpDeskManager>();
    if (!helpDesk) return;
    // A waiting answer takes the player to their tickets; otherwise this row opens the same help
    // center as the FAQ row.
    if (helpDesk->HasNewTicketResponse()) {
        helpDesk->ShowAllMyTickets();
    } else {
        helpDesk->ShowHelpCenter();
    }
}

void SettingsMenuItem::Describe(TypeBuilder<SettingsMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void SettingsMenuItem::OnClickAction() {
    HudMenuItemBase::OnClickAction();
    LogTap(MenuItems::Settings);
    _context->Resolve<IModalsBuilder>().ShowModal(ModalsType::SettingsModal, ShowMode::Delayed, ModalsTags::Menu);
}

void LoginToFacebookMenuItem::Describe(TypeBuilder<LoginToFacebookMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void LoginToFacebookMenuItem::Init(IContext& context) {
    HudMenuItemBase::Init(context);
    // The lookup may find no manager for this platform; ShouldBeShown then keeps the row hidden.
    _facebook = context.Resolve<IAccountManager>().TryGetPlatformManager(AccountType::Facebook);
}

bool LoginToFacebookMenuItem::ShouldBeShown() {
    // The controller asks this when the menu shows, so a login or a lost connection while it is
    // open changes the row only at the next show.
    return _context->Resolve<INetworkStatusObserver>().IsNetworkReachable() && _facebook && !_facebook->IsLoggedIn();
}

void LoginToFacebookMenuItem::OnClickAction() {
    HudMenuItemBase::OnClickAction();
    LogTap(MenuItems::Facebook);
    _context->Resolve<IAccountManager>().LoginPlatformAndRestart(AccountType::Facebook);
}

void LikeUsMenuItem::Describe(TypeBuilder<LikeUsMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void LikeUsMenuItem::OnClickAction() {
    HudMenuItemBase::OnClickAction();
    // Without an opener the tap still animates and runs the callback, but no page opens.
    if (const auto links = _context->TryResolve<IExternalLinksOpener>()) links->OpenFacebookGroup();
}

void CommunityMenuItem::Describe(TypeBuilder<CommunityMenuItem>& type) { type.Extends<TeamsMenuItem>(); }

void CommunityMenuItem::Refresh() {
    RefreshMaterial();
    // Its frame always shows: the reason while locked, else the invitation.
    if (LocalizedTextPro* reason = LockReasonText()) reason->SetRawText(GetLocalizedLockReason());
    // Passing true also keeps the detail text off and shows the notifier holder only when a badge
    // counts something, even on an unlocked row. The material set above still follows the real
    // lock.
    RefreshUIElements(true);
}

std::string CommunityMenuItem::GetLocalizedLockReason() {
    // The locked text shares its id with GiftFriendsMenuItem, so a change to that entry shows in
    // both rows.
    return Localized(_context, IsLocked() ? "MENU_GIFT_LOCK_REASON" : "GENERIC_JOIN_COMMUNITY_SUBTITLE");
}

void GiftFriendsMenuItem::Describe(TypeBuilder<GiftFriendsMenuItem>& type) { type.Extends<TeamsMenuItem>(); }

std::string GiftFriendsMenuItem::GetLocalizedLockReason() { return Localized(_context, "MENU_GIFT_LOCK_REASON"); }

void WebChatMenuItem::Describe(TypeBuilder<WebChatMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

bool WebChatMenuItem::IsLocked() { return AreTeamsLocked(_context); }

std::string WebChatMenuItem::GetLocalizedLockReason() { return Localized(_context, "MENU_SOCIAL_LOCK_REASON"); }

void WebChatMenuItem::OnClickAction() {
    // This row does not derive from TeamsMenuItem, so it repeats the lock test itself; unlike that
    // class it makes no connection check before opening its modal.
    if (IsLocked()) return InvokeOnClickAnimator();
    HudMenuItemBase::OnClickAction();
    LogTap(MenuItems::WebChat);
    _context->Resolve<IModalsBuilder>().ShowModal(ModalsType::QrCodeReaderModal, ShowMode::Immediate);
}

void HudMenuController::Describe(TypeBuilder<HudMenuController>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_menuItems, _helpDeskNotifierWidget, _selfieNotifierWidget, _vaduNotifierWidget,
                _passportNotifierWidget, _poiNotifierWidget, _iapNotifier);
    type.Optional({"_helpDeskNotifierWidget", "_selfieNotifierWidget", "_vaduNotifierWidget", "_passportNotifierWidget",
                   "_poiNotifierWidget", "_iapNotifier"});
}

void HudMenuController::OnContextInitialized(IContext& context) {
    auto& notifiers = context.Resolve<NotifierAggregator>();
    // The table points at the widget fields, so that one loop can pass over the optional ones left
    // unset.
    const std::pair<Ref<BaseNotifierWidget>*, NotifierType> widgets[] = {
        {&_helpDeskNotifierWidget, NotifierType::HelpDeskNotifier},
        {&_selfieNotifierWidget, NotifierType::SelfieNotifier},
        {&_vaduNotifierWidget, NotifierType::VaduNotifier},
        {&_passportNotifierWidget, NotifierType::PassportNotifier},
        {&_poiNotifierWidget, NotifierType::POINotifier},
        {&_iapNotifier, NotifierType::HudStore}};
    for (const auto& [widget, type] : widgets)
        if (*widget) (*widget)->Init(notifiers.GetNotifierByType(type));
    for (const auto& item : _menuItems) {
        if (!item) continue;
        item->Init(context);
        item->SetupCloseCallback(Bind(this, [this] { OnCloseButtonClick(); }));
    }
}

void HudMenuController::OnShow() {
    for (const auto& item : _menuItems) {
        if (!item) continue;
        // The order matters: PutRowsWithBadgesFirst reads whether each row is active, so
        // visibility has to be settled for all rows before it runs.
        item->Refresh();
        item->SetActive(item->ShouldBeShown());
    }
    PutRowsWithBadgesFirst();
}

void HudMenuController::PutRowsWithBadgesFirst() {
    // The template's order is read only once, before the first reordering. Later the sibling
    // indices reflect the last sort, and reading them again would lose the order that rows return
    // to when their badges clear.
    if (_rows.empty()) {
        for (const auto& item : _menuItems)
            if (item) _rows.push_back(item);
        std::ranges::stable_sort(_rows, {},
                                 [](const Ref<HudMenuItemBase>& row) { return row->GetNode().SiblingIndex(); });
    }
    std::vector<Ref<HudMenuItemBase>> order;
    // Two passes keep the template's order within each group. A hidden row goes with the second
    // group even if its badge counts something, so it takes no place at the front.
    for (const bool badged : {true, false})
        for (const auto& row : _rows)
            if (row && (row->BadgeCount() > 0 && row->GetNode().IsActive()) == badged) order.push_back(row);
    // The rows keep the places among their siblings that the template gave them, handed out in the new order.
    std::vector<int> places;
    for (const auto& row : _rows)
        if (row) places.push_back(row->GetNode().SiblingIndex());
    std::ranges::sort(places);
    // With rows A, B, C and D at places 1, 2, 4 and 5 and only C badged, the order is C, A, B, D:
    // C takes 1, A 2, B 4 and D 5, and the sibling at 3, which is no row, stays there.
    for (size_t i = 0; i < order.size() && i < places.size(); ++i) order[i]->GetNode().SetSiblingIndex(places[i]);
}

void HudMenuController::OnDestroy() {
    // Pairs with the Init calls in OnContextInitialized; empty entries are skipped in both.
    for (const auto& item : _menuItems)
        if (item) item->DeInit();
}

}  // namespace QFN
