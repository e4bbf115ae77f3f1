/*
 * Shows a row of city pages, each with a list of faces and a list of monuments, and opens the feed
 * of the place that is tapped. POICityScreen::OnShow makes enough pages for the neighbouring
 * cities and runs Init on each, which sorts the places into the two lists and fills reused
 * elements from them. The current page's point machine may then block input, scroll to a place not
 * yet visited and have its element open it. The pages, elements and point machine share the screen
 * system, which holds the chosen city, the chosen place and the input block.
 */
#include "world/poi/screens/POICityScreen.h"

#include <cmath>

#include "assets/loadable/AsyncLoadable.h"
#include "base/Strings.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/audio/AudioProxy.h"
#include "core/localization/ILocalizationManager.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"
#include "log/BDebug.h"
#include "world/cities/LevelLocationManager.h"
#include "world/poi/POIManager.h"
#include "world/poi/POIScreen.h"
#include "world/poi/screens/POIGlobeScreen.h"
#include "world/poi/screens/POIResourceProvider.h"

namespace QFN {

void ShakeScaleArgs::Describe(TypeBuilder<ShakeScaleArgs>& type) {
    QFN_MEMBERS(Duration, Strength, Vibrato, Randomness, FadeOut);
}

// An element

void POIElementControllerBase::Describe(TypeBuilder<POIElementControllerBase>& type) {
    type.Extends<Component>();
    type.NeedsSounds({"GenericBurst"});
    type.NeedsTriggers("_revealAnimator", {"Play"});
}

// Faces and monuments bind the same inherited fields under different names, so the base class can
// drive both kinds of template.
void POIFaceController::Describe(TypeBuilder<POIFaceController>& type) {
    type.Extends<POIElementControllerBase>();
    type.Field("_faceImage", &POIFaceController::_image);
    type.Field("_faceLockedImage", &POIFaceController::_lockedImage);
    type.Field("_faceName", &POIFaceController::_name);
    type.Field("_debugUid", &POIFaceController::_debugUid);
    type.Field("_faceButton", &POIFaceController::_button);
    type.Field("_unlockButton", &POIFaceController::_unlockButton);
    type.Field("_shakeScaleArgs", &POIFaceController::_shakeScaleArgs);
    type.Field("_revealAnimator", &POIFaceController::_revealAnimator);
    type.Optional({"_debugUid"});
}

void POIMonumentController::Describe(TypeBuilder<POIMonumentController>& type) {
    type.Extends<POIElementControllerBase>();
    type.Field("_monumentImage", &POIMonumentController::_image);
    type.Field("_monumentLockedImage", &POIMonumentController::_lockedImage);
    type.Field("_monumentName", &POIMonumentController::_name);
    type.Field("_debugUid", &POIMonumentController::_debugUid);
    type.Field("_monumentButton", &POIMonumentController::_button);
    type.Field("_unlockButton", &POIMonumentController::_unlockButton);
    type.Field("_shakeScaleArgs", &POIMonumentController::_shakeScaleArgs);
    type.Field("_revealAnimator", &POIMonumentController::_revealAnimator);
    QFN_MEMBERS(_monumentLockedEffectImages, _monumentContainer);
    type.Optional({"_debugUid", "_monumentLockedEffectImages", "_monumentContainer"});
}

Node& POIFaceController::ShakeTarget() { return _image->GetNode(); }

// The place and the ready flag are stored before LoadIcon and RefreshView, which read them. A null
// place throws before anything has changed. Elements are reused, so this also runs on one that
// showed another place.
void POIElementControllerBase::Initialize(IContext& context, POIEntityPtr entity, bool isLocationReadyToPlay,
                                          std::function<void(const POIEntityPtr&)> onClickCallback) {
    if (!entity) throw std::invalid_argument("Trying to initialize monument controller with null entity");
    context.Inject(_screenSystem, _levelLocations);
    _entity = std::move(entity);
    _clickCallback = std::move(onClickCallback);
    _isLocationReadyToPlay = isLocationReadyToPlay;
    if (_debugUid) _debugUid->SetActive(ShowsDebugUid());
    LoadIcon(context);
    RefreshView();
}

void POIElementControllerBase::LoadIcon(IContext& context) {
    const auto provider = context.TryResolve<POIResourceProvider>();
    if (!provider) {
        _image->Show(_entity->IconName());
        _lockedImage->Show(_entity->IconName());
        return;
    }
    // With a provider, both pictures stay disabled until the sprite arrives, so a reused element
    // doesn't show its former place meanwhile. This switches the image components, while
    // RefreshView switches their nodes, so neither undoes the other.
    for (AsyncLoadableImage* image : {_image.Get(), _lockedImage.Get()}) image->Image().SetEnabled(false);
    provider->CacheAndLoadAsync<Sprite>(this, _entity->IconName())
        .Then(this, [this](std::shared_ptr<const Sprite> sprite) {
            for (AsyncLoadableImage* image : {_image.Get(), _lockedImage.Get()}) {
                image->Show(sprite);
                image->Image().SetEnabled(true);
            }
        });
}

// Puts the element into one of three states: shut, visited, or open but not yet visited. Old click
// handlers go first, because this runs again after an unlock and the button would otherwise keep
// its unlock handler beside the new one. A shut element returns early with no handler at all.
void POIElementControllerBase::RefreshView() {
    const bool visited = _entity->IsVisited();
    const bool locked = _entity->LockState() == POIEntityLockState::Locked;
    RemoveOnClickListeners(_button.Get());
    RemoveOnClickListeners(_unlockButton.Get());
    _unlockButton->GetNode().SetActive(false);
    if (!_isLocationReadyToPlay || locked) {
        // An unready city outranks the place's own lock: if both hold, the text is about finishing
        // the previous city.
        _name->SetText(_isLocationReadyToPlay ? _entity->GetLockReasonText()
                                              : _levelLocations->GetFinishPrevLocationText(_entity->LocationUid()));
        _image->GetNode().SetActive(false);
        _lockedImage->GetNode().SetActive(!visited);
        return;
    }
    _image->GetNode().SetActive(true);
    if (visited) {
        _name->SetText(OpenName());
        _lockedImage->GetNode().SetActive(false);
        _button->onClick.Add(this, &POIElementControllerBase::OnClicked);
    } else {
        _name->SetText("");
        _lockedImage->GetNode().SetActive(true);
        _unlockButton->GetNode().SetActive(true);
        // The whole element and its small unlock button do the same thing in this state.
        _button->onClick.Add(this, &POIElementControllerBase::OnUnlockClicked);
        _unlockButton->onClick.Add(this, &POIElementControllerBase::OnUnlockClicked);
    }
}

// Opens the place in the data at once and lets the view catch up: the shake plays over the old
// look, and RefreshView at its end finds the place visited and shows the open picture and name.
// BeforeUnlock comes first, while the element still looks shut.
void POIElementControllerBase::OnUnlockClicked() {
    BeforeUnlock();
    _entity->Unlock();
    _entity->Visit();
    const ShakeSettings shake{.strength = Vec3(_shakeScaleArgs.Strength),
                              .vibrato = _shakeScaleArgs.Vibrato,
                              .randomness = _shakeScaleArgs.Randomness,
                              .fadeOut = _shakeScaleArgs.FadeOut};
    Tweens::ShakeScale(ShakeTarget(), _shakeScaleArgs.Duration, shake)
        .OnComplete(this, &POIElementControllerBase::RefreshView);
    if (_revealAnimator) _revealAnimator->SetTrigger("Play");
    AudioProxy::PlaySound("GenericBurst");
    // Input stays blocked while the opening plays, so a second tap can't start it again. When the
    // time is up the block is lifted and the place opens as if it had been tapped.
    _screenSystem->SetInputBlock(true);
    Rx::Invoke(this, OpeningSeconds(), [this] {
        _screenSystem->SetInputBlock(false);
        OnClicked();
    });
}

// The callback comes first; on a city page it switches to the feed. After an unlock this calls
// Visit a second time for the same place.
void POIElementControllerBase::OnClicked() {
    if (_clickCallback) _clickCallback(_entity);
    Analytics::LogEvent(WanderfeedEngagementEvent(_entity->Uid()));
    _entity->Visit();
}

// Returns the animator to its starting pose, so a reveal cut short or finished doesn't linger when
// the element shows again.
void POIElementControllerBase::OnDisable() {
    if (_revealAnimator) _revealAnimator->Rebind();
}

// Switches on the effect layers over the locked monument and gives them its picture. If that
// hasn't loaded yet, each layer loads it by icon name. The list is optional, and with none this
// does nothing.
void POIMonumentController::BeforeUnlock() {
    for (AsyncLoadableImage* image : _monumentLockedEffectImages) {
        image->GetNode().SetActive(true);
        // The monument's own picture, as it was loaded.
        if (const auto& sprite = _image->Image().sprite.Shared()) {
            image->Show(sprite);
        } else {
            image->Show(_entity->IconName());
        }
    }
}

// Pointing

void POIEntityPointMachine::Describe(TypeBuilder<POIEntityPointMachine>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_timeBeforeStartPointing, _scrollTimeForSingleMonumentRow, _scrollTimeForSingleFace, _scrollEase,
                _timeToAutoUnlock, _monumentScrollRect, _facesScrollRect);
}

