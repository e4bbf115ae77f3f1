// The very start: from the globe straight into the first level, and after its win the first wonder's reveal.
#include "account/level/ILocation.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "config_tables/LevelTables.h"
#include "core/analytics/FunnelEvent.h"
#include "core/audio/AudioProxy.h"
#include "core/screens/IScreensManager.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "hud/GenericHudManager.h"
#include "tutorial/BubbleTail.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/SpeakerStand.h"
#include "tutorial/TutorialElementsHighlighter.h"
#include "tutorial/lessons/Lessons.h"
#include "ui/framework/modals/IModalsManager.h"
#include "world/cities/LocationManager.h"
#include "world/globe/EarthViewPresenter.h"
#include "world/globe/GlobeCitiesList.h"
#include "world/map/city/BuildingsView.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/narrative/StoryModal.h"
#include "world/wonders/FakeWonder.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {
namespace {

constexpr double GlobeSettleSeconds = 1.7;
/// How far from the window's edge the story button's bubble stands, in the canvas's units.
constexpr float BubbleMargin = 20;
constexpr double RevealSeconds = 8;
/// The level that the captain opens before the city's first, on its picture.
constexpr std::string_view FirstLevelOfAll = "special0";

}  // namespace

void GlobeIntroSetup::Describe(TypeBuilder<GlobeIntroSetup>& type) { type.Extends<BaseTutorialStepSetup>(); }
void FakeWonderRevealSetup::Describe(TypeBuilder<FakeWonderRevealSetup>& type) {
    type.Extends<BaseTutorialStepSetup>();
}

void GlobeIntroSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // His tap opens the first level: a player who lost every life there and started again waits on the globe for one.
    EnterCondition = [this] { return LastScreenType == ScreenType::MainScreen && CanPlayLevel(); };
    ExitCondition = [this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        return LastScreenType == ScreenType::MapScreen || LastScreenType == ScreenType::LevelScreen ||
               (city && city->GetTotalWins() > 0) || IsWon("paris1");
    };
}

void FakeWonderRevealSetup::Init(IContext& context) {
    BaseTutorialStepSetup::Init(context);
    // Every start of the game starts the stand-in over; the exit condition ends it at once for a player past it.
    FakeWonder::ShouldShowFakeWonder = true;
    EnterCondition = [this] {
        return IsTransitionFree() &&
               (LastScreenType == ScreenType::LevelScreen || LastScreenType == ScreenType::MapScreen) &&
               IsInCity("paris") && StageIn("paris", "paris1") == 0;
    };
    ExitCondition = [this] { return IsWon("paris1"); };
}

void FakeWonderRevealSetup::OnExit() { FakeWonder::ShouldShowFakeWonder = false; }

// The globe

void GlobeIntro::Describe(TypeBuilder<GlobeIntro>& type) {
    type.Extends<BubbleStep>();
    QFN_MEMBERS(_intro1Screen, _intro1Animator);
    type.NeedsSounds({CaptainSound, "GenericButtonTap"});
}

void GlobeIntro::Setup() {
    BaseStep::Setup();
    // A player who leaves the globe by another way, as a link into a level does, leaves the lesson with it.
    const auto offGlobe = [this] { return LastScreenType() != ScreenType::MainScreen; };
    const auto hide = [this] {
        if (_screenLocker) _screenLocker->SetActive(false);
        if (_intro1Screen) _intro1Screen->SetActive(false);
    };
    AddSubstep([this] { return GlobeAnimationWaiter(); }).SetupAbortCondition(offGlobe).SetupAbortAction(hide);
    AddBubble(_intro1Screen, _intro1Animator, CaptainSound).SetupAbortCondition(offGlobe).SetupAbortAction(hide);
    AddSubstep([this] { return SpeechBubbleClicker(); });
}

Routine GlobeIntro::GlobeAnimationWaiter() {
    if (_screenLocker) _screenLocker->SetActive(true);
    IScreensController* current = ScreensManager->GetCurrentController();
    auto* globe = TutorialScene::Find<EarthViewPresenter>();
    if (!current || !globe) co_return;
    const Ref<EarthViewPresenter> held = globe;
    globe->IdleGlobeRotationEnabled = false;
    if (!globe->IsIntroFinished) {
        globe->IntroFinished.Add(this, &BaseStep::GenericSubscriber);
        co_await Until([this, held] { return _subscribtionInvoked || !held; });
        _subscribtionInvoked = false;
        if (held) held->IntroFinished.Remove(this, &BaseStep::GenericSubscriber);
    }
    co_await Seconds(GlobeSettleSeconds);
    if (_screenLocker) _screenLocker->SetActive(false);
    // The captain speaks only once a pop-up in front, such as news of a lost game, is closed.
    co_await WaitForNoModal();
}

