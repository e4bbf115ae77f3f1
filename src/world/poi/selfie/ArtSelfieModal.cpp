/*
 * Runs the art selfie from the start panel through the camera to a strip of matching cards.
 * TakePicture stores the photo as texture, sprite and base64 text; SendRecoginzeRequest then asks
 * for one category at a time, and each answer adds its cards and start index before the next
 * request goes out, until FinishPass shows the results or goes back to the start. The held photo
 * is the shared state by which SwitchFromCameraPanel picks a panel, so it has to be set or dropped
 * before that call. The start indexes tie the category buttons to the snap scroll.
 */
#include "world/poi/selfie/ArtSelfieModal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "base/StackTrace.h"
#include "config/IConfig.h"
#include "config_records/TravelRecords.h"
#include "core/Util.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/localization/ILocalizationManager.h"
#include "core/ui/UiExtensions.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "world/poi/selfie/ArtSelfieCameraController.h"
#include "world/poi/selfie/ArtSelfieCards.h"
#include "world/poi/selfie/ArtSelfieRequestsHandler.h"
#include "world/poi/selfie/ArtSelfieShare.h"

namespace QFN {

// The category buttons

void ArtSelfieCountryListItem::Describe(TypeBuilder<ArtSelfieCountryListItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_categoryButton, _flag, _title, _countText, _selectionState, OnCategoryButton);
}

void ArtSelfieCountryListItem::InitWithContextInternal(IContext& context) { context.Inject(_localization); }

void ArtSelfieCountryListItem::Init(const ArtSelfieCategoryBase& categoryData, std::function<void()> onClick,
                                    const std::string& count) {
    LazyInit();
    _flag->sprite = categoryData.flag;
    // Without a localization manager the key itself stands in as the title.
    _title->SetText(_localization ? _localization->getLocalizedText(categoryData.titleLocKey)
                                  : categoryData.titleLocKey);
    _countText->SetText(count);
    _onClick = std::move(onClick);
}

void ArtSelfieCountryListItem::SetCountText(const std::string& count) { _countText->SetText(count); }

void ArtSelfieCountryListItem::SetSelection(bool selected) { _selectionState->SetActive(selected); }

void ArtSelfieCountryListItem::OnCategoryButton() {
    if (_onClick) _onClick();
}

// The edge aligner

void TransformAlignPivot::Describe(TypeBuilder<TransformAlignPivot>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rectTransform, _targetPivot, _alignSide);
    type.Optional({"_rectTransform"});
}

// Shifts one offset by the distance from that edge to the target and leaves the opposite edge
// alone. With Top, a local y of -50, a height of 100 and the pivot at local y 80, the top edge
// lies at 50, so max.y grows by 30. An edge already on the pivot gets a shift of 0, which makes
// repeated calls harmless.
void TransformAlignPivot::DoAlign() {
    if (!_targetPivot || _alignSide == AlignSideType::None) return;
    Node& rect = _rectTransform ? *_rectTransform : GetNode();
    const Rect local = rect.LocalRect();
    // The target's place is brought into the rectangle's own space, where it can be compared with
    // the edges of its local rect.
    const Vec2 pivot = Vec2(rect.ToLocal(_targetPivot->WorldPosition()));
    Vec2 min = rect.OffsetMin(), max = rect.OffsetMax();
    switch (_alignSide) {
        case AlignSideType::Top: max.y += pivot.y - (local.y + local.height); break;
        case AlignSideType::Bottom: min.y += pivot.y - local.y; break;
        case AlignSideType::Left: min.x += pivot.x - local.x; break;
        case AlignSideType::Right: max.x += pivot.x - (local.x + local.width); break;
        default: return;
    }
    rect.SetOffsets(min, max);
}

// The view

struct ArtSelfieViewPresenter::Pass {
    // Position in imagesCategoriesToShow of the category now being asked for; it moves on after
    // that category's cards are laid out.
    int cursor = 0;
    // Cards laid out so far over the answered categories, which is also the list index of the next
    // category's first card.
    int loaded = 0;
    // Number of categories to ask for, fixed when the pass starts.
    int total = 0;
};

void ArtSelfieViewPresenter::Describe(TypeBuilder<ArtSelfieViewPresenter>& type) {
    type.Extends<ModalsViewPresenter>();
    QFN_MEMBERS(_startPanel, _cameraPanel, _resultsPanel, _resultsPanelLoadingState, _resultsPanelReadyState,
                _startCameraButtons, _takePictureButton, _backFromCameraModeButton, _activateNextDeviceCameraButton,
                _settingsAsset, _requestsHandler, _deviceCameraController, _categoriesButtons, _personsListContentRoot,
                _personsListItemTemplate, _horizontalListSpacing, _snapScroll, _headerRenderer);
}