// Both lists must be in the order in which the page filled its scroll contents, since a place's
// index here is also used as its child index there.
void POIEntityPointMachine::Init(IContext& context, std::vector<POIEntityPtr> monumentEntities,
                                 std::vector<POIEntityPtr> faceEntities) {
    context.Inject(_poiManager, _screenSystem);
    _monumentEntities = std::move(monumentEntities);
    _faceEntities = std::move(faceEntities);
}

// Starts the guided opening of the place that the screen was entered with. An empty uid is a
// normal entry without a target and ends quietly, as does a place already visited; a missing
// parameter or unknown place is logged.
void POIEntityPointMachine::TryPoint() {
    const auto& parameter = _screenSystem->InitialScreenParameter;
    if (!parameter) return BDebug::LogError(LogCat::Poi, "Parameter is null");
    const std::string uid = parameter->PoiEntityUid;
    if (uid.empty()) return;
    const auto entity = _poiManager->GetEntity(uid);
    if (!entity) return BDebug::LogError(LogCat::Poi, "Entity {} is not found", uid);
    if (entity->IsVisited()) return;
    // From here on input is blocked through the wait, the scroll and the second wait, so each way
    // out has to lift it, through Abandon or at the end of AutoUnlockAndOpen.
    _screenSystem->SetInputBlock(true);
    Rx::Invoke(this, _timeBeforeStartPointing, [this, uid] { PointToEntity(uid); });
}