void GlobeIntro::InvokeParisButtonClick() {
    AudioProxy::PlaySound("GenericButtonTap");
    try {
        if (Node* card = TutorialScene::FindNode("card_paris")) {
            // The lesson opens the city's first level itself: the pill must not ask for the map as well.
            if (auto* view = card->Get<GlobeCityItemView>()) view->PlayClicked.Clear();
            InvokeButtonClick(*card);
        }
    } catch (const std::exception&) {
        // Without the city's card the globe stays as it is, and the lesson goes on.
    }
}

Routine GlobeIntro::SpeechBubbleClicker() {
    InvokeParisButtonClick();
    LocationManager->InitStateOfLocation("paris");
    if (PlayerManager->CurrentLocationUid() == "paris" && StageOfFirstLevel() < 1) {
        FunnelEvent(Analytics::Funnel::Category::Nux, Analytics::Funnel::Family::Nux1,
                    Analytics::Funnel::Item::ParisLocationButtonTapFunnel)
            .LogOnce(PlayerManager->Player());
    }
    // The first level of all, which cannot be lost, comes before the city's first where the content has it.
    if (Config->Get<FBConfig::LevelConfig>().contains(FirstLevelOfAll)) {
        co_await OpenPictureLevel(std::string(FirstLevelOfAll));
    } else {
        co_await OpenLevel("paris1");
    }
    co_await NextFrame();
}

int GlobeIntro::StageOfFirstLevel() const {
    const auto city = LocationManager->GetLocationByUid("paris");
    return city ? city->GetLevelStage("paris1") : -1;
}

// The first wonder

void FakeWonderReveal::Describe(TypeBuilder<FakeWonderReveal>& type) {
    type.Extends<BaseStep>();
    QFN_MEMBERS(_storyButtonHighlight, _storyButtonHighlightArrow, _storyButtonHighlightSpeechBubble,
                _storyButtonHighlightArrowOffset, _storyButtonHighlightSpeechBubbleOffset, _storyModalHighlight,
                _storyModalHighlightHand, _storyModalHighlightHandOffset, _wonderBrushPrefab);
    type.Optional({"_wonderBrushPrefab"});
}

void FakeWonderReveal::Init(IContext& context) {
    BaseStep::Init(context);
    if (_storyButtonHighlight) _storyButtonHighlight->SetActive(false);
    if (_storyModalHighlight) _storyModalHighlight->SetActive(false);
}

void FakeWonderReveal::Setup() {
    BaseStep::Setup();
    const auto flags = [](Substep& substep, bool popups, bool mapScroll, bool hud) {
        substep.isBlockingNonImmediatePopups = popups;
        substep.isBlockingMapScroll = mapScroll;
        substep.isForceShowingHUD = hud;
    };
    flags(AddSubstep([this] { return WaitForFirstLevelWin(); }), false, false, false);
    flags(AddSubstep([this] { return WaitForMapScreen(); }), false, true, false);
    flags(AddSubstep([this] { return WaitForTheLevelFXSequenceCompleted(); }), true, true, true);
    flags(AddSubstep([this] { return WaitForBottomBarReady(); }), true, true, true);
    flags(AddSubstep([this] { return StoryButtonHighlight(); }), false, true, true);
    flags(AddSubstep([this] { return StoryModalHighlight(); }), false, true, false);
    flags(AddSubstep([this] { return WonderReveal(); }), true, true, false);
}

Routine FakeWonderReveal::WaitForFirstLevelWin() {
    co_await Until([this] {
        const auto city = LocationManager->GetLocationByUid("paris");
        return city && city->GetLevelStage("paris1") > 0;
    });
}

