// The first wonder's blueprint: the map travels to it and the captain invites a tap on it.
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/lessons/Lessons.h"
#include "world/map/city/WonderMapPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/poi/POIManager.h"
#include "world/wonders/MapPlaceable.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

// A wonder's blueprint and the daily baskets

void BlueprintIntroSetup::Describe(TypeBuilder<BlueprintIntroSetup>& type) { type.Extends<HudIntroSetup>(); }

void BlueprintIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    _wonders = context.Link<MapPlaceableManager>();
    // Paris's first wonder is restored from the tenth level on: the Louvre waits for its plans only after its opening,
    // however far the player has gone meanwhile. The lesson waits on its own, holding back no other.
    EnterCondition = [this] { return OnMapAfter("paris10") && IsLouvreNext(); };
    ExitCondition = [this] {
        const auto louvre = PoiManager->GetEntity("paris_louvre");
        return (louvre && louvre->IsUnlocked()) || PlayerManager->Player().HasCompletedTutorialStep(Name);
    };
}

bool BlueprintIntroSetup::IsLouvreNext() const {
    const MapPlaceablePtr current = _wonders->GetCurrentPlaceableOnLocation("paris");
    return current && current->Uid() == "paris_louvre";
}

void BlueprintIntro::Describe(TypeBuilder<BlueprintIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_maskTransform1, _maskTransform2, _captainTravel1Screen, _captainTravel1Animator);
}

void BlueprintIntro::Setup() {
    BaseStep::Setup();
    // A pop-up that opened with the map, before the lesson, is closed first: the map would travel, and the ring and the
    // hand point, at a wonder behind it. The next pop-ups wait until the captain is done.
    for (auto work : std::initializer_list<std::function<Routine()>>{
             [this] { return WaitForTheLevelFXSequenceCompleted(); }, [this] { return WaitForNoModal(); },
             [this] { return SpecialFocusing(); }, [this] { return MaskSetup(); }}) {
        Substep& substep = AddSubstep(std::move(work));
        substep.isBlockingNonImmediatePopups = substep.isBlockingMapScroll = true;
    }
    Substep& bubble = AddBubble(_captainTravel1Screen, _captainTravel1Animator, CaptainSound, [this] {
        if (_placeable) _placeable->InvokePlaceableAction();
    });
    bubble.isBlockingNonImmediatePopups = bubble.isBlockingMapScroll = true;
}

void BlueprintIntro::InvokeBlueprintButtonClick() {
    AudioProxy::PlaySound("GenericButtonTap");
    try {
        Node* holder = TutorialScene::FindNode("WaitingForBlueprintHolder");
        Node* button = holder ? holder->Find("GetButton") : nullptr;
        if (auto* animator = button ? button->Get<Animator>() : nullptr) animator->SetTrigger("Pressed");
    } catch (const std::exception&) {
        // Only the button's look is at stake.
    }
}

// The camera goes to the Louvre itself, aimed at its site through the level that it stands by: on this city's map it
// stands up the road from Notre-Dame, far from the sixth level.
Routine BlueprintIntro::SpecialFocusing() {
    auto* map = TutorialScene::Find<LocationController>();
    if (!map) co_return;
    const MapPlaceablePtr louvre = Context->Resolve<MapPlaceableManager>().GetPlaceable("paris_louvre");
    MoveToLevelSettings settings(louvre && !louvre->FocusLevelUid().empty() ? louvre->FocusLevelUid() : "paris6");
    if (louvre && !louvre->FocusLevelUid().empty()) settings.FocusOnPlaceable();
    auto arrived = std::make_shared<bool>(false);
    map->MoveToLevel(settings.SetCompleteCallback([arrived] { *arrived = true; }));
    co_await Until([arrived] { return *arrived; });
}

// The ring and the hand show only once they lie on the wonder: before, they would point at whatever the map passes.
Routine BlueprintIntro::MaskSetup() {
    co_await Seconds(1);
    const auto* wonders = TutorialScene::Find<WonderMapPresenter>();
    _placeable = wonders ? wonders->GetWonderView("paris_louvre") : nullptr;
    if (!_placeable) co_return;
    for (const Ref<Node>& mask : {_maskTransform1, _maskTransform2}) {
        if (!mask) continue;
        TutorialScene::PlaceOver(*mask, _placeable->GetNode());
        mask->SetActive(true);
    }
    co_await NextFrame();
}

}  // namespace QFN
