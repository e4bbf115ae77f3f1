// The lessons of the first city: their setups, which decide when each may run, and their scripts.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/Math.h"
#include "core/context/Service.h"
#include "engine/runtime/Asset.h"

#include "tutorial/ObjectSwitcherBuilder.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialStepSetup.h"
#include "world/narrative/CaptainSound.h"

namespace QFN {

class POIScreenViewPresenter;

namespace Match3 {
class HintSystem;
}

class Animator;
class INetworkStatusObserver;
class Promotion;
class PromotionManager;
class RaycastTargetBasedOnRaycastMasks;
class TradingCardController;
class BottomBarController;
class Button;
class GameController;
class IConfig;
class LevelSuccessViewPresenter;
class LockManager;
class MapPlaceableManager;
class WonderMapView;
class IModalsManager;
class TypeRegistry;

void RegisterLessonTypes(TypeRegistry& registry);

/// A lesson whose scripts show tap-to-continue bubbles.
class BubbleStep : public BaseStep {
public:
    static void Describe(TypeBuilder<BubbleStep>& type);

protected:
    /// A skippable bubble that waits half a second before it hears a tap.
    [[nodiscard]] ObjectSwitcherBuilder Bubble(const Ref<Node>& screen, const Ref<Animator>& animator,
                                               std::string_view sound = {}, std::function<void()> tapAction = nullptr);
    /// A substep that shows the bubble.
    Substep& AddBubble(const Ref<Node>& screen, const Ref<Animator>& animator, std::string_view sound = {},
                       std::function<void()> tapAction = nullptr);
    /// A level of the first city by its uid, the way its marker or the globe would start it. A change of screen that
    /// is under way would drop the request, so it waits for that change and asks again until the level screen is on
    /// its way.
    Routine OpenLevel(std::string levelUid);
    /// Opens a level that no city holds on its picture, at its first stage: it keeps no saved state.
    Routine OpenPictureLevel(std::string levelUid);
    /// Off the map, the substep ends and hides its bubble.
    void AbortOffMap(Substep& substep, Ref<Node> screen);
};

// The map's way into the first levels.

/// On the map of the first city once its first level is won.
class FirstLevelIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<FirstLevelIntroSetup>& type);
    void Init(IContext& context) override;
};

/// The same as FirstLevelIntroSetup, for the captain's lesson.
class SecondLevelIntroSetup : public FirstLevelIntroSetup {
public:
    static void Describe(TypeBuilder<SecondLevelIntroSetup>& type);
};

/// On the map of the first city once its second level is won.
class ThirdLevelIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<ThirdLevelIntroSetup>& type);
    void Init(IContext& context) override;
};

/// A bubble and then a hand on the next level's marker; the tap opens that level.
class FirstLevelIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<FirstLevelIntro>& type);
    void Setup() override;
    void InvokeFirstLevelMarkerButtonClick();

protected:
    Routine Intro2(Ref<Node> screen, Ref<Animator> animator, Ref<Node> hand, std::string sound);

    Ref<Node> _intro1Screen;
    Ref<Animator> _intro1Animator;
    Ref<Node> _intro2Screen;
    Ref<Animator> _intro2Animator;
    Ref<Node> _intro2HandAnchor;
    std::string _levelUid;
};

/// The guided entry into the third level, without the opening bubble.
class ThirdLevelIntro : public FirstLevelIntro {
public:
    static void Describe(TypeBuilder<ThirdLevelIntro>& type);
    void Setup() override;

private:
    Ref<Node> _intro1HandAnchor;
};

/// The captain's bubble, whose tap presses the HUD's quest button, and a look at the first trading card.
class SecondLevelIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<SecondLevelIntro>& type);
    void Setup() override;
    void InvokeCaptainQuestButtonClick();

    /// The level of the first city's first trading card, which the lesson's last bubble points at.
    static constexpr std::string_view TradingCardLevel = "paris_tc101";

private:
    Routine Intro1();
    Routine Intro1Disabler();
    /// While the word about the card shows: it stands clear of the card's marker, its tail at it.
    Routine KeepTheLookByTheCard();

    Ref<Node> _captainTravel1Screen;
    Ref<Animator> _captainTravel1Animator;
    Ref<Node> _intro1Screen;
    RoutineHandle _lookByTheCard;
};

// The first levels' hints.

