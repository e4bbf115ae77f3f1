// The art selfie's lessons: two bubbles that lead to a trading card's level, and a dialog that opens the selfie.
#include "core/audio/AudioProxy.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/ModalsType.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/map/location/LocationCamera.h"
#include "world/map/screen/MapScreenController.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/poi/selfie/ArtSelfieModal.h"

namespace QFN {
namespace {

constexpr double WaitSeconds = 2;

void SetFlags(Substep& substep, bool popups, bool mapScroll, bool hud = false) {
    substep.isBlockingNonImmediatePopups = popups;
    substep.isBlockingMapScroll = mapScroll;
    substep.isForceShowingHUD = hud;
}

}  // namespace

void SelfieIntro::Describe(TypeBuilder<SelfieIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_selfieIntro1Screen, _selfieIntro1Animator, _selfieIntro2Screen, _selfieIntro2Animator);
    type.NeedsSounds({CaptainSound});
}

void SelfieIntro::Setup() {
    BaseStep::Setup();
    SetFlags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, true);
    SetFlags(AddSubstep([this] { return Waiter(); }), true, true);
    SetFlags(AddBubble(_selfieIntro1Screen, _selfieIntro1Animator, CaptainSound), true, true);
    SetFlags(AddSubstep(Bubble(_selfieIntro2Screen, _selfieIntro2Animator, CaptainSound, [this] { ShowSelfie(); })
                            .OverrideOutroDelay(2)
                            .PostponeDisablingFor(1.5f)
                            .GetCoroutine()),
             true, true);
    SetFlags(AddSubstep([this] { return Waiter2(); }), true, true, true);
    SetFlags(AddSubstep(), false, true);
}

Routine SelfieIntro::Waiter() { co_await Seconds(WaitSeconds); }
Routine SelfieIntro::Waiter2() { co_await Seconds(WaitSeconds); }

void SelfieIntro::ShowSelfie() {
    // Only the map can glide to a level; elsewhere the bubble just closes.
    auto* map = dynamic_cast<MapScreenController*>(ScreensManager->GetCurrentController());
    if (!map || !map->MapView()) return;
    // The map refuses a glide while a lesson holds its pop-ups back, and this lesson holds them until its last
    // substep: so the lesson moves the camera itself, as the blueprint's lesson does, and the start pop-up waits in the
    // queue until the hold ends. It goes first then: the pop-ups that queued behind the lesson would otherwise come
    // before the level that the bubble promised.
    MapScreenViewPresenter* view = map->MapView();
    MoveToLevelSettings settings("paris_tc103");
    settings.LockByHighestAvailalbeToPlayLevel();
    settings.OnCompleteCallbackWithLevelUid = Bind(map, [this, map, view](const std::string& levelUid) {
        ModalsManager->PrioritizeNextModalWithTag(ModalsTags::Level);
        map->TryToOpenStartLevelModal(levelUid, false, ModalsTags::Level);
        view->ShowHud(true);
    });
    view->ShowHud(false);
    view->GetLocationController().MoveToLevel(settings);
}

void SelfieModalIntro::Describe(TypeBuilder<SelfieModalIntro>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_dialogHolder, _sb1, _sb2);
}

void SelfieModalIntro::Setup() {
    BaseStep::Setup();
    SetFlags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, true);
    SetFlags(AddSubstep([this] { return DialogCoroutine(); }), true, true);
    for (const Ref<Node>& node : {_dialogHolder, _sb1, _sb2})
        if (node) node->SetActive(false);
}

Routine SelfieModalIntro::DialogCoroutine() {
    if (_dialogHolder) _dialogHolder->SetActive(true);
    co_await TapThroughBubbles({_sb1, _sb2});
    if (_dialogHolder) _dialogHolder->SetActive(false);
    ShowSelfie();
}

void SelfieModalIntro::ShowSelfie() {
    ModalsManager->PrioritizeNextModalWithTag("Tutorial");
    const auto selfie = ModalsBuilder->CreateModalView<ArtSelfieModalController>(ModalsType::ArtSelfie);
    if (!selfie) return;
    selfie->ShowSource = "nux";
    selfie->ShowModal(ShowMode::Delayed, "Tutorial");
}

}  // namespace QFN