ArtSelfieViewPresenter::ArtSelfieViewPresenter() = default;
ArtSelfieViewPresenter::~ArtSelfieViewPresenter() = default;

void ArtSelfieViewPresenter::OnWake() {
    ModalsViewPresenter::OnWake();
    for (const Ref<Button>& button : _startCameraButtons)
        ReplaceOnClick(button, this, &ArtSelfieViewPresenter::SwitchToCameraPanel);
    // The card width comes from the template, which is then hidden because it serves just as the
    // pattern for the result cards.
    _personListItemDefaultWidth = _personsListItemTemplate->GetNode().Size().x;
    _personsListItemTemplate->SetActive(false);
    _settings = _settingsAsset ? _settingsAsset->configData : ArtSelfieSettings{};
    ReplaceOnClick(_takePictureButton, this, &ArtSelfieViewPresenter::TakePicture);
    ReplaceOnClick(_backFromCameraModeButton, this, &ArtSelfieViewPresenter::SwitchFromCameraPanel);
    ReplaceOnClick(_activateNextDeviceCameraButton, this, &ArtSelfieViewPresenter::SwitchNextActiveCamera);
    // Hidden until a second camera is known, which either the controller's event or the count
    // taken in SwitchToCameraPanel can reveal.
    _activateNextDeviceCameraButton->SetActive(false);
    _deviceCameraController->onCameraDevicesCountIncreasedOverSingleCameraEvent.Add(
        this, &ArtSelfieViewPresenter::ActivateSwitchCameraButton);
    _deviceCameraController->OnPermissionDeniedEvent.Add(this, &ArtSelfieViewPresenter::OnDeviceCameraPermissionDenied);
    const size_t categories = _settings.imagesCategoriesToShow.size();
    // Buttons and categories are paired by position, and the pairing stops at the end of the
    // shorter list. The counts start blank and are filled in as the answers arrive.
    for (size_t j = 0; j < _categoriesButtons.size() && j < categories; ++j) {
        const int index = static_cast<int>(j);
        _categoriesButtons[j]->Init(GetCategoryData(_settings.imagesCategoriesToShow[j].category),
                                    Bind(this, [this, index] { ScrollToCategory(index); }), "");
    }
    // One slot for each button; ShowCategoryResults overwrites a slot when its category is
    // answered.
    _categoriesStartIndexes.assign(_categoriesButtons.size(), 0);
    _snapScroll->onCurrentIndexChangedEvent.Add(this, &ArtSelfieViewPresenter::OnSnapListItemIndexChanged);
}

void ArtSelfieViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_genericModalFactory);
    _networkStatus = context.TryResolve<INetworkStatusObserver>();
    FollowConfig(context.Resolve<IConfig>(), this, &ArtSelfieViewPresenter::SetArtSelfieConfig);
}

void ArtSelfieViewPresenter::OnDestroy() {
    // The event is a static member of IConfig and so outlives this view; a handler left on it
    // would be called on a destroyed object.
    IConfig::OnConfigUpdated.Remove(this, &ArtSelfieViewPresenter::SetArtSelfieConfig);
    ModalsViewPresenter::OnDestroy();
}

void ArtSelfieViewPresenter::SetArtSelfieConfig(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // An update that touches neither table is ignored; a change in either one makes both be read
    // again.
    if (!updatedConfigs.Overlaps<PBConfig::ArtSelfieConfig, FBConfig::ArtSelfieSubjectConfig>()) return;
    const auto selfies = config.Get<PBConfig::ArtSelfieConfig>();
    // An empty table leaves the config read earlier in place.
    if (selfies.size() > 0) _selfieConfig = (*selfies.begin()).second;
    _subjectConfigs = config.Get<FBConfig::ArtSelfieSubjectConfig>();
}

void ArtSelfieViewPresenter::OnShow() {
    // The photo has to go first: SwitchFromCameraPanel would otherwise open on the results of an
    // earlier photo instead of the start panel.
    DropPhoto();
    SwitchFromCameraPanel();
}

void ArtSelfieViewPresenter::OnHide() {
    Analytics::LogEvent(DauInteractionsEvent(DauInteractions::Selfie::Name, DauInteractions::Selfie::SelfieClose, ""));
    // Dropped before the unload, so that this view's own references no longer keep the photo in
    // use when unused assets are collected.
    DropPhoto();
    System<AssetLibrary>().UnloadUnused();
    _deviceCameraController->StopCamera();
}