/// Replays one fixed move on the board every 3 seconds until the player moves, with a bubble over the board.
class FirstLevel : public BaseStep {
public:
    static void Describe(TypeBuilder<FirstLevel>& type);
    void Setup() override;

protected:
    struct Lesson {
        std::array<int, 4> cells;
        /// Start and length of the line that the move makes; none when the length is 0.
        std::array<int, 3> match;
        bool waitsForStartPopup = false;
        std::string_view sound;
        bool hidesByAnimation = false;
    };
    [[nodiscard]] virtual Lesson Values() const;

    Routine HintingAnimationEnabler();
    Routine IntroDialog();
    Routine HintingAnimation();
    void HintingAnimationDisabler();

    Ref<Node> _intro1Screen;
    Ref<Animator> _intro1Animator;
    Service<Match3::HintSystem> _hintSystem;
    RoutineHandle _hintingAnimationCoroutine;
};

class SecondLevel : public FirstLevel {
public:
    static void Describe(TypeBuilder<SecondLevel>& type);

private:
    [[nodiscard]] Lesson Values() const override;
};

class Level4 : public FirstLevel {
public:
    static void Describe(TypeBuilder<Level4>& type);

private:
    [[nodiscard]] Lesson Values() const override;
};

// The globe and the first wonder.

/// On the globe, until the player reaches a map or a level, or has a win in the first city.
class GlobeIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<GlobeIntroSetup>& type);
    void Init(IContext& context) override;
};

/// The captain's bubble over the globe, whose tap goes straight into the first level.
class GlobeIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<GlobeIntro>& type);
    void Setup() override;
    void InvokeParisButtonClick();

private:
    Routine GlobeAnimationWaiter();
    Routine SpeechBubbleClicker();
    [[nodiscard]] int StageOfFirstLevel() const;

    Ref<Node> _intro1Screen;
    Ref<Animator> _intro1Animator;
};

/// In the first city while its first level is still to be won.
class FakeWonderRevealSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<FakeWonderRevealSetup>& type);
    void Init(IContext& context) override;
    void OnExit() override;
};

/// After the first win: points at the HUD's story button and the story pop-up, then reveals the placeholder wonder.
class FakeWonderReveal : public BaseStep {
public:
    static void Describe(TypeBuilder<FakeWonderReveal>& type);
    void Init(IContext& context) override;
    void Setup() override;

private:
    Routine WaitForFirstLevelWin();
    Routine StoryButtonHighlight();
    Routine StoryModalHighlight();
    Routine WonderReveal();

    Ref<Node> _storyButtonHighlight, _storyButtonHighlightArrow, _storyButtonHighlightSpeechBubble;
    float _storyButtonHighlightArrowOffset = 0, _storyButtonHighlightSpeechBubbleOffset = 0;
    Ref<Node> _storyModalHighlight, _storyModalHighlightHand;
    Vec2 _storyModalHighlightHandOffset{};
    Asset<Template> _wonderBrushPrefab;
};

// Trading cards, boosters and the HUD's buttons.

/// On the map of the first city once its fourth level is won, until the fifth is.
class TCIntro1Setup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<TCIntro1Setup>& type);
    void Init(IContext& context) override;
};

/// Two bubbles about the trading cards.
class TC_Intro1 : public BubbleStep {
public:
    static void Describe(TypeBuilder<TC_Intro1>& type);
    void Setup() override;

private:
    Ref<Node> _intro1Screen, _intro2Screen;
    Ref<Animator> _intro1Animator, _intro2Animator;
};

/// On the map of the first city once its fifth level is won, until the first card can be had.
class TC_Intro2Setup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<TC_Intro2Setup>& type);
    void Init(IContext& context) override;
};

/// Three bubbles, then a hand on the first card's marker and a wait for a tap through the mask.
class TC_Intro2 : public BubbleStep {
public:
    static void Describe(TypeBuilder<TC_Intro2>& type);
    void Setup() override;
    [[nodiscard]] bool ShouldResumeQuestActions() const override { return false; }

private:
    Routine Intro4();
    /// Keeps `_cardArea` over the card while the step lasts.
    Routine KeepTheCardInSight();
    static Routine KeepOver(Ref<Node> hole, Ref<TradingCardController> card);

