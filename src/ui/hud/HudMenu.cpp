/*
 * Gives the entries of the HUD menu their look, visibility and tap behaviour. The controller
 * passes the context to its entries once, and on each show refreshes their locked look and click
 * handler before it decides which are visible. A tap goes from the button to the entry's own
 * OnClickAction, which logs it and then animates, opens a modal or screen, or starts a login. Init
 * has to run before Refresh or a tap, because it stores the original materials and the context
 * that most actions use unchecked.
 */
#include "ui/hud/HudMenu.h"
#include "core/audio/AudioProxy.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "net/NetworkStatusManager.h"
#include "platform/helpdesk/IHelpDeskManager.h"
#include "social/teams/ISocialManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/localization/ILocalizationManager.h"

#include "account/login/IAccountManager.h"
#include "core/context/IContext.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "net/NetworkStatusManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsEvents.h"
#include "platform/analytics/DauInteractions.h"
#include "social/signin/PlatformManager.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/hud/Notifiers.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/globe/LocationsPanel.h"

namespace QFN {

void HudMenuItemBase::Describe(TypeBuilder<HudMenuItemBase>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_lockReasonText, _onClickAnimator, _notifierHolder, _materialSwapper, _button);
    // These three may be unassigned, so each is tested before use; _materialSwapper and _button
    // are used without a test and have to be assigned.
    type.Optional({"_lockReasonText", "_onClickAnimator", "_notifierHolder"});
    type.NeedsTriggers("_onClickAnimator", {"Click"});
}

void HudMenuItemBase::Init(IContext& context) {
    _context = &context;
    _materialSwapper.StoreOriginalValues();
}

void HudMenuItemBase::Refresh() {
    RefreshMaterial();
    RefreshUIElements(IsLocked());
}

void HudMenuItemBase::RefreshMaterial() {
    if (!IsLocked()) return _materialSwapper.SetOriginalValue();
    _materialSwapper.SetNewValue();
    // The reason is written only while locked. After unlocking the old words stay in the text, and
    // RefreshUIElements hides them.
    if (_lockReasonText) _lockReasonText->SetRawText(GetLocalizedLockReason());
}

void HudMenuItemBase::RefreshUIElements(bool isLocked) {
    // The parent is switched instead of the text, so that the frame around the reason goes with
    // it. The notifier does the opposite: a locked entry shows its reason and no notifier.
    if (_lockReasonText)
        if (Node* frame = _lockReasonText->GetNode().Parent()) frame->SetActive(isLocked);
    if (_notifierHolder) _notifierHolder->SetActive(!isLocked);
    // Refresh runs on each show, so the handler is replaced; adding one each time would make a
    // single tap act several times.
    ReplaceOnClick(_button.Get(), this, [this] { OnClickAction(); });
}

// The shared part of a tap. Overrides call it when the tap should also run the callback, and call
// only InvokeOnClickAnimator when it should not.
void HudMenuItemBase::OnClickAction() {
    InvokeOnClickAnimator();
    if (_callback) _callback();
}

void HudMenuItemBase::InvokeOnClickAnimator() {
    if (_onClickAnimator) _onClickAnimator->SetTrigger("Click");
}

void HudMenuItemBase::LogTap(MenuItems item) {
    Analytics::LogEvent(
        DauInteractionsEvent(DauInteractions::TapOnHud::Name, DauInteractions::TapOnHud::Menu, ToString(item)));
}

void ComingSoon::Describe(TypeBuilder<ComingSoon>& type) { type.Extends<HudMenuItemBase>(); }

// The tap is counted and animated, but the callback is not run.
void ComingSoon::OnClickAction() {
    LogTap(MenuItems::ComingSoon);
    InvokeOnClickAnimator();
}

namespace {

/// Offline, the no-connection pop-up opens and the menu stays.
bool IsOnline(IContext& context) {
    const auto network = context.TryResolve<INetworkStatusObserver>();
    // A context without an observer counts as online, so the entry still works there; only an
    // observer that reports no network opens the pop-up.
    if (!network || network->IsNetworkReachable()) return true;
    context.Resolve<GenericModalFactory>().ShowNoConnectionModal();
    return false;
}

// Without a context or a localization manager the id itself is returned. The false passed for
// noError lets a missing text be logged.
std::string Localized(IContext* context, std::string_view textId) {
    const auto localization = context ? context->TryResolve<ILocalizationManager>() : nullptr;
    return localization ? localization->getLocalizedText(textId, false) : std::string(textId);
}

}  // namespace

