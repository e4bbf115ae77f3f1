// On the map of the first city: the guided way into its second and third levels, and the captain's first words.
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "actions/MapActions.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "log/BDebug.h"
#include "tutorial/BubbleTail.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/SpeakerStand.h"
#include "tutorial/TutorialStepSetup.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/actions/NavigationActions.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/map/location/LocationController.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/map/screen/MapScreenViewPresenter.h"

namespace QFN {
namespace {

/// The markers of the city's map on screen, if one is.
const LevelMarkerManager* Markers() {
    const auto* map = TutorialScene::Find<LocationController>();
    return map ? map->GetManager<LevelMarkerManager>() : nullptr;
}

}  // namespace

void FirstLevelIntroSetup::Describe(TypeBuilder<FirstLevelIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }
void SecondLevelIntroSetup::Describe(TypeBuilder<SecondLevelIntroSetup>& type) { type.Extends<FirstLevelIntroSetup>(); }
void ThirdLevelIntroSetup::Describe(TypeBuilder<ThirdLevelIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }

void FirstLevelIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] {
        return IsTransitionFree() && IsOnMap() && IsInCity("paris") && IsWon("paris1") && CanPlayLevel();
    };
    ExitCondition = [this] { return IsWon("paris2"); };
}

void ThirdLevelIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    EnterCondition = [this] {
        return IsTransitionFree() && IsOnMap() && IsInCity("paris") && IsWon("paris2") && CanPlayLevel();
    };
    ExitCondition = [this] { return IsWon("paris3"); };
}

void FirstLevelIntro::Describe(TypeBuilder<FirstLevelIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator, _intro2Screen, _intro2Animator, _intro2HandAnchor, _levelUid);
    type.Optional({"_intro1Screen", "_intro1Animator", "_intro2Screen", "_intro2Animator", "_intro2HandAnchor"});
    type.NeedsSounds({CaptainSound, "SpeechBubbleShow", "GenericButtonTap"});
}

void FirstLevelIntro::Setup() {
    BaseStep::Setup();
    const auto flags = [](Substep& substep, bool mapScroll) {
        substep.isBlockingNonImmediatePopups = true;
        substep.isBlockingMapScroll = mapScroll;
    };
    // The praise of the first win is heard once: after a restart the lesson comes back while the second level is still
    // to be won, and then only leads into it.
    const Node* holder = GetNode().Parent();
    const auto setups = holder ? holder->GetAll<BaseTutorialStepSetup>() : std::vector<BaseTutorialStepSetup*>();
    const auto setup =
        std::ranges::find_if(setups, [this](const auto* each) { return each->StepNode() == &GetNode(); });
    if (setup == setups.end() || !PlayerManager->Player().HasCompletedTutorialStep((*setup)->Name)) {
        // Leaving the map by another way ends the lesson with its bubble.
        Substep& intro1 = AddBubble(_intro1Screen, _intro1Animator, CaptainSound);
        flags(intro1, true);
        AbortOffMap(intro1, _intro1Screen);
    }
    Substep& intro2 =
        AddSubstep([this] { return Intro2(_intro2Screen, _intro2Animator, _intro2HandAnchor, "SpeechBubbleShow"); });
    flags(intro2, true);
    AbortOffMap(intro2, _intro2Screen);
    flags(AddSubstep([this] { return WaitForLevelScreen(); }), false);
}

void FirstLevelIntro::InvokeFirstLevelMarkerButtonClick() {
    AudioProxy::PlaySound("GenericButtonTap");
    try {
        const LevelMarkerManager* markers = Markers();
        Node* marker = markers ? markers->GetLevelMarker(_levelUid) : nullptr;
        Node* button = marker ? marker->Find("MarkerButton") : nullptr;
        if (auto* animator = button ? button->Get<Animator>() : nullptr) animator->SetTrigger("Pressed");
        if (button && !button->Get<Animator>()) InvokeButtonClick(*button);
    } catch (const std::exception&) {
        // The marker only shows the press; the lesson opens the level itself.
    }
}