    Ref<Node> _intro1Screen, _intro2Screen, _intro3Screen, _intro4Screen, _intro4HandAnchor;
    Ref<Animator> _intro1Animator, _intro2Animator, _intro3Animator;
    Ref<RaycastTargetBasedOnRaycastMasks> _intro4ClickCatcher;
    /// The catcher's hole, kept over what the card's marker draws.
    Ref<Node> _intro4Hole;
    /// Where the card is drawn, which the captain keeps clear of while he speaks of it.
    Ref<Node> _cardArea;
};

/// Once the level before `_levelUid` is won, until `_levelUid` is.
class BoostersIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<BoostersIntroSetup>& type);
    void Init(IContext& context) override;

protected:
    /// Its lesson speaks of the start pop-up, which the map opens.
    [[nodiscard]] bool WaitsForAClearMap() const override { return false; }

private:
    std::string _levelUid = "paris14";
    std::string _previousLevelUid;
};

/// Points at the start pop-up's boosters with a bubble that follows them.
class BoostersIntro : public BaseStep {
public:
    static void Describe(TypeBuilder<BoostersIntro>& type);
    void Setup() override;

private:
    Routine WaitForStartLevelModal();
    Routine HighlightBoosters();

    Ref<Node> _holder, _speechBubbleHolder;
    Vec2 _speechBubbleOffset{};
};

/// The first visit of a city that is only previewed. A just-in-time lesson.
class PreviewIntroSetup : public BaseTutorialStepSetup {
public:
    static constexpr std::string_view PREVIEW_VISIT_UID = "Preview";

    static void Describe(TypeBuilder<PreviewIntroSetup>& type);
    void Init(IContext& context) override;
    [[nodiscard]] bool IsPreviewMode() const;
    [[nodiscard]] bool IsVisited() const;

private:
    Service<LockManager> _lockManager;
};

/// The captain's bubble over a previewed city, which waits for a tap through its mask.
class PreviewIntro_JIT : public BaseStep {
public:
    static constexpr std::string_view PREVIEW_VISIT_UID = "Preview";

    static void Describe(TypeBuilder<PreviewIntro_JIT>& type);
    void Setup() override;

private:
    Routine AnyClick();
    void MarkVisited();

    Ref<Node> _captainScreen;
    Ref<Animator> _captainAnimator;
    Ref<Button> _raycastMask;
};

/// On the map of the first city once its 62nd level is won.
class DTIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<DTIntroSetup>& type);
    void Init(IContext& context) override;

private:
    Service<IModalsManager> _modalsManager;
};

/// The captain's bubble, whose tap asks the daily tour for its pop-up.
class DTIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<DTIntro>& type);
    void Setup() override;
    void OnException() override;
    void InvokeDailyEventButtonClick();

private:
    Ref<Node> _captainTravel1Screen;
    Ref<Animator> _captainTravel1Animator;
};

/// On the map of the first city after a given level.
class HudIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<HudIntroSetup>& type);

protected:
    /// On the map of the first city with no transition under way, once that level is won.
    [[nodiscard]] bool OnMapAfter(std::string_view levelUid) const;
    /// False while the map runs a wonder's show: its reward waits behind it, and the lesson would hold it back.
    [[nodiscard]] bool IsMapShowFree() const;
};

class MenuIntroSetup : public HudIntroSetup {
public:
    static void Describe(TypeBuilder<MenuIntroSetup>& type);
    void Init(IContext& context) override;
};

class POIHudButtonIntroSetup : public HudIntroSetup {
public:
    static void Describe(TypeBuilder<POIHudButtonIntroSetup>& type);
    void Init(IContext& context) override;
};

class TrophiesIntroSetup : public HudIntroSetup {
public:
    static constexpr std::string_view STEP_NAME = "TrophiesIntro";

    static void Describe(TypeBuilder<TrophiesIntroSetup>& type);
    void Init(IContext& context) override;
};

/// After `_levelUid` while online, until the level after it is won.
class SocialHudButtonIntroSetup : public HudIntroSetup {
public:
    static void Describe(TypeBuilder<SocialHudButtonIntroSetup>& type);
    void Init(IContext& context) override;

private:
    std::string _levelUid = "paris14";
    std::string _nextLevelUid;
    Service<INetworkStatusObserver> _network;
};

/// A bubble on the map whose tap opens one of the HUD's pop-ups.
class HudBubbleIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<HudBubbleIntro>& type);