// Looks the place up again by uid, as the delay has passed since TryPoint checked it.
void POIEntityPointMachine::PointToEntity(const std::string& entityUid) {
    const auto entity = _poiManager->GetEntity(entityUid);
    if (!entity) return Abandon();
    if (entity->Type() == FBConfig::POIEntityType::People) {
        PointToPerson(entity);
    } else {
        PointToMonument(entity);
    }
}

namespace {
// Gives -1 for a place that isn't in the list, which both callers answer with Abandon.
int IndexOf(const std::vector<POIEntityPtr>& list, const POIEntityPtr& entity) {
    const auto found = std::ranges::find(list, entity);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}
}  // namespace

void POIEntityPointMachine::PointToPerson(const POIEntityPtr& entity) {
    const int index = IndexOf(_faceEntities, entity);
    // Not on this page: nothing to open.
    if (index < 0) return Abandon();
    Node& content = *_facesScrollRect->content;
    // The first three faces are opened without scrolling.
    if (index < 3) return AutoUnlockAndOpen(content, index, entity);
    // The list's ends are fractions 0 and 1, so with 11 faces index 5 gives 5 / 10 = 0.5, and the
    // scroll lasts 5 - 2 = 3 times the single-face time. The divisor can't be zero, because an
    // index of 3 or more needs at least four faces.
    const float to = static_cast<float>(index) / static_cast<float>(_faceEntities.size() - 1);
    ScrollView* scroll = _facesScrollRect.Get();
    Tweens::Value(scroll, scroll->HorizontalFraction(), to, _scrollTimeForSingleFace * static_cast<float>(index - 2),
                  [scroll](float value) { scroll->SetHorizontalFraction(value); })
        .SetEase(_scrollEase)
        .OnComplete(this, [this, index, entity] { AutoUnlockAndOpen(*_facesScrollRect->content, index, entity); });
}

