/*
 * Runs two modals: one that points the player to the current wonder of their location, and one
 * that asks to accept or decline. The controllers decide what to show and push it into their
 * views, which only fill widgets or turn clicks into signals. The next destination modal is filled
 * anew at each show, and its close callback runs at most once, on hide or on discard.
 */
#include "world/narrative/QuestModals.h"

#include "assets/loadable/AsyncLoadable.h"

#include "world/poi/POIManager.h"

#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "log/BDebug.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

void NextDestinationViewPresenter::Describe(TypeBuilder<NextDestinationViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_goButton, _buildingThumbnail, _buildingPlaceholder, _buildingName, _buildingLevels, _buttonTitle,
                OnGoButton);
    // The placeholder may be absent from a layout, hence the null check in SetupNextPlaceable; the
    // other members are used without one.
    type.Optional({"_buildingPlaceholder"});
    type.NeedsSounds({"NewLevelsUnlockedPopupAppearing"});
}

void NextDestinationViewPresenter::SetupAsPlayLevel(bool playLevel) {
    _buttonTitle->SetTextId(playLevel ? PLAY_LEVEL : WG_CONFIRMATION_GO_BUTTON);
}

void NextDestinationViewPresenter::OnContextInitialized(IContext& context) { context.Inject(_poiManager); }

void NextDestinationViewPresenter::SetupNextPlaceable(const std::string& placeablePoiEntityUid) {
    const auto showPicture = [this](bool shown) {
        _buildingThumbnail->SetActive(shown);
        _buildingName->SetActive(shown);
        if (_buildingPlaceholder) _buildingPlaceholder->SetActive(!shown);
    };
    // Begins from the empty state, so both early returns below leave the picture and name off and
    // the placeholder, if there is one, on.
    showPicture(false);
    if (placeablePoiEntityUid.empty()) return;
    // A missing manager is treated like an unknown uid: it is logged and the empty state stays.
    const auto entity = _poiManager ? _poiManager->GetEntity(placeablePoiEntityUid) : nullptr;
    if (!entity) {
        BDebug::LogError(LogCat::Poi, "Missing poi entity: {}", placeablePoiEntityUid);
        return;
    }
    showPicture(true);
    _buildingThumbnail->Require<AsyncLoadableImage>().Show(entity->IconName());
    _buildingName->SetText(entity->Name());
}

void NextDestinationViewPresenter::SetupLevel(std::string_view level) {
    // Only the prefix is translated; the level is appended as given. With a prefix of "Level" and
    // a level of "12" the label reads "Level 12".
    _buildingLevels->SetText(fmt::format("{} {}", Localization->getLocalizedText(LEVEL_PREFIX), level));
}

void NextDestinationModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager, _mapPlaceableManager);
    // Fetched once here; OnShow looks up level names in it at each show.
    _levelConfig = context.Resolve<IConfig>().Get<FBConfig::LevelConfig>();
}

void NextDestinationModalController::OnShow() {
    // Set ahead of the early returns, so the button has the right title even when no wonder is
    // left.
    View->SetupAsPlayLevel(_playLevel);
    const std::string city = _playerManager->CurrentLocationUid();
    // Without a wonder left, nothing of one shown earlier stays.
    if (!_mapPlaceableManager->IsAnyIncompletedPlaceablesOnLocation(city)) return View->SetupNextPlaceable({});
    const MapPlaceablePtr wonder = _mapPlaceableManager->GetCurrentPlaceableOnLocation(city);
    // The check above said something is incomplete, so having no current wonder means the two
    // answers disagree; the modal closes instead of showing half-filled.
    if (!wonder) {
        BDebug::LogError(LogCat::General, "Invoked next destination modal, but there is no wonder on location");
        return HideModal();
    }
    _placeablePoiEntityUid = wonder->POIEntityUid();
    View->SetupNextPlaceable(_placeablePoiEntityUid);
    View->SetupLevel(_levelConfig.Find(wonder->FocusLevelUid()).Name());
    // Heard only when a wonder is shown. The view lists this same name in NeedsSounds, so the two
    // must change together.
    AudioProxy::PlaySound("NewLevelsUnlockedPopupAppearing");
}

void NextDestinationModalController::OnHide() {
    // The play-level choice lasts for one showing; the next one falls back to the "go" title
    // unless it is set again.
    _playLevel = false;
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

void NotificationViewPresenter::Describe(TypeBuilder<NotificationViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_acceptButton, _declineButton);
}

void NotificationViewPresenter::OnShow() {
    // OnShow runs at every showing, so old listeners go first; otherwise, after a second show, one
    // click would raise Accepted twice. This drops every listener on the button, including those
    // added elsewhere.
    _acceptButton->onClick.Clear();
    _acceptButton->onClick.Add(this, [this] { Accepted(); });
    _declineButton->onClick.Clear();
    _declineButton->onClick.Add(this, [this] { Declined(); });
}

void NotificationController::OnShow() {
    // A fresh owner for this showing's listeners; assigning it lets go of the one from the
    // previous showing.
    _answers = std::make_shared<Object>();
    View->Accepted.Add(_answers, [this] { HideModal(); });
    View->Declined.Add(_answers, [this] { HideModal(); });
}

void NextDestinationModalController::OnDiscard() {
    // A discarded modal still tells its caller that it is closed, before the base class does its
    // part. The exchange leaves the member empty, so an OnHide that comes later finds nothing to
    // call.
    if (const auto callback = std::exchange(_closeCallback, nullptr)) callback();
    BaseModalsController::OnDiscard();
}

}  // namespace QFN