void ArtSelfieViewPresenter::ShowOnly(Node* panel, ArtSelfiePopupTabType tab) {
    for (Node* each : {_startPanel.Get(), _cameraPanel.Get(), _resultsPanel.Get()})
        if (each) each->SetActive(each == panel);
    _currentTab = tab;
}

// The three members are forms of one photo and are cleared together, so that no sprite or encoded
// text outlives the texture it was made from.
void ArtSelfieViewPresenter::DropPhoto() {
    _currentImage.reset();
    _currentImageSprite.reset();
    _currentImageBase64.clear();
}

// Chooses by the photo rather than by the panel it came from, which lets OnShow, the back button,
// TakePicture and FinishPass share it. In each case the camera is stopped.
void ArtSelfieViewPresenter::SwitchFromCameraPanel() {
    if (_currentImage) {
        ShowOnly(_resultsPanel, ArtSelfiePopupTabType::Results);
    } else {
        ShowOnly(_startPanel, ArtSelfiePopupTabType::Start);
    }
    _deviceCameraController->StopCamera();
}

void ArtSelfieViewPresenter::SwitchToCameraPanel() {
    // A config that has not been read does not block the camera; one that is switched off makes
    // the button do nothing.
    if (_selfieConfig && !_selfieConfig->IsEnabled) return;
    // Recognition needs the network, so without it the pop-up closes before a photo is taken.
    // Where no observer is registered, the check is skipped.
    if (_networkStatus && !_networkStatus->IsNetworkReachable()) {
        if (_genericModalFactory) _genericModalFactory->ShowNoConnectionModal();
        return TriggerOnCloseClicked();
    }
    DropPhoto();
    System<AssetLibrary>().UnloadUnused();
    ShowOnly(_cameraPanel, ArtSelfiePopupTabType::Camera);
    _deviceCameraController->ActivateCamera(_settings, _deviceCameraController->CurrentCameraIndex());
    // Needed beside the event handler, which unsubscribes itself after its first call: here the
    // controller may already know of several cameras.
    if (_deviceCameraController->AvailableCamerasCount() > 1) _activateNextDeviceCameraButton->SetActive(true);
}

void ArtSelfieViewPresenter::SwitchNextActiveCamera() { _deviceCameraController->ActivateNextCamera(_settings); }

void ArtSelfieViewPresenter::ActivateSwitchCameraButton() {
    // One call is enough, since the button is not hidden again after this.
    _deviceCameraController->onCameraDevicesCountIncreasedOverSingleCameraEvent.Remove(
        this, &ArtSelfieViewPresenter::ActivateSwitchCameraButton);
    _activateNextDeviceCameraButton->SetActive(true);
}

void ArtSelfieViewPresenter::OnDeviceCameraPermissionDenied() { TriggerOnCloseClicked(); }

void ArtSelfieViewPresenter::TakePicture() {
    // Until the camera has started (the player may still be answering its permission) there is nothing to take.
    if (!_deviceCameraController->ActiveCamera()) return;
    try {
        _currentImage = _deviceCameraController->TakePicture(_settings);
        // A null photo is turned into an exception, so that it takes the same logged path as a
        // failing camera or encoder.
        if (!_currentImage) throw std::runtime_error("The camera gave no photo");
        _currentImageSprite = Sprite::FromTexture(_currentImage);
        // Encoded once here, as JPEG at quality 75, and reused for the request of each category.
        _currentImageBase64 = ToBase64(_currentImage->Pixels().EncodeJpeg(75));
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::General, "Take pic excpetion: {}", error.what());
        BDebug::LogError(LogCat::General, "{}\nStack Trace: {}", error.what(), CurrentStackTrace());
    }
    // Sent before the panel is chosen, because with no categories to show the pass finishes inside
    // this call and drops the photo, and the next line then leads to the start panel. When the
    // camera gave no photo, this returns at once and the start panel follows as well.
    SendRecoginzeRequest();
    SwitchFromCameraPanel();
}

ArtSelfieCategoryBase ArtSelfieViewPresenter::GetCategoryData(ArtSelfieImagesCategoryType category) const {
    // A location category is described by the first location in the settings, or by an empty
    // record when there are none.
    if (category == ArtSelfieImagesCategoryType::Location)
        return _settings.locations.empty() ? ArtSelfieCategoryBase{}
                                           : ArtSelfieCategoryBase(_settings.locations.front());
    return _settings.GetPresetForCategory(category);
}