protected:
    /// The bubble, after the map's effects and the bottom bar; `lastFlags` are those of the one-frame end.
    void SetupBubble(std::function<void()> tapAction, bool waitsForEffects, bool lastBlocksPopups,
                     bool lastBlocksScroll);
    [[nodiscard]] BottomBarController* BottomBar() const;

    Ref<Node> _captainTravel1Screen;
    Ref<Animator> _captainTravel1Animator;
};

class MenuIntro : public HudBubbleIntro {
public:
    static void Describe(TypeBuilder<MenuIntro>& type);
    void Setup() override;
    void InvokeMenuButtonClick();
};

class POIHudButtonIntro : public HudBubbleIntro {
public:
    static constexpr std::string_view TUTORIAL_POI_INTRO = "TUTORIAL_POI_INTRO";

    static void Describe(TypeBuilder<POIHudButtonIntro>& type);
    void Setup() override;
    void InvokePOIButtonClick();
};

class TrophiesIntro : public HudBubbleIntro {
public:
    static constexpr std::string_view STEP_NAME = "TrophiesIntro";

    static void Describe(TypeBuilder<TrophiesIntro>& type);
    void Setup() override;
};

class QuestsIntro : public HudBubbleIntro {
public:
    static void Describe(TypeBuilder<QuestsIntro>& type);
    void Setup() override;
};

// Lessons of features that the game does not have yet: their setups wait on those features.

/// On the helping-hands screen of a level.
class HelpingHandsLessonSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<HelpingHandsLessonSetup>& type);

protected:
    [[nodiscard]] bool IsOnHelpingHands(std::string_view levelUid) const;
};

class SpecialLevelIntroSetup : public HelpingHandsLessonSetup {
public:
    static void Describe(TypeBuilder<SpecialLevelIntroSetup>& type);
    void Init(IContext& context) override;
};

class SpecialLevelItemHighlightingSetup : public SpecialLevelIntroSetup {
public:
    static void Describe(TypeBuilder<SpecialLevelItemHighlightingSetup>& type);
};

class TCLevelSetup : public HelpingHandsLessonSetup {
public:
    static void Describe(TypeBuilder<TCLevelSetup>& type);
    void Init(IContext& context) override;

    std::string EntityUid = "paris_pepper";
};

/// Holds the board of a helping-hands level until its picture is revealed.
class SpecialLevelIntro : public BaseStep {
public:
    static void Describe(TypeBuilder<SpecialLevelIntro>& type);
    void Setup() override;

protected:
    Routine LockMatch3Input();
    Routine UnlockMatch3Input();
    void InputLockedEventHandler();
    void ReleaseLock();

    Ref<GameController> _gameController;
};

/// Points a mask and a bubble at the board's drop item.
class SpecialLevelItemHighlighting : public BubbleStep {
public:
    static void Describe(TypeBuilder<SpecialLevelItemHighlighting>& type);
    void Setup() override;

protected:
    /// False when there is no drop item to point at. Once placed, the ring follows the drop item for as long as the
    /// lesson lasts, since the board may still be sliding to its place under the level's picture.
    bool PlaceMask();
    Routine MaskSetup();

    Ref<Node> _intro1Screen, _maskHolder;
    Ref<Animator> _intro1Animator;
    bool _shouldBeAborted = false;

private:
    void LateUpdate() override;
    [[nodiscard]] bool PlaceMaskOverDropItem();

    bool _maskFollowsDropItem = false;
};

/// The same lesson for a trading card's level, in one step.
class TCLevel : public SpecialLevelItemHighlighting {
public:
    static void Describe(TypeBuilder<TCLevel>& type);
    void Setup() override;

    std::string EntityUid = "paris_pepper";

private:
    /// Holds the board against the game's own unlocking, as the special level's lesson does.
    void InputLockedEventHandler();
    void ReleaseLock();

    Ref<GameController> _gameController;
};

/// On the success pop-up, once the player asked for a replay.
class ReplayIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<ReplayIntroSetup>& type);
    void Init(IContext& context) override;

private:
    Ref<LevelSuccessViewPresenter> _levelSuccessViewPresenter;
    Service<IModalsManager> _modalsManager;
};

