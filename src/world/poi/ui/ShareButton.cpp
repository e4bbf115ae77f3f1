/*
 * Shares a story's link and turns its button off once that story has been shared from here. Setup
 * copies the story's ids and link and composes the message; a press moves the story's uid into
 * _sharing, and the callback moves it on to _shared, logs the share and raises the event. The
 * callback may come after Setup has bound another story, so the share under way keeps its own uid
 * and entity uid. Init must run before Setup, which uses the injected services.
 */
#include "world/poi/ui/ShareButton.h"

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/analytics/Engagement.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "platform/links/FirebaseManager.h"
#include "world/poi/POIContent.h"

namespace QFN {

void ShareButton::Describe(TypeBuilder<ShareButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button);
    type.Optional({"_button"});
}

void ShareButton::Init(IContext& context) {
    context.Inject(_localization, _accountManager, _eventDispatcher, _clock);
    // May find nothing; a press then takes the branch that counts the share at once.
    _links = context.TryResolve<FirebaseManager>();
    if (!_button) _button = GetNode().Get<Button>();
    ReplaceOnClick(_button.Get(), this, &ShareButton::OnButtonPressed);
}

void ShareButton::Setup(const POIContentBase& content) {
    _contentUid = content.Uid();
    _entityUid = content.PoiEntityUid();
    _shareUrl = content.ShareUrl();
    _message =
        _accountManager->GetCurrentAccountType() != AccountType::None
            ? _localization->getLocalizedTextWithArgs("POI_SHARE_MESSAGE_FB", {_accountManager->Profile().Name()})
            : _localization->getLocalizedText("POI_SHARE_MESSAGE");
    RefreshInteractable();
}

void ShareButton::RefreshInteractable() {
    if (!_button) return;
    // A share under way blocks every story, since there is one _sharing slot. Once story A is
    // shared, Setup with B turns the button on, and Setup with A turns it off again.
    _button->SetInteractable(!_sharing && std::ranges::find(_shared, _contentUid) == _shared.end());
}

void ShareButton::OnButtonPressed() {
    if (_message.empty()) {
        BDebug::LogError(LogCat::General, "POI Share message is null or empty");
        return;
    }
    // OnButtonPressed is public, so a call that bypasses the disabled button must not overwrite
    // the share under way.
    if (_sharing) return;
    _sharing = _contentUid;
    _sharingEntityUid = _entityUid;
    _button->SetInteractable(false);
    // In the editor there is no share sheet, and the share counts at once.
    if (!AppDefinesConverter::MobileNotEditor() || !_links) {
        _shared.push_back(*std::exchange(_sharing, std::nullopt));
        return _eventDispatcher->TriggerEvent(POIShareClickEvent::Instance);
    }
    const std::string sentTime = _clock ? fmt::format("{}", static_cast<int64_t>(_clock->CurrentTimeStamp())) : "";
    _links->SharePOILink(_contentUid, _localization->getLocalizedText("POI_SHARE_TITLE"), _message, sentTime, _shareUrl,
                         Bind(this, &ShareButton::OnShared));
}

void ShareButton::OnShared(bool success) {
    const std::string shared = _sharing.value_or(_contentUid);
    // Has to be emptied before RefreshInteractable, which keeps the button off while it holds a
    // value.
    _sharing.reset();
    if (!success) {
        BDebug::LogError(LogCat::General, "ShareCallback was called as a failure!");
        RefreshInteractable();
        return;
    }
    _shared.push_back(shared);
    RefreshInteractable();
    Analytics::LogEvent(SocialEngagementEvent(Engagement::Social::Poi, Engagement::Social::Share));
    Analytics::LogEvent(
        DauInteractionsEvent(DauInteractions::Poi::Name, DauInteractions::Poi::PoiShare, _sharingEntityUid));
    _eventDispatcher->TriggerEvent(POIShareClickEvent::Instance);
}

}  // namespace QFN