Routine FakeWonderReveal::StoryButtonHighlight() {
    auto pushed = std::make_shared<bool>(false);
    const auto owner = std::make_shared<Object>();
    // The story button is the first city's map's: a player who went elsewhere (the globe, by the back key, or a
    // locked city's map, shown without its HUD for a look at it) is pointed at it again once back on that map, and
    // can meanwhile use the screen he is on.
    const auto onMap = [this, players = PlayerManager] {
        return LastScreenType() == ScreenType::MapScreen && players && players->CurrentLocationUid() == "paris";
    };
    ModalsManager->ModalPushed.Add(owner, [pushed](IController& controller) {
        if (dynamic_cast<StoryModalController*>(&controller)) *pushed = true;
    });
    // On the map, the pop-ups that wait their turn (the next level's, an event's, a gift's) are held back until the
    // reveal is over, and the story's own goes first. One that opens at once would cover the button under the veil:
    // the button is let go of until the player has closed it, and is pointed at again then.
    const auto holdOnTheMap = [this, pushed, onMap] { HoldPopups(!*pushed && onMap()); };
    const auto shown = [modals = ModalsManager] { return modals && modals->IsShowingAModal(false); };
    while (!*pushed) {
        co_await Until([pushed, onMap, shown, holdOnTheMap] {
            holdOnTheMap();
            return *pushed || (onMap() && !shown());
        });
        if (*pushed) break;
        if (_storyButtonHighlight) _storyButtonHighlight->SetActive(true);
        TutorialElementsHighlighter::EnableHighlightElementsOfType("hud_story", true);
        if (const auto* element = TutorialElementsHighlighter::GetElementOfType("hud_story");
            element && _storyButtonHighlightArrow && _storyButtonHighlightSpeechBubble) {
            TutorialScene::PlaceOver(*_storyButtonHighlightArrow, element->GetNode());
            // Above the button, as near its column as the window lets the bubble stand whole.
            Node& bubble = *_storyButtonHighlightSpeechBubble;
            const Node* window = bubble.Parent();
            const float room = window ? std::max(0.0f, (window->Size().x - bubble.Size().x) / 2 - BubbleMargin) : 0;
            bubble.SetPosition({std::clamp(_storyButtonHighlightArrow->Position().x, -room, room),
                                _storyButtonHighlightArrow->Position().y + _storyButtonHighlightSpeechBubbleOffset});
            _storyButtonHighlightArrow->SetPosition(_storyButtonHighlightArrow->Position() +
                                                    Vec2(0, _storyButtonHighlightArrowOffset));
        }
        // The bubble keeps the levels just won and those next in sight, moving towards the arrow that it speaks
        // beside if it would hide them; the map may still be settling as it shows, so it looks again now and then.
        // Wherever it stands, its tail points at the button.
        auto keepClear = [this, frames = 0]() mutable {
            if (frames-- > 0 || !_storyButtonHighlightSpeechBubble || !_storyButtonHighlightArrow) return;
            frames = SpeakerStand::FramesBetweenLooks;
            SpeakerStand::MoveClearOfThePin(*_storyButtonHighlightSpeechBubble, *_storyButtonHighlightArrow,
                                            HudManager.Get());
            if (const auto* element = TutorialElementsHighlighter::GetElementOfType("hud_story"))
                PointTheTailAt(*_storyButtonHighlightSpeechBubble, Screen::BoundsOf(element->GetNode()).Center());
        };
        co_await Until([pushed, onMap, shown, holdOnTheMap, &keepClear] {
            keepClear();
            holdOnTheMap();
            return *pushed || !onMap() || shown();
        });
        if (_storyButtonHighlight) _storyButtonHighlight->SetActive(false);
        TutorialElementsHighlighter::EnableHighlightElementsOfType("hud_story", false);
    }
    HoldPopups(false);
}

Routine FakeWonderReveal::StoryModalHighlight() {
    auto hidden = std::make_shared<bool>(false);
    const auto owner = std::make_shared<Object>();
    // The reveal that follows plays without the HUD. The HUD asks to come back as the pop-up goes, in this very
    // frame, so the hide is asked for here too, after it: otherwise the HUD slides in before the reveal starts.
    ModalsManager->ModalHidden.Add(owner, [hidden, hud = HudManager] {
        *hidden = true;
        if (hud) hud->TryToHide(false);
    });
    co_await Until([this] { return ModalsManager->IsShowingModal(ModalsType::Story); });
    // From here until the reveal is over the other pop-ups wait: nothing opens over the story while the hand points
    // into it. Not before, for the story itself may still be waiting its turn.
    HoldPopups(true);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("story_footer", true);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("story_wonder", true);
    if (const auto* footer = TutorialElementsHighlighter::GetElementOfType("story_footer");
        footer && _storyModalHighlightHand) {
        TutorialScene::PlaceOver(*_storyModalHighlightHand, footer->GetNode(), _storyModalHighlightHandOffset);
    }
    if (_storyModalHighlight) _storyModalHighlight->SetActive(true);
    co_await Until([hidden] { return *hidden; });
    if (_storyModalHighlight) _storyModalHighlight->SetActive(false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("story_footer", false);
    TutorialElementsHighlighter::EnableHighlightElementsOfType("story_wonder", false);
}

Routine FakeWonderReveal::WonderReveal() {
    HudManager->TryToHide(false);
    const auto wonder = FakeWonder::FakeWonderConfig();
    if (auto* buildings = TutorialScene::Find<BuildingsView>()) buildings->FakeWonderReveal(wonder->Uid);
    Ref<Node> brush;
    if (Node* placeables = TutorialScene::FindNode("Placeables"); placeables && _wonderBrushPrefab) {
        brush = &_wonderBrushPrefab->Instantiate(placeables);
        brush->SetLocalPosition(Vec3(wonder->Position->X, wonder->Position->Y, 0));
        brush->SetScale(Vec3(wonder->Size->X, wonder->Size->Y, 1));
        if (auto* animator = brush->GetInChildren<Animator>()) animator->SetTrigger("Outro");
    }
    const Ref<MapScreenViewPresenter> map = TutorialScene::Find<MapScreenViewPresenter>();
    if (map) {
        map->ShowWonderFirework(true);
        map->ShowMarkers(false);
    }
    co_await Seconds(RevealSeconds);
    if (brush) brush->Destroy();
    if (map) {
        map->ShowWonderFirework(false);
        map->ShowMarkers(true);
    }
    FakeWonder::ShouldShowFakeWonder = false;
    // Nothing else calls the HUD back to the map once the fireworks are over.
    HudManager->ShowHudDelayed();
}

}  // namespace QFN