class ReplayIntro : public BaseStep {
public:
    static void Describe(TypeBuilder<ReplayIntro>& type);
    void Setup() override;

private:
    Routine DialogCoroutine();
    /// Keeps the catcher's hole over where `target` is drawn, closed while it is not.
    static Routine KeepOver(Ref<Node> hole, Ref<Node> target);

    Ref<Node> _dialogHolder, _tapHolder;
    Vec2 _tapOffset{};
    /// Lets the tap on the pointed-at button through to it, and tells the lesson of it.
    Ref<RaycastTargetBasedOnRaycastMasks> _tapCatcher;
    Ref<Node> _goHole;
};

/// After the tenth level, until the Louvre's point of interest is unlocked or the eleventh level won.
class BlueprintIntroSetup : public HudIntroSetup {
public:
    static void Describe(TypeBuilder<BlueprintIntroSetup>& type);
    void Init(IContext& context) override;

private:
    /// The lesson asks for the Louvre's plans "before we can restore it": true once the wonders before it are restored.
    [[nodiscard]] bool IsLouvreNext() const;

    Service<MapPlaceableManager> _wonders;
};

class BlueprintIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<BlueprintIntro>& type);
    void Setup() override;
    void InvokeBlueprintButtonClick();

private:
    Routine SpecialFocusing();
    Routine MaskSetup();

    Ref<Node> _maskTransform1, _maskTransform2, _captainTravel1Screen;
    Ref<Animator> _captainTravel1Animator;
    Ref<WonderMapView> _placeable;
};

class BasketIntroSetup : public HudIntroSetup {
public:
    static void Describe(TypeBuilder<BasketIntroSetup>& type);
    void Init(IContext& context) override;

private:
    std::string _levelUid = "paris33";
    std::string _nextLevelUid;
    Service<INetworkStatusObserver> _network;
    Service<PromotionManager> _promotionManager;
};

class BasketIntro : public BaseStep {
public:
    static constexpr std::string_view EntryType = "hud_promo_basket";

    static void Describe(TypeBuilder<BasketIntro>& type);
    void Setup() override;

    /// The basket's promotion that runs, the non-payer's first, or null.
    [[nodiscard]] static std::shared_ptr<Promotion> ActiveBasket(const QFN::PromotionManager& promotions);
    /// Whether the HUD shows the basket's entry.
    [[nodiscard]] static bool EntryInSight();

private:
    /// Seconds that the dialog waits for the entry, which the HUD may be making anew, before it gives up.
    static constexpr double EntryPatience = 5;

    Routine DialogCoroutine();

    Ref<Node> _dialogHolder, _arrowHolder;
    Vec2 _arrowOffset{};
};

/// The art selfie's lessons read its switch from the config.
class ArtHudButtonIntroSetup : public HudIntroSetup {
public:
    static void Describe(TypeBuilder<ArtHudButtonIntroSetup>& type);
    void Init(IContext& context) override;
    [[nodiscard]] bool IsSelfieDisabled() const;

private:
    Service<IConfig> _config;
};

/// The social button's lesson: a bubble, the change-name pop-up, then the social pop-up.
class SocialHudButtonIntro : public BaseStep {
public:
    static void Describe(TypeBuilder<SocialHudButtonIntro>& type);
    void Setup() override;

private:
    Routine Dialog2Coroutine();
    /// The change-name pop-up for the player's display name, until it closes.
    Routine ShowDisplayName();
    Routine WaitForNoChangeNameModal();
    Routine ShowSocialModal();
    Routine WaitForNoSocialModal();

    Ref<Node> _dialogHolder, _dialogCharacter, _speechBubble1, _speechBubble2, _arrow;
};

class POIIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<POIIntroSetup>& type);
    void Init(IContext& context) override;
};

class POILikeIntroducingSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<POILikeIntroducingSetup>& type);
    void Init(IContext& context) override;
};

/// The captain's word once the photo feed of a point of interest shows its items.
class POIIntro2 : public BubbleStep {
public:
    static void Describe(TypeBuilder<POIIntro2>& type);
    void Setup() override;
    Routine Intro1();

private:
    Ref<Node> _captainTravel1Screen, _fennecScreen;
    Ref<Animator> _captainTravel1Animator, _fennecAnimator;
};