void POIEntityPointMachine::PointToMonument(const POIEntityPtr& entity) {
    const int index = IndexOf(_monumentEntities, entity);
    if (index < 0) return Abandon();
    Node& content = *_monumentScrollRect->content;
    // Monuments stand two to a row: indexes 0 and 1 give row 0, and index 4 gives ceil(5 / 2) - 1
    // = 2.
    const int row = static_cast<int>(std::ceil((index + 1) / 2.0)) - 1;
    const int rows = static_cast<int>(std::ceil(static_cast<double>(_monumentEntities.size()) / 2.0));
    if (row < 1) return AutoUnlockAndOpen(content, index, entity);
    // Vertical fractions run from 1 at the top to 0 at the bottom, hence the subtraction. With 9
    // monuments there are 5 rows, so row 2 gives 1 - 2 / 4 = 0.5 and takes twice the single-row
    // time. Row 0 has already returned, so there are at least two rows and no division by zero.
    const float to = 1 - static_cast<float>(row) / static_cast<float>(rows - 1);
    ScrollView* scroll = _monumentScrollRect.Get();
    Tweens::Value(scroll, scroll->VerticalFraction(), to, _scrollTimeForSingleMonumentRow * static_cast<float>(row),
                  [scroll](float value) { scroll->SetVerticalFraction(value); })
        .SetEase(_scrollEase)
        .OnComplete(this, [this, index, entity] { AutoUnlockAndOpen(*_monumentScrollRect->content, index, entity); });
}

void POIEntityPointMachine::AutoUnlockAndOpen(Node& content, int index, const POIEntityPtr& entity) {
    // The list index doubles as the child index. An index past the children, or a child without an
    // element controller, gives null and ends in Abandon below.
    auto* element = index < static_cast<int>(content.ChildCount())
                        ? dynamic_cast<IPOIElementController*>(content.Child(index).Get<POIElementControllerBase>())
                        : nullptr;
    // A place that its lock still holds is only shown.
    if (!element || entity->IsVisited() || entity->IsLockedByLockManager()) return Abandon();
    // Input stays blocked for this wait too. The block is lifted before the last check, so it goes
    // even when there is nothing left to open.
    Rx::Invoke(this, _timeToAutoUnlock, [this, element, entity] {
        _screenSystem->SetInputBlock(false);
        // It may have been opened by hand in the meantime.
        if (!entity->IsVisited() && !entity->IsLockedByLockManager()) element->AutoUnlock();
    });
}

// Ends a guided opening that can't go on by lifting the block that TryPoint set; without it the
// screen would stay deaf to taps.
void POIEntityPointMachine::Abandon() { _screenSystem->SetInputBlock(false); }

// A page

void POICityContentController::Describe(TypeBuilder<POICityContentController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_generalButtonsController, _cityName, _cityNameBack, _cityQuote, _cityQuoteAuthor, _facesOfCity,
                _locationImage, _facesScrollRect, _monumentsScrollRect, _faceTemplate, _monumentTemplate);
    type.Optional({"_cityNameBack"});
}

// Fills the page for a city and may run many times on the same page. An unknown city leaves both
// lists empty and the texts blank, so Fill hides whatever elements an earlier city left.
void POICityContentController::Init(IContext& context, const std::string& locationUid, ScrollView&) {
    context.Inject(_poiManager, _localizationManager, _screenSystem, _globeScreen);
    if (_generalButtonsController) _generalButtonsController->Init(context);
    _locationUid = locationUid;
    _location = _poiManager->GetLocation(locationUid);
    _facesEntities.clear();
    _monumentsEntities.clear();
    if (_location) {
        for (const auto& entity : _location->AllEntities()) {
            // Isolated places are left out of both lists, so the point machine can't find them
            // either and abandons.
            if (entity->IsIsolated()) continue;
            (entity->Type() == FBConfig::POIEntityType::People ? _facesEntities : _monumentsEntities).push_back(entity);
        }
    }
    const std::string name = _location ? _location->Name() : "";
    _cityName->SetText(name);
    if (_cityNameBack) _cityNameBack->SetText(name);
    _cityQuote->SetText(_location ? _location->Citation() : "");
    _cityQuoteAuthor->SetText(_location ? _location->Author() : "");
    if (const auto sprite = _globeScreen->GetBgSpriteByUid(locationUid)) _locationImage->sprite = sprite;
    _facesOfCity->SetText(_localizationManager->getLocalizedText("POI_FACES_OF") + " <color=#EACE5BFF>" +
                          ToUpper(name) + "</color>");
    Fill(*_facesScrollRect->content, _faceTemplate, _facesEntities, context);
    Fill(*_monumentsScrollRect->content, _monumentTemplate, _monumentsEntities, context);
    // Takes a reused page back to the start of its faces and the top of its monuments, where an
    // earlier visit or a guided scroll may have moved it.
    _facesScrollRect->SetHorizontalFraction(0);
    _monumentsScrollRect->SetVerticalFraction(1);
    // Gets the very lists that Fill used, which keeps its indexes in step with the children. It
    // has to happen before the screen calls TryPoint on this page.
    PointMachine().Init(context, _monumentsEntities, _facesEntities);
}