// Looks in three places: a location takes the gallery of the first location in the settings,
// another category takes the entry that the config maps to its name, and failing that the gallery
// of its preset. The config can thus redirect a category without a change to the settings asset.
std::string ArtSelfieViewPresenter::GetCategoryGalleryUid(ArtSelfieImagesCategoryType category) const {
    if (category == ArtSelfieImagesCategoryType::Location)
        return _settings.locations.empty() ? std::string() : _settings.locations.front().galleryId;
    if (_selfieConfig) {
        const auto found = _selfieConfig->CategoriesToGalleriesMap.find(ToString(category));
        if (found != _selfieConfig->CategoriesToGalleriesMap.end()) return found->second;
    }
    return _settings.GetPresetForCategory(category).galleryId;
}

std::shared_ptr<ImageMetaData> ArtSelfieViewPresenter::CreateImageMetaData(const ArtSelfie::Candidate& candidate,
                                                                           ArtSelfieImagesCategoryType category) {
    const FBConfig::ArtSelfieSubjectConfig subject = _subjectConfigs.Find(candidate.face_id);
    if (!subject) {
        // A face without a subject config cannot be shown as a person; the caller leaves it out of
        // the category's count.
        BDebug::LogWarning(LogCat::General, "No person is known by the face {}", candidate.face_id);
        return nullptr;
    }
    auto record = std::make_shared<ImageMetaData>(candidate, subject);
    // A face met before reuses its cached record, so its sprite is not requested a second time. A
    // new record is cached before its load begins.
    if (const auto cached = _metaDataCache.find(record->uniqueId); cached != _metaDataCache.end()) {
        record = cached->second;
    } else {
        _metaDataCache[record->uniqueId] = record;
        if (_requestsHandler) _requestsHandler->LoadSpriteForTarget(record);
    }
    // Written on both paths, since a cached record may have been made for another category.
    record->category = category;
    return record;
}

void ArtSelfieViewPresenter::SendRecoginzeRequest() {
    if (!_currentImage || _currentImageBase64.empty()) return;
    // Shared, because the answers arrive through callbacks that may run after this method has
    // returned.
    auto pass = std::make_shared<Pass>();
    pass->total = static_cast<int>(_settings.imagesCategoriesToShow.size());
    _resultsPanelReadyState->SetActive(false);
    _resultsPanelLoadingState->SetActive(true);
    // Cards of the previous photo are removed here, so that the list size can serve as the start
    // index of the first category.
    Util::SetListItemInstancesExactCount(_resultInstances, 0, _personsListItemTemplate, _personsListContentRoot.Get());
    _snapScroll->SetItemsCount(0);
    UpdateCategoriesButtonsSelectionState(0);
    if (pass->total == 0) return FinishPass();
    RequestCategory(std::move(pass));
}

void ArtSelfieViewPresenter::RequestCategory(std::shared_ptr<Pass> pass) {
    const CategoryToShowData entry = _settings.imagesCategoriesToShow[pass->cursor];
    _requestsHandler->SendRecognizeRequest(
        _currentImageBase64, GetCategoryGalleryUid(entry.category), entry.maxItemsCount,
        Bind(this, [this, pass, category = entry.category](const ArtSelfie::RecognizeRequestResult& result) {
            // Has to run before the cursor moves, as it stores the start index and the count under
            // the current cursor. With a total of 3 the cursor goes 0, 1, 2, and on reaching 3 the
            // pass finishes.
            ShowCategoryResults(*pass, category, result);
            if (++pass->cursor < pass->total) return RequestCategory(pass);
            FinishPass();
        }));
}