/// The photo feed scrolls to its second item, and a bubble points at that item's likes until the player taps there.
class POILikeIntroducing : public BaseStep {
public:
    static void Describe(TypeBuilder<POILikeIntroducing>& type);
    void Setup() override;
    Routine HighlightingLike();
    Routine SetupLikeMask(POIScreenViewPresenter& presenter);
    void InitMask(POIScreenViewPresenter& presenter);
    void SetupLikeMaskInvoker();

private:
    Ref<Node> _poi1Screen;
    Ref<Animator> _poi1ScreenAnimator;
    Ref<RaycastTargetBasedOnRaycastMasks> _poi1BgCatcher;
    Ref<Node> _maskHolder, _arrowHolder;
    /// The likes that the mask was placed on.
    Ref<Node> _likesTarget;
    bool _breakRoutine = false;
};

class SelfieModalIntroSetup : public ArtHudButtonIntroSetup {
public:
    static void Describe(TypeBuilder<SelfieModalIntroSetup>& type);
    void Init(IContext& context) override;

private:
    std::string _levelUid = "paris91";
    std::string _nextLevelUid;
};

/// On the map: two bubbles, the second of which takes the map to a trading card's level and opens its start pop-up.
class SelfieIntro : public BubbleStep {
public:
    static void Describe(TypeBuilder<SelfieIntro>& type);
    void Setup() override;
    void ShowSelfie();

private:
    Routine Waiter();
    Routine Waiter2();

    Ref<Node> _selfieIntro1Screen, _selfieIntro2Screen;
    Ref<Animator> _selfieIntro1Animator, _selfieIntro2Animator;
};

/// A two-bubble dialog on the map, then the art selfie's pop-up, queued.
class SelfieModalIntro : public BaseStep {
public:
    static void Describe(TypeBuilder<SelfieModalIntro>& type);
    void Setup() override;
    void ShowSelfie();

private:
    Routine DialogCoroutine();

    Ref<Node> _dialogHolder, _sb1, _sb2;
};

/// Inside one level, a lesson about the settings of its menu.
class SettingsIntroSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<SettingsIntroSetup>& type);
    void Init(IContext& context) override;

private:
    std::string _levelToStart;
};

class SettingsIntroTutorial : public BubbleStep {
public:
    static void Describe(TypeBuilder<SettingsIntroTutorial>& type);
    void Setup() override;

private:
    /// The arrow points at the level's menu button while the first bubble speaks of the menu.
    Routine PointAtTheMenu();
    Routine ArrowSetup();
    Routine ArrowDesetup();
    void PutTheArrowAway();

    Ref<Node> _intro1Screen, _intro2Screen, _arrowHolder, _initialArrowRoot;
    Ref<Animator> _intro1Animator, _intro2Animator;
};

class VIPCoinsTutorialSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<VIPCoinsTutorialSetup>& type);
    void Init(IContext& context) override;
    [[nodiscard]] bool EnterConditionImpl() const;

protected:
    /// These two speak of the pop-up that stands over the map.
    [[nodiscard]] bool WaitsForAClearMap() const override { return false; }

private:
    Service<IModalsManager> _modalsManager;
    Service<PromotionManager> _promotionManager;
};

/// While the promotion pop-up shows the VIP intro, a hand follows its VIP element until a pop-up closes.
class VIPCoinsTutorial : public BaseStep {
public:
    static void Describe(TypeBuilder<VIPCoinsTutorial>& type);
    void Setup() override;

private:
    Routine StoryModalHighlight();

    Ref<Node> _storyModalHighlight, _storyModalHighlightHand;
    Vec2 _storyModalHighlightHandOffset{};
};

class WeekendTutorialSetup : public BaseTutorialStepSetup {
public:
    static void Describe(TypeBuilder<WeekendTutorialSetup>& type);
    void Init(IContext& context) override;

protected:
    [[nodiscard]] bool WaitsForAClearMap() const override { return false; }

private:
    Service<IModalsManager> _modalsManager;
};

/// The weekend levels of the daily event pop-up, in three bubbles.
class WeekendTutorial : public BaseStep {
public:
    static void Describe(TypeBuilder<WeekendTutorial>& type);
    void Setup() override;

private:
    Routine DialogCoroutine();
    Routine MarkingStepCompleted();

    Ref<Node> _dialogHolder, _sb1, _sb2, _sb3, _arrowHolder;
    Vec2 _arrowOffset{};
};

}  // namespace QFN