void POICityContentController::Fill(Node& content, const Asset<Template>& element,
                                    const std::vector<POIEntityPtr>& entities, IContext& context) {
    // Elements are kept and reused. With 5 children and 3 places, children 3 and 4 are hidden;
    // with 2 children and 3 places, one more is made below.
    for (int i = static_cast<int>(entities.size()); i < content.ChildCount(); ++i) content.Child(i).SetActive(false);
    while (content.ChildCount() < static_cast<int>(entities.size())) element->Instantiate(&content);
    for (size_t i = 0; i < entities.size(); ++i) {
        Node& child = content.Child(static_cast<int>(i));
        child.SetActive(true);
        // The city is passed as ready, so on these pages a place is shut by its own lock alone.
        child.Require<POIElementControllerBase>().Initialize(
            context, entities[i], true, [this](const POIEntityPtr& entity) { OnClickAction(entity); });
    }
    content.NotifyContentChanged();
}

void POICityContentController::SetScrollersEnabled(bool enabled) {
    _facesScrollRect->SetEnabled(enabled);
    _monumentsScrollRect->SetEnabled(enabled);
}

void POICityContentController::OnClickAction(const POIEntityPtr& entity) {
    // The place is set before the switch, so the feed finds it already chosen.
    _screenSystem->SetEntityUid(entity->Uid());
    _screenSystem->SwitchScreen(POIScreenType::Wanderfeed, true, false);
}

// The tab

void POICityScreen::Describe(TypeBuilder<POICityScreen>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_horizontalScrollRectSnap, _contentTr, _locationImage, _normalScale, _lesserScale, _cityContentTemplate,
                GotoWanderfeed);
}

// Keeps a pointer to the context, because OnShow needs it later to fill the pages; the context
// must outlive that use.
void POICityScreen::InitializeByContext(IContext& context) {
    _tempUidsList.clear();
    _context = &context;
    context.Inject(_levelLocationManager, _generalButtons, _screenSystem, _screenController, _poiManager, _globeScreen);
}

// Gathered from the children at each call, hidden pages included, so there can be more pages than
// cities. Page i belongs to city i, and code that goes from one to the other must check the number
// of cities.
std::vector<POICityContentController*> POICityScreen::Pages() const {
    std::vector<POICityContentController*> pages;
    for (int i = 0; i < _contentTr->ChildCount(); ++i) {
        if (auto* page = _contentTr->Child(i).Get<POICityContentController>()) pages.push_back(page);
    }
    return pages;
}

// Counts the cities of the current row, not the page nodes, which may be more.
int POICityScreen::PageCount() const { return static_cast<int>(_locationConfigs.size()); }