Routine FirstLevelIntro::Intro2(Ref<Node> screen, Ref<Animator> animator, Ref<Node> hand, std::string sound) {
    ModalsManager->HideAllModals();
    if (auto* map = TutorialScene::Find<MapScreenViewPresenter>()) map->ShowMarkers(true);

    // The hand stays on the marker while the map's camera settles.
    RoutineHandle following;
    if (const LevelMarkerManager* markers = Markers(); markers && hand) {
        if (Node* marker = markers->GetLevelMarker(_levelUid)) {
            Node* button = marker->Find("MarkerButton");
            following = StartRoutine(FollowTransform(hand, button ? button : marker, 0, 0));
        }
    }
    co_await Bubble(screen, animator, sound, [this] { InvokeFirstLevelMarkerButtonClick(); }).GetCoroutine()();
    following.Stop();
    co_await OpenLevel(_levelUid);
}

void ThirdLevelIntro::Describe(TypeBuilder<ThirdLevelIntro>& type) {
    type.Extends<FirstLevelIntro>();
    QFN_MEMBERS(_intro1HandAnchor);
    type.Optional({"_intro1HandAnchor"});
}

void ThirdLevelIntro::Setup() {
    // Its own steps in place of those of the lesson it extends, which lend it only their fields.
    BaseStep::Setup();  // NOLINT(bugprone-parent-virtual-call)
    Substep& wait = AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); });
    wait.isBlockingNonImmediatePopups = wait.isBlockingMapScroll = true;
    Substep& entry =
        AddSubstep([this] { return Intro2(_intro1Screen, _intro1Animator, _intro1HandAnchor, "SpeechBubbleShow"); });
    entry.isBlockingNonImmediatePopups = entry.isBlockingMapScroll = true;
    AbortOffMap(entry, _intro1Screen);
    AddSubstep([this] { return WaitForLevelScreen(); }).isBlockingNonImmediatePopups = true;
}

void SecondLevelIntro::Describe(TypeBuilder<SecondLevelIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_captainTravel1Screen, _captainTravel1Animator, _intro1Screen);
    type.Optional({"_captainTravel1Screen", "_captainTravel1Animator", "_intro1Screen"});
}

void SecondLevelIntro::Setup() {
    BaseStep::Setup();
    const auto flags = [](Substep& substep, bool popups, bool mapScroll, bool hud) -> Substep& {
        substep.isBlockingNonImmediatePopups = popups;
        substep.isBlockingMapScroll = mapScroll;
        substep.isForceShowingHUD = hud;
        return substep;
    };
    flags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, true, false);
    flags(AddSubstep([this] { return WaitForBottomBarReady(); }), true, true, true);
    Substep& captain = flags(AddBubble(_captainTravel1Screen, _captainTravel1Animator, CaptainSound,
                                       [this] { InvokeCaptainQuestButtonClick(); }),
                             true, true, true);
    AbortOffMap(captain, _captainTravel1Screen);
    // Without the card's level there is nothing to point at: a bubble about a card would promise what the map lacks,
    // and the wait after it would hold the map still until some pop-up happened to open.
    if (!Config->Get<FBConfig::LevelConfig>().contains(TradingCardLevel)) return;
    // The press on the captain's button is played without its click, so no pop-up follows it: waiting here for one
    // to open and close would hold the lesson, and every pop-up it holds back, until some other pop-up came.
    Substep& focus = flags(AddSubstep([this] { return Intro1(); }), true, true, false);
    focus.SetupAbortCondition([this] { return LastScreenType() != ScreenType::MapScreen; });
    focus.SetupAbortAction([this] {
        if (_intro1Screen) _intro1Screen->SetActive(false);
    });
    flags(AddSubstep([this] { return WaitForAnyModal(); }), false, true, false).SetupAbortCondition([this] {
        return LastScreenType() != ScreenType::MapScreen;
    });
    flags(AddSubstep([this] { return Intro1Disabler(); }), true, true, false).SetupAbortAction([this] {
        if (_intro1Screen) _intro1Screen->SetActive(false);
    });
}

void SecondLevelIntro::InvokeCaptainQuestButtonClick() {
    AudioProxy::PlaySound("GenericButtonTap");
    try {
        if (Node* captain = TutorialScene::FindNode("CaptainQuest")) InvokeButtonClick(*captain);
    } catch (const std::exception&) {
        // A missing button leaves the HUD as it is.
    }
}