void ArtSelfieViewPresenter::ShowCategoryResults(Pass& pass, ArtSelfieImagesCategoryType category,
                                                 const ArtSelfie::RecognizeRequestResult& result) {
    _tempListCahce.clear();
    // One photo is sent, so the first image alone is read. An empty answer is logged but still
    // runs through the rest, which gives the category a start index and a count of 0.
    if (result.images.empty() || !result.images.front().hasCandidates) {
        BDebug::LogError(LogCat::General, "Request result is empty. Category = {}", ToString(category));
    } else {
        for (const ArtSelfie::Candidate& candidate : result.images.front().candidates)
            if (auto record = CreateImageMetaData(candidate, category)) _tempListCahce.push_back(std::move(record));
        // Highest confidence first; equal ones keep the order of the answer.
        std::ranges::stable_sort(_tempListCahce, std::greater<>{}, &ImageMetaData::confidence);
    }
    const int k = pass.cursor;
    const int count = static_cast<int>(_tempListCahce.size());
    // Must be read before the list grows in the next step: at this point its size is the index
    // that the category's first card will get.
    if (k < std::ssize(_categoriesStartIndexes)) _categoriesStartIndexes[k] = static_cast<int>(_resultInstances.size());
    // The exact count includes the cards of earlier categories, which therefore stay in place
    // while the new ones are added behind them.
    Util::SetListItemInstancesExactCount(_resultInstances, pass.loaded + count, _personsListItemTemplate,
                                         _personsListContentRoot.Get());
    _snapScroll->SetItemsCount(static_cast<int>(_resultInstances.size()));
    pass.loaded += count;
    const float step = _personListItemDefaultWidth + _horizontalListSpacing;
    _personsListContentRoot->SetWidth(step * pass.loaded);
    const ArtSelfieCategoryBase look = GetCategoryData(category);
    for (int p = 1; p <= count; ++p) {
        // Here p counts within the category from 1 and i counts over the whole list from 0. With 3
        // cards loaded earlier and 2 new ones, loaded is now 5, so p = 1 gives i = 3. At a width
        // of 660 and a spacing of 20 the step is 680, which puts that card at x = 2040 in a
        // content 3400 wide.
        const int i = pass.loaded - count + p - 1;
        ArtSelfiePersonListItem& card = *_resultInstances[i];
        card.SetAnchoredPosition(step * i, 0);
        card.Init(_tempListCahce[p - 1], _currentImageSprite, look, _snapScroll.Get(), count, p, i,
                  Bind(this, &ArtSelfieViewPresenter::ShareClick));
    }
    if (k < std::ssize(_categoriesButtons)) _categoriesButtons[k]->SetCountText(std::to_string(count));
}

void ArtSelfieViewPresenter::FinishPass() {
    // Decided over all categories together: one card from any of them is enough to show the
    // results.
    if (_resultInstances.empty()) {
        _snapScroll->SetItemsCount(0);
        // Without this the held photo would make the next call choose the results panel, which has
        // nothing to show.
        DropPhoto();
        SwitchFromCameraPanel();
    } else {
        _snapScroll->SetItemsCount(static_cast<int>(_resultInstances.size()));
        _resultsPanelReadyState->SetActive(true);
        _resultsPanelLoadingState->SetActive(false);
    }
    Analytics::LogEvent(SelfieEngagementEvent());
    Analytics::LogEvent(
        DauInteractionsEvent(DauInteractions::Selfie::Name, DauInteractions::Selfie::SelfieRecognizeSent, ""));
}

void ArtSelfieViewPresenter::ScrollToCategory(int categoryIndex) {
    _currentCategory = categoryIndex;
    // An index outside the known categories scrolls to the very first card.
    const int target = categoryIndex >= 0 && categoryIndex < std::ssize(_categoriesStartIndexes)
                           ? _categoriesStartIndexes[categoryIndex]
                           : 0;
    _snapScroll->ScrollToIndex(target, true);
}

void ArtSelfieViewPresenter::OnSnapListItemIndexChanged(int listIndex) {
    int selected = 0;
    // Finds the last category that starts at or before the card. With starts 0, 3 and 5, card 4
    // passes the first two tests and fails the third, so button 1 is selected. If categories 1 and
    // 2 both start at 3, the first of them is empty and card 3 selects the second.
    for (int k = 0; k < std::ssize(_categoriesButtons) && k < std::ssize(_categoriesStartIndexes) &&
                    listIndex >= _categoriesStartIndexes[k];
         ++k)
        selected = k;
    UpdateCategoriesButtonsSelectionState(selected);
}

void ArtSelfieViewPresenter::UpdateCategoriesButtonsSelectionState(int selectedIndex) {
    for (int k = 0; k < std::ssize(_categoriesButtons); ++k) _categoriesButtons[k]->SetSelection(k == selectedIndex);
}

void ArtSelfieViewPresenter::ShareClick(ArtSelfiePersonListItem& item) {
    const std::shared_ptr<const Texture> portrait = item.CurrentCompareTexture();
    // A comparison needs both pictures, so a tap on a card that has no texture to give does
    // nothing.
    if (!_currentImage || !portrait) return;
    _headerRenderer->ShareClick(_currentImage, portrait, item.PersonMetaData(), 0, _settings);
}

// The controller

Player* ArtSelfieModalController::player() const { return _playerManager ? &_playerManager->Player() : nullptr; }

void ArtSelfieModalController::OnInitializeByContext(IContext& context) { context.Inject(_playerManager); }

void ArtSelfieModalController::OnHide() {
    // The visit is recorded when the pop-up closes, not when it opens, and is skipped if no player
    // manager was injected.
    if (Player* visitor = player()) visitor->MarkAsVisited(ModalsType::ArtSelfie);
}

}  // namespace QFN