// Builds the row around the current city. The order matters: the cities are fetched first, then
// pages are added until there are enough, then each is filled, and only then is one made current,
// as that may start the guided opening, which needs a filled page.
void POICityScreen::OnShow(bool) {
    _locationConfigs = _levelLocationManager->GetNeighbourLocations(_screenSystem->LocationUid());
    _tempUidsList.clear();
    for (const auto& city : _locationConfigs) {
        if (const auto location = _poiManager->GetLocation(city.Uid())) {
            for (auto& uid : location->AllUnlockedContentUids()) _tempUidsList.push_back(std::move(uid));
        }
    }
    _screenController->RefreshLikes(_tempUidsList);

    ScrollView& row = _horizontalScrollRectSnap->Scroll();
    while (Pages().size() < _locationConfigs.size()) _cityContentTemplate->Instantiate(_contentTr.Get());
    // Asked for after the loop above, so it includes the pages just made.
    const auto pages = Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        // Pages stay for later visits; those beyond today's cities only hide.
        pages[i]->GetNode().SetActive(i < _locationConfigs.size());
        if (i < _locationConfigs.size()) pages[i]->Init(*_context, std::string(_locationConfigs[i].Uid()), row);
    }

    // Stays 0, the first page, when the current city isn't in the row.
    int current = 0;
    for (size_t i = 0; i < _locationConfigs.size(); ++i) {
        if (_locationConfigs[i].Uid() == _screenSystem->LocationUid()) current = static_cast<int>(i);
    }
    _horizontalScrollRectSnap->GoToPage(current, false);
    _horizontalScrollRectSnap->Refresh();
    RefreshViewForPage(current);
    // The handler is removed before it is added, so showing twice doesn't register it twice. It is
    // added after the jump to the starting page, which isn't a swipe and needs no animation or
    // change of city.
    _horizontalScrollRectSnap->onPageChanged.RemoveAll(this);
    _horizontalScrollRectSnap->onPageChanged.Add(this, &POICityScreen::OnPageChanged);
    _generalButtons->SetBackButtonActive(false);
    _generalButtons->SetCloseButtonActive(false);
}

// Sets the state of the pages at once, without animation, for the moment the screen shows. Unlike
// OnPageChanged it also starts the guided opening, so swiping to a page doesn't trigger one.
void POICityScreen::RefreshViewForPage(int id) {
    const auto pages = Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool current = static_cast<int>(i) == id;
        pages[i]->GetNode().SetScale(current ? _normalScale : _lesserScale);
        if (current) {
            pages[i]->EnableScrollers();
            pages[i]->PointMachine().TryPoint();
        } else {
            pages[i]->DisableScrollers();
        }
    }
    SetBackground(id);
}

// Follows a swipe: the new page grows and the others shrink over a quarter of a second, and the
// lists scroll on the current page alone.
void POICityScreen::OnPageChanged(int id) {
    const auto pages = Pages();
    for (size_t i = 0; i < pages.size() && i < _locationConfigs.size(); ++i) {
        const bool current = static_cast<int>(i) == id;
        Tweens::Scale(pages[i]->GetNode(), current ? _normalScale : _lesserScale, 0.25f);
        if (current) {
            pages[i]->EnableScrollers();
        } else {
            pages[i]->DisableScrollers();
        }
    }
    SetBackground(id);
    // SetBackground checks the range by itself, but the lookup below doesn't, so an id outside the
    // row ends here and the chosen city stays.
    if (id < 0 || id >= PageCount()) return;
    // OnShow reads this city to build its row, so the screen comes back to the page last swiped
    // to. It is set before the navigation bar refreshes.
    _screenSystem->SetLocationUid(std::string(_locationConfigs[id].Uid()));
    _screenSystem->RefreshNavigationBar();
}

void POICityScreen::SetBackground(int id) {
    if (id < 0 || id >= PageCount() || !_locationImage) return;
    // A city without a picture keeps the background that is already there.
    if (const auto sprite = _globeScreen->GetBgSpriteByUid(_locationConfigs[id].Uid())) _locationImage->sprite = sprite;
}

// Leaves the close button on for whatever shows next, where OnExit turns both buttons off. The
// buttons come from InitializeByContext, hence the null check.
void POICityScreen::OnHide() {
    if (_horizontalScrollRectSnap) _horizontalScrollRectSnap->onPageChanged.RemoveAll(this);
    if (!_generalButtons) return;
    _generalButtons->SetBackButtonActive(false);
    _generalButtons->SetCloseButtonActive(true);
}

void POICityScreen::OnExit() {
    if (_horizontalScrollRectSnap) _horizontalScrollRectSnap->onPageChanged.RemoveAll(this);
    if (!_generalButtons) return;
    _generalButtons->SetBackButtonActive(false);
    _generalButtons->SetCloseButtonActive(false);
}

// Unlike a tap on an element, this leaves the chosen place as it stands.
void POICityScreen::GotoWanderfeed() { _screenSystem->SwitchScreen(POIScreenType::Wanderfeed, true, false); }

}  // namespace QFN