Routine SecondLevelIntro::Intro1() {
    if (_intro1Screen) _intro1Screen->SetActive(true);
    AudioProxy::PlaySound(CaptainSound);
    static_cast<void>(
        FocusOnLevelAction().Execute(*Context, {{"level", std::string(TradingCardLevel)}, {"highlight", "true"}}));
    _lookByTheCard.Stop();
    _lookByTheCard = StartRoutine(KeepTheLookByTheCard());
    co_await NextFrame();
}

Routine SecondLevelIntro::Intro1Disabler() {
    co_await NextFrame();
    _lookByTheCard.Stop();
    if (_intro1Screen) _intro1Screen->SetActive(false);
}

/// The room between the word and the card, and the window's edge, as a share of the word's height.
constexpr float LookMargin = 0.3f;

namespace {

/// Where the word still lies over a level in view, it moves to the nearest place in the window that hides none of them,
/// nor the card or the HUD, keeping off the window's edge; where there is none, it stays.
void StandClearOfTheLevels(Node& note, const Rect& card, const std::vector<Rect>& levels,
                           const std::vector<Rect>& hud) {
    const Rect drawn = Screen::BoundsOf(note);
    const Vec2 window = Screen::Size();
    const auto hides = [&](const Rect& at) {
        if (at.Overlaps(card)) return true;
        return std::ranges::any_of(levels, [&](const Rect& level) { return at.Overlaps(level); }) ||
               std::ranges::any_of(hud, [&](const Rect& bar) { return at.Overlaps(bar); });
    };
    if (drawn.width <= 0 || !hides(drawn)) return;
    const float edge = LookMargin * drawn.height, step = drawn.height / 8;
    std::optional<Vec2> best;
    for (float y = edge; y + drawn.height <= window.y - edge; y += step) {
        for (float x = edge; x + drawn.width <= window.x - edge; x += step) {
            const Rect at{x, y, drawn.width, drawn.height};
            if (hides(at)) continue;
            const Vec2 move = at.Center() - drawn.Center();
            const auto distance = [&](Vec2 m) { return glm::length(drawn.Center() + m - card.Center()); };
            if (!best || distance(move) < distance(*best)) best = move;
        }
    }
    if (!best) return;
    const float pixel = note.WorldRect().width / std::max(drawn.width, 1.0f);
    note.SetWorldPosition(Vec2(note.WorldPosition()) + *best * pixel);
}

}  // namespace

// The card stands by the river, under the top of the window, where the word's place in the template lay over it; the
// map glides to it as the word shows, so the word looks again now and then.
Routine SecondLevelIntro::KeepTheLookByTheCard() {
    for (int frames = 0; _intro1Screen && _intro1Screen->IsActiveInTree(); --frames) {
        if (frames <= 0) {
            frames = SpeakerStand::FramesBetweenLooks;
            const auto* map = TutorialScene::Find<LocationController>();
            const TradingCardManager* cards = map ? map->GetManager<TradingCardManager>() : nullptr;
            TradingCardController* card = cards ? cards->GetTCControllerByLevelUid(TradingCardLevel) : nullptr;
            const std::optional<Rect> area = card ? card->ScreenArea() : std::nullopt;
            if (Node* note = _intro1Screen->Find("note"); note && area) {
                // Under the card, whose place is by the top of the window, as near its column as the window lets
                // it stand whole; then aside where it would hide the levels by the pin.
                const Rect drawn = Screen::BoundsOf(*note);
                const float window = Screen::Size().x, room = drawn.width / 2 + LookMargin * drawn.height;
                const Vec2 under{std::clamp(area->Center().x, room, std::max(room, window - room)),
                                 area->y - LookMargin * drawn.height};
                const float pixel = note->WorldRect().width / std::max(drawn.width, 1.0f);
                const Vec2 top{drawn.Center().x, drawn.Max().y};
                note->SetWorldPosition(Vec2(note->WorldPosition()) + (under - top) * pixel);
                SpeakerStand::MoveClearOfThePin(*note, card->GetNode(), HudManager.Get());
                StandClearOfTheLevels(*note, *area, map->GetManager<LevelMarkerManager>()->ShownMarkerAreas(),
                                      SpeakerStand::HudAreas(HudManager.Get()));
                PointTheTailAt(*note, area->Center());
            }
        }
        co_await NextFrame();
    }
}

}  // namespace QFN