void SocialMenuItem::Describe(TypeBuilder<SocialMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

bool SocialMenuItem::IsLocked() {
    const auto social = _context ? _context->TryResolve<ISocialManager>() : nullptr;
    // No context or no manager counts as locked. Once OnClickAction is past its lock check,
    // _context is therefore set and can be dereferenced.
    return !social || !social->IsSocialUnlocked();
}

std::string SocialMenuItem::GetLocalizedLockReason() { return Localized(_context, "MENU_SOCIAL_LOCK_REASON"); }

void SocialMenuItem::OnClickAction() {
    // A locked tap only animates: it is neither logged nor passed to the callback.
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::Social);
    // The tap is logged before this check, so offline taps are counted too. The base action comes
    // after it, because it runs the callback.
    if (!IsOnline(*_context)) return;
    HudMenuItemBase::OnClickAction();
    _context->Resolve<ISocialManager>().ShowSocialModal(nullptr);
}

void RanksMenuItem::Describe(TypeBuilder<RanksMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

bool RanksMenuItem::IsLocked() {
    const auto leaderboards = _context ? _context->TryResolve<ILeaderboardManager>() : nullptr;
    return !leaderboards || !leaderboards->IsTrophiesUnlocked();
}

std::string RanksMenuItem::GetLocalizedLockReason() { return Localized(_context, "RANKS_MENU_LOCK_REASON"); }

// Follows the social entry without asking for a connection: an unlocked tap goes straight on to
// the callback and the leaderboard.
void RanksMenuItem::OnClickAction() {
    if (IsLocked()) return InvokeOnClickAnimator();
    LogTap(MenuItems::Ranks);
    HudMenuItemBase::OnClickAction();
    _context->Resolve<ILeaderboardManager>().ShowLeaderboard(LeaderboardFilter::PlayersWorld, ShowMode::Delayed,
                                                             ModalsTags::Social);
}

void FAQMenuItem::Describe(TypeBuilder<FAQMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void FAQMenuItem::OnClickAction() {
    LogTap(MenuItems::FAQ);
    // The base action is not called here, so this entry plays its own sound, and neither the
    // animator nor the callback runs.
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
    // Asked at the moment of the tap: a new response leads to the ticket list, anything else to
    // the help center. Without a help desk manager the tap ends after the sound and the connection
    // check.
    if (helpDesk->HasNewTicketResponse()) {
        helpDesk->ShowAllMyTickets();
    } else {
        helpDesk->ShowHelpCenter();
    }
}

void TravelToMenuItem::Describe(TypeBuilder<TravelToMenuItem>& type) { type.Extends<HudMenuItemBase>(); }

void TravelToMenuItem::OnClickAction() {
    LogTap(MenuItems::Travel);
    HudMenuItemBase::OnClickAction();
    IContext& context = *_context;
    // The panel is created in the continuation, after the globe action. The lambda captures the
    // context and not this, so it does not depend on the menu entry outliving the change of
    // screen.
    ShowScreenAction().Execute(context, "globe").Then(context, [context = Ref(&context)] {
        const auto panel =
            context->Resolve<IModalsBuilder>().CreateModalView<LocationPanelController>(ModalsType::LocationsPanel);
        panel->ScrollToItem("paris");
        panel->ShowModal(ShowMode::Delayed);
    });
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
    // Looked up once and kept. The result may be null, in which case ShouldBeShown hides the
    // entry.
    _facebook = context.Resolve<IAccountManager>().TryGetPlatformManager(AccountType::Facebook);
}

// Asked by the controller on each show. A login or a lost connection while the menu is open
// therefore changes nothing until the next show.
bool LoginToFacebookMenuItem::ShouldBeShown() {
    return _context->Resolve<INetworkStatusObserver>().IsNetworkReachable() && _facebook && !_facebook->IsLoggedIn();
}

void LoginToFacebookMenuItem::OnClickAction() {
    HudMenuItemBase::OnClickAction();
    // Logged before the login call, so the tap is recorded however the login ends.
    LogTap(MenuItems::Facebook);
    _context->Resolve<IAccountManager>().LoginPlatformAndRestart(AccountType::Facebook);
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
    // Pairs the address of each widget field with its notifier type, so one loop can skip the
    // optional widgets that are unassigned. A new notifier widget needs a row here as well as its
    // entries in Describe.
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
        // The list may hold empty slots, which the loops in OnShow and OnDestroy skip as well.
        if (!item) continue;
        item->Init(context);
        item->SetupCloseCallback(Bind(this, [this] { OnCloseButtonClick(); }));
    }
}

void HudMenuController::OnShow() {
    for (const auto& item : _menuItems) {
        if (!item) continue;
        item->Refresh();
        // Set in both directions, so an entry hidden on one show can return on the next. Refresh
        // has already run by then, also for entries that end up hidden.
        item->SetActive(item->ShouldBeShown());
    }
}

void HudMenuController::OnDestroy() {
    for (const auto& item : _menuItems)
        if (item) item->DeInit();
}

}  // namespace QFN
