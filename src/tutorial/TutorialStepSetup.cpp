/*
 * Provides what the lessons' setups share: links to the game's services, the tests that their
 * conditions are built from, and the making and release of the step's node. Init must run first,
 * because the tests go through the linked services and through the last screen that its listener
 * recorded.
 */
#include "tutorial/TutorialStepSetup.h"

#include "account/level/ILocation.h"
#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "core/context/IContext.h"
#include "core/screens/IScreensManager.h"
#include "economy/lives/LivesManager.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "social/teams/ISocialManager.h"
#include "tutorial/TutorialStep.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/poi/POIManager.h"

namespace QFN {

void BaseTutorialStepSetup::Describe(TypeBuilder<BaseTutorialStepSetup>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Name, Order, Enabled, StepPrefab, _specialRoot, _alreadyInstantiatedStep);
    type.Optional({"StepPrefab", "_specialRoot", "_alreadyInstantiatedStep"});
}

BaseTutorialStepSetup::~BaseTutorialStepSetup() = default;

void BaseTutorialStepSetup::Init(IContext& context) {
    PlayerManager = context.Link<IPlayerManager>();
    ScreensManager = context.Link<IScreensManager>();
    LocationManager = context.Link<ILocationManager>();
    PoiManager = context.Link<POIManager>();
    SocialManager = context.Link<ISocialManager>();
    ModalsManager = context.Link<IModalsManager>();
    LivesManager = context.Link<::QFN::LivesManager>();
    // Removing first lets Init run again without leaving two listeners. LastScreenType is filled
    // only by later changes, so IsOnMap stays false until the next one arrives.
    ScreensManager->OnScreenChanged.RemoveAll(this);
    ScreensManager->OnScreenChanged.Add(
        this, [this](ScreenType screen, IScreensController*, ViewPresenter*) { LastScreenType = screen; });
}

bool BaseTutorialStepSetup::CanPlayLevel() const { return LivesManager->CanPlayLevel(); }

void BaseTutorialStepSetup::OnDestroy() {
    // ScreensManager is empty if the component is destroyed before Init ran.
    if (ScreensManager) ScreensManager->OnScreenChanged.RemoveAll(this);
}

// A step placed on the template wins over the prefab. Otherwise each call makes another node and
// _stepGO follows only the newest, so release one before asking for the next.
BaseStep* BaseTutorialStepSetup::GetStep() {
    if (_alreadyInstantiatedStep) return _alreadyInstantiatedStep.Get();
    Node& step = StepPrefab->Instantiate(_specialRoot ? _specialRoot.Get() : &GetNode());
    _stepGO = &step;
    return &step.Require<BaseStep>();
}

void BaseTutorialStepSetup::ReleaseStepGO() {
    if (_alreadyInstantiatedStep) {
        _alreadyInstantiatedStep->GetNode().Destroy();
    } else if (_stepGO) {
        _stepGO->Destroy();
    }
}

bool BaseTutorialStepSetup::IsHeldByAPopup() const {
    return WaitsForAClearMap() && IsOnMap() && ModalsManager->IsShowingOrOpeningAModal();
}

bool BaseTutorialStepSetup::IsTransitionFree() const { return !ScreensManager->IsTransitionInProgress(); }

bool BaseTutorialStepSetup::IsInCity(std::string_view cityUid) const {
    return PlayerManager->CurrentLocationUid() == cityUid;
}

// A city that is not found gives -1 as well, which IsWon takes as not won: -1 and 0 are false
// there, 1 is true.
int BaseTutorialStepSetup::StageIn(std::string_view cityUid, std::string_view levelUid) const {
    const auto city = LocationManager->GetLocationByUid(cityUid);
    return city ? city->GetLevelStage(levelUid) : -1;
}

// Empty when there is no current level; otherwise a copy, which stays valid when the player moves
// on.
std::string BaseTutorialStepSetup::CurrentLevelUid() const {
    const auto& level = PlayerManager->CurrentLevel();
    return level ? std::string(level->LevelUid()) : std::string();
}

}  // namespace QFN
