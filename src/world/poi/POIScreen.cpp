#include "world/poi/POIScreen.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "app/locks/LockManager.h"
#include "assets/images/ImageContentCacheSystem.h"
#include "assets/loadable/AsyncLoadable.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "core/log/BDebug.h"
#include "engine/input/Input.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "platform/device/PlatformUtil.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/hud/Notifiers.h"
#include "world/globe/SafeMapOpener.h"
#include "world/poi/POILikesManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/screens/POICityScreen.h"
#include "world/poi/screens/POIFullScreenPlayer.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIScreensSystem.h"
#include "world/poi/screens/POIWanderfeedScreen.h"
#include "world/poi/ui/LikesWidget.h"
#include "world/poi/ui/ShareButton.h"

namespace QFN {

void POIFeedItem::Describe(TypeBuilder<POIFeedItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_picture, _pictureFrame, _playMark, _title, _description, _author, _likesWidget, _shareButton,
                _tapButton, OnTap);
}

void POIFeedItem::InitByContext(IContext& context) { _shareButton->Init(context); }

void POIFeedItem::OnTap() {
    if (_onPlay) _onPlay();
}

void POIFeedItem::Setup(const POIContentBase& content, std::function<void(const std::string&)> onPlayVideo) {
    const auto* visual = dynamic_cast<const POIVisualContent*>(&content);
    const auto* image = dynamic_cast<const POIImageContent*>(&content);
    const auto* video = dynamic_cast<const POIVideoContent*>(&content);
    // A video shows its poster frame, and the mark that it plays.
    const std::string picture = image ? image->ImageUrl() : video ? video->PreviewImageUrl() : std::string();
    _pictureFrame->SetActive(!picture.empty());
    if (!picture.empty()) _picture->Show(picture);
    _playMark->SetActive(video != nullptr);
    _onPlay = video && onPlayVideo ? std::function<void()>([onPlayVideo, picture] { onPlayVideo(picture); }) : nullptr;
    _tapButton->onClick.RemoveAll(this);
    _tapButton->onClick.Add(this, &POIFeedItem::OnTap);
    _title->SetText(visual ? visual->Title() : "");
    const std::string description = visual && !content.SourceContentConfig->TextUrl.empty() ? visual->Description()
                                    : image                                                 ? image->PreviewText()
                                    : video                                                 ? video->PreviewText()
                                                                                            : std::string();
    _description->SetText(description);
    _description->GetNode().SetActive(!description.empty());
    const std::string author = visual ? visual->SubTitleRaw() : "";
    _author->SetText(author);
    _author->GetNode().SetActive(!author.empty());
    // A video plays on a tap, so only pictures and texts take a double tap as a like.
    _likesWidget->Setup(content, video ? nullptr : _tapButton.Get());
    _shareButton->Setup(content);
}

void POIScreenViewPresenter::Describe(TypeBuilder<POIScreenViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_generalButtonsController, _poiUiVisualSettings, _poiScreensSystem, _poiGlobeScreen, _poiCityScreen,
                _poiWanderfeedScreen, _fullScreenPlayer, _videoControls);
}

void POIScreenViewPresenter::OnContextInitialization(ScopedContext& context) {
    context.AddServiceToRegister<POIUIVisualSettings>(_poiUiVisualSettings.Get());
    context.AddServiceToRegister<POIScreensSystem>(_poiScreensSystem.Get());
    context.AddServiceToRegister<POIGlobeScreen>(_poiGlobeScreen.Get());
    context.AddServiceToRegister<POICityScreen>(_poiCityScreen.Get());
    context.AddServiceToRegister<POIWanderfeedScreen>(_poiWanderfeedScreen.Get());
    context.AddServiceToRegister<IScrollableScreen>(static_cast<IScrollableScreen*>(_poiWanderfeedScreen.Get()));
    context.AddServiceToRegister<POIGeneralButtonsController>(_generalButtonsController.Get());
    context.AddServiceToRegister<POIFullScreenPlayer>(_fullScreenPlayer.Get());
    context.AddServiceToRegister<POIVideoControls>(_videoControls.Get());
}

void POIScreenViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_poiManager, _playerManager);
    _poiGlobeScreen->GetNode().SetActive(false);
    _poiCityScreen->GetNode().SetActive(false);
    _poiWanderfeedScreen->GetNode().SetActive(false);
}

void POIScreenViewPresenter::OnShow() {
    _poiScreensSystem->InitializeScreens();
    // Every inner screen has set itself up by the next frame.
    CallNextFrame(this, [this] { ApplyInitialParameter(); });
}

void POIScreenViewPresenter::ApplyInitialParameter() {
    const auto& parameter = _poiScreensSystem->InitialScreenParameter;
    if (!parameter) {
        OpenGlobe();
        return;
    }
    if (TryOpenEntity(parameter->PoiEntityUid, parameter->HideEntityText)) return;
    const auto city = parameter->GetLocationUid(*_poiManager);
    if (TryOpenLocation(city.value_or(""))) return;
    OpenGlobe();
}

bool POIScreenViewPresenter::TryOpenEntity(const std::string& entityUid, bool hideEntityText) {
    if (entityUid.empty()) return false;
    const auto entity = _poiManager->GetEntity(entityUid);
    if (!entity) {
        BDebug::LogError(LogCat::Poi, "TryOpenEntity: entity {} not found", entityUid);
        return false;
    }
    if (!entity->IsVisited() && entity->IsConnectedToLocation()) return false;
    _poiScreensSystem->SetEntityUid(entityUid);
    _poiScreensSystem->SwitchScreen(POIScreenType::Wanderfeed, false, hideEntityText);
    return true;
}

bool POIScreenViewPresenter::TryOpenLocation(const std::string& locationUid) {
    if (locationUid.empty()) return false;
    _poiScreensSystem->SetLocationUid(locationUid);
    _poiScreensSystem->SwitchScreen(POIScreenType::Location, false, false);
    return true;
}

void POIScreenViewPresenter::OpenGlobe() {
    _poiScreensSystem->SetLocationUid(_playerManager->CurrentLocationUid());
    _poiGlobeScreen->SetReadyToInitialShow();
    _poiScreensSystem->SwitchScreen(POIScreenType::Globe, false, false);
}

void POIScreenViewPresenter::RefreshPOILikeCount() {
    for (LikesWidget* widget : GetNode().GetAllInChildren<LikesWidget>()) widget->Refresh();
}

void POIScreenController::OnInitializeByContext(ScreenContext& context) {
    context.AddServiceToRegister<POIScreenController>(this);
    context.AddServiceToRegister<IPOIAdsCondition>(static_cast<IPOIAdsCondition*>(this));
}

void POIScreenController::OnContextInitialized() { Context->Inject(_playerManager, _poiLikesManager, _lockManager); }

void POIScreenController::RefreshLikes(const std::vector<std::string>& contentUids) {
    _poiLikesManager->GetAllLikeInfo(contentUids, Bind(this, [this](bool loaded) {
                                         if (loaded && View && IsVisible()) View->RefreshPOILikeCount();
                                     }));
}

POIScreenType POIScreenController::GetCurrentTabType() const {
    return View ? View->ScreensSystem().GetCurrentTabType() : POIScreenType::Globe;
}

bool POIScreenController::AreAdsActive() {
    if (_lockManager->IsLocked("poibanners", LockItemType::Ads)) return false;
    if (_playerManager->Player().IsPayer()) return false;
    return PlatformUtil::GetPlatform() != PlatformUtil::EDITOR_IDENTIFIER;
}

void POIScreenController::OnHide() {
    if (const auto images = Context->TryResolve<ImageContentCacheSystem>()) images->CleanRamCacheForTag("POIContent");
}

void POIScreenController::OnTransitionCompleted() { AudioProxy::PlayMusic("Main", true); }

}  // namespace QFN
