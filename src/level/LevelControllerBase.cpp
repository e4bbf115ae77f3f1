/*
 * Runs the life of a level's screen around one dependency context. Init puts the player's current
 * level in the holder, keeps a copy to retry from, registers the services and panels, then
 * refreshes board, goals, hints and boosters for that level. OnShow and the retry work on what
 * Init has set up, while OnHide can also come when there is no context. The services and the
 * context outlive a single level: a later Init registers them again, and DisposeContext drops
 * both. Subscribe can be repeated at any point after Init, because it first removes this
 * controller's listeners.
 */
#include "level/LevelControllerBase.h"

#include "level/views/AssistValuesPanelController.h"

#include "account/level/Level.h"
#include "account/player/IPlayerManager.h"
#include "board/playback/Match3SimulationPlayer.h"
#include "board/playback/PlaybackServices.h"
#include "board/playback/TileTickPlayer.h"
#include "board/render/BoardServices.h"
#include "board/render/GridController.h"
#include "board/render/HintSystem.h"
#include "board/render/LevelHolder.h"
#include "board/render/RendererContainers.h"
#include "board/render/fx/OverlaysRenderer.h"
#include "config/IConfig.h"
#include "core/audio/AudioContextSettings.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "engine/scene/Node.h"
#include "level/AssistSystem.h"
#include "level/GameController.h"
#include "level/LevelBoardLinks.h"
#include "level/SwapMachine.h"
#include "level/boosters/ExtraBoostersHelper.h"
#include "level/boosters/SuperBoostSystem.h"
#include "level/screen/Boosts.h"
#include "level/screen/GoalPanel.h"
#include "level/screen/InputController.h"
#include "level/screen/Match3ResourceProvider.h"
#include "level/screen/TurnsPanel.h"
#include "level/views/BackgroundImageGetters.h"
#include "level/views/BoostDescriptionPanel.h"
#include "level/views/LevelMonkeyUI.h"
#include "level/views/Match3CharacterController.h"
#include "level/views/SelectionIndicator.h"
#include "level/views/SuperBoostPanelController.h"
#include "level/views/TileMechanicHelpPanel.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN {

/// Made for the first level, and registered again for each later one.
struct LevelServices {
    explicit LevelServices(Node& screen) : Board(screen) {}

    template <class T>
    struct Made : std::shared_ptr<T> {
        // Creates the object together with the pointer, so a member of this type is filled as soon
        // as LevelServices exists. It stays a shared_ptr, so one object can be registered under
        // several interfaces.
        Made() : std::shared_ptr<T>(std::make_shared<T>()) {}
    };

    Match3::BoardServices Board;
    Match3::PlaybackServices Playback;
    Made<Match3::GoalsSystem> Goals;
    Made<SuperBoostSystem> SuperBoost;
    Made<ExtraBoostersHelper> ExtraBoosters;
    Made<GoalViewHelper> GoalViews;
    Made<LevelBoardLinks> BoardLinks;
};

// Both are defined here and not in the header because LevelServices is complete only in this file,
// and the unique_ptr that owns it needs the full type to delete it.
LevelControllerBase::LevelControllerBase() = default;
LevelControllerBase::~LevelControllerBase() = default;

// The other accessors that resolve a service go through here, so a call before Init or after
// DisposeContext ends in this exception and not in a null dereference.
IContext& LevelControllerBase::Context() const {
    if (!_screenContext) throw std::logic_error("The level's controller has no context before Init");
    return *_screenContext;
}

Match3::GoalsSystem& LevelControllerBase::GoalsSystem() const { return Context().Resolve<Match3::GoalsSystem>(); }
Match3::GridController& LevelControllerBase::BoardView() const { return Context().Resolve<Match3::GridController>(); }
// Read from the game controller and not from the level holder, so it can be used only once
// GameController is set.
Level& LevelControllerBase::Level() const { return GameController->Level(); }
bool LevelControllerBase::CanQuitSafe() const { return GameController->MovesMade() == 0; }

void LevelControllerBase::Init(IContext& previousContext) {
    previousContext.Inject(_config, _playerManager, _eventDispatcher, _levelHolder);
    // True for the first level only, as the reference is kept afterwards. A screen without a game
    // controller below its node gets one added to the node itself.
    if (!GameController) {
        AggregateProxyDependencies();
        GameController = GetNode().GetInChildren<QFN::GameController>(true);
        if (!GameController) GameController = &GetNode().Add<QFN::GameController>();
        BackgroundImageController = GetNode().GetInChildren<QFN::BackgroundImageController>(true);
    }

    // The views still read the grid of the last level.
    if (_services) BoardView().Clear();
    // The holder is switched after the grid was cleared, because the views would otherwise be
    // cleared against a level they were not built from.
    _levelHolder->level = _playerManager->CurrentLevel();
    if (!_levelHolder->level) throw std::logic_error("Load a level before its screen is shown");
    // Copied before any move is made. RetryLevelAfterLose takes goals, grid and turns limit from
    // this copy.
    _initialLevelState = std::make_shared<const QFN::Level>(*_levelHolder->level);

    InitializeContext(previousContext);
    SetEnabled(true);

    _services->Board.RefreshForLevel(Level());
    // Has to follow InitializeContext, since SetupScoreRules ignores a config while there are no
    // services to give it to.
    FollowConfig(*_config, this, &LevelControllerBase::SetupScoreRules);
    RefreshGoals();
    Context().Resolve<Match3::HintSystem>().SetupForLevel(Level());
    if (IBoostButtonsController* boosters = Context().TryResolve<IBoostButtonsController>())
        boosters->InitButtonsForLevel(Level());

    Subscribe();
    OnContextInitialized(previousContext, Context());
    // Set last, so if a step above throws on the first level, IsLevelInitialized still answers
    // false.
    _levelInitialized = true;
}

// Makes the services and the context if they are missing, then fills the context. The explicit
// template argument is the type a service is looked up by, which is why one object is added
// several times: the game controller, for instance, answers for the input lock, the allowed moves
// and the played attempt as well as for itself.
void LevelControllerBase::InitializeContext(IContext& previousContext) {
    if (!_services) _services = std::make_unique<LevelServices>(GetNode());
    if (!_screenContext) _screenContext = std::make_unique<Match3LevelContext>();

    ScopedContext& context = *_screenContext;
    context.AddServiceToRegisterOverride<LevelControllerBase>(this);
    context.AddServiceToRegisterOverride<QFN::GameController>(GameController);
    context.AddServiceToRegisterOverride<Match3::IBoardInputLock>(GameController);
    context.AddServiceToRegisterOverride<IAllowedMoves>(GameController);
    context.AddServiceToRegisterOverride<Match3::PlayedAttempt>(GameController);
    // The subclass registers its own services here, after the two controllers and ahead of the
    // common ones; OnInitiliazeContext gives it a second turn once those are in.
    RegisterSpecificServices(context, previousContext);

    context.AddServiceToRegisterOverride<ISwapMachine>(&GetNode().GetOrAdd<SwapMachine>());
    _services->Board.Register(context);
    context.AddServiceToRegisterOverride<Match3::GoalsSystem>(_services->Goals);
    _services->Playback.Register(context);
    context.AddServiceToRegisterOverride<SuperBoostSystem>(_services->SuperBoost);
    context.AddServiceToRegisterOverride<Match3::ISuperBoostMeter>(_services->SuperBoost);
    context.AddServiceToRegisterOverride<ExtraBoostersHelper>(_services->ExtraBoosters);
    context.AddServiceToRegisterOverride<Match3::IExtraBoosterPlacer>(_services->ExtraBoosters);
    context.AddServiceToRegisterOverride<Match3::ILevelRules>(_services->BoardLinks);
    context.AddServiceToRegisterOverride<Match3::ILevelEvents>(_services->BoardLinks);
    context.AddServiceToRegisterOverride<Match3::IBoardEventLooks>(_services->BoardLinks);
    RegisterPanels(context);

    OnInitiliazeContext(context, previousContext);
    // The screen's context is handed over last, when the level's services, the subclass's
    // included, have all been added.
    context.RegisterContextOverride(&previousContext);
}

// Looks up the panels below the node and registers them. Those behind an if may be absent from a
// screen, so code that wants one asks with TryResolve and copes with null, as OnShow does for the
// selection indicator.
void LevelControllerBase::RegisterPanels(ScopedContext& context) {
    context.AddServiceToRegisterOverride<OverlaysRenderer>(GetNode().GetInChildren<OverlaysRenderer>(true));
    if (auto* help = GetNode().GetInChildren<TileMechanicHelpPanel>(true))
        context.AddServiceToRegisterOverride<TileMechanicHelpPanel>(help);
    if (auto* character = GetNode().GetInChildren<Match3CharacterController>(true))
        context.AddServiceToRegisterOverride<Match3::IM3CharacterAnimator>(character);
    context.AddServiceToRegisterOverride<IInputController>(&GetNode().GetOrAdd<EasyTouchInputController>());
    if (auto* selection = GetNode().GetInChildren<SelectionIndicator>(true))
        context.AddServiceToRegisterOverride<ISelectionIndicator>(selection);
    context.AddServiceToRegisterOverride<GoalViewHelper>(_services->GoalViews);
    // The same panel is the concrete view for this controller and the moves counter for the board
    // code, so both registrations must point to one object.
    auto* turns = GetNode().GetInChildren<TurnsPanelController>(true);
    context.AddServiceToRegisterOverride<TurnsPanelController>(turns);
    context.AddServiceToRegisterOverride<Match3::IMovesCounter>(turns);
    auto* goalPanel = GetNode().GetInChildren<GoalResourcesPanel>(true);
    context.AddServiceToRegisterOverride<Match3::IGoalDisplay>(goalPanel);
    context.AddServiceToRegisterOverride<GoalResourcesPanel>(goalPanel);
    if (auto* monkey = GetNode().GetInChildren<LevelMonkeyUI>(true))
        context.AddServiceToRegisterOverride<LevelMonkeyUI>(monkey);
    if (auto* description = GetNode().GetInChildren<BoostDescriptionPanel>(true))
        context.AddServiceToRegisterOverride<IBoostDescriptionPanel>(description);
    auto* boostButtons = GetNode().GetInChildren<BoostButtonsController>(true);
    context.AddServiceToRegisterOverride<IBoostButtonsController>(boostButtons);
    context.AddServiceToRegisterOverride<Match3::IBoosterHints>(boostButtons);
    if (auto* superBoost = GetNode().GetInChildren<SuperBoostPanelController>(true)) {
        context.AddServiceToRegisterOverride<SuperBoostPanelController>(superBoost);
        context.AddServiceToRegisterOverride<Match3::ISuperBoostLauncher>(superBoost);
    }
    if (auto* assist = GetNode().GetInChildren<AssistValuesPanelController>(true))
        context.AddServiceToRegisterOverride<AssistValuesPanelController>(assist);

    // Ends the method on a screen without a background, so a panel registered below this line
    // would be skipped there too.
    if (!BackgroundImageController) return;
    UpdateBackgroundImageGetter();
    context.AddServiceToRegisterOverride<QFN::BackgroundImageController>(BackgroundImageController);
}

void LevelControllerBase::UpdateBackgroundImageGetter() {
    auto& getter = BackgroundImageController->BackgroundImageGetter;
    // The cast also gives null for an empty getter, so one line covers both a missing getter and
    // one of another kind. A getter of the right kind is kept along with its state.
    if (!dynamic_cast<LocationBasedBackgroundImageGetter*>(getter.get()))
        getter = std::make_shared<LocationBasedBackgroundImageGetter>();
}

void LevelControllerBase::SetupScoreRules(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    // Updates that do not touch the goal scores are skipped. If the config has no "default"
    // record, the rules keep what they had.
    if (!_services || !updatedConfigs.Overlaps<PBConfig::GoalScoreConfig>()) return;
    if (const auto record = config.Get<PBConfig::GoalScoreConfig>().Find("default"))
        _services->Goals->Rules.SetupGoalScoreConfig(*record);
}

void LevelControllerBase::RefreshGoals() {
    // Reads the goals from the level as it is now, so a retry must restore Level().Goals before
    // calling this.
    GoalsSystem().RefreshForLevel(Level().Goals, Level().Stage(),
                                  Context().Resolve<IAssistGoalBaker>().GenerateAssistGoals(Level()));
}

void LevelControllerBase::Subscribe() {
    // Init and OnShow both end up here. Without this line the first show would leave two listeners
    // for each event, and a single event would be handled twice. An override has to call this
    // version first, or its own listeners are removed again.
    _eventDispatcher->Unsubscribe(this);
    _eventDispatcher->AddListener(this, &LevelControllerBase::OnRemainingMovesChanged);
    _eventDispatcher->AddListener(this, &LevelControllerBase::OnLevelResultPredicted);
    _eventDispatcher->AddListener(this, &LevelControllerBase::OnLevelEnded);
}

void LevelControllerBase::OnRemainingMovesChanged(const RemainingMovesChanged& event) {
    if (TurnsPanelController* turns = Context().TryResolve<TurnsPanelController>()) turns->Setup(event.Data);
}

void LevelControllerBase::ForEachAudioContext(void (*action)(const AudioContextSettings*)) {
    // The pack may be absent, or may lack one of the two contexts; what is missing is skipped, so
    // adding on show and removing on hide go over the same keys.
    const auto resources = Context().TryResolve<IMatch3SharedResourceProvider>();
    if (!resources) return;
    for (const char* key : {Match3ResKeys::Match3SoundsContext, Match3ResKeys::Match3VoiceoverContext}) {
        if (const auto settings = resources->GetAudioContext(key)) action(settings.get());
    }
}

void LevelControllerBase::OnShow() {
    ForEachAudioContext(AudioProxy::AddContext);
    _services->Board.Prepare(Level());
    if (auto selection = Context().TryResolve<ISelectionIndicator>()) selection->SetupSize();
    // Found through the node because the context knows the character only as IM3CharacterAnimator,
    // which is not the type needed here.
    if (auto* character = GetNode().GetInChildren<Match3CharacterController>(true)) character->PrepareFennec(Context());
    if (GoalResourcesPanel* goals = Context().TryResolve<GoalResourcesPanel>()) goals->FillGoals(Level());
    if (BackgroundImageController) BackgroundImageController->Refresh();
    if (auto description = Context().TryResolve<IBoostDescriptionPanel>()) description->Preload(Level());
    if (auto superBoost = Context().TryResolve<SuperBoostPanelController>()) superBoost->Show();
    Context().Resolve<Match3::TileTickPlayer>().Launch();
    // OnHide removed the listeners, so a screen that is shown again without a new Init needs them
    // back.
    Subscribe();
}

void LevelControllerBase::OnHide() {
    // Nothing has been set up before Init, and nothing is left after DisposeContext. Context()
    // would throw in both cases.
    if (!_screenContext) return;
    if (auto description = Context().TryResolve<IBoostDescriptionPanel>()) description->Hide();
    // Playback is hidden before the grid is cleared and the spawned renderers are released, as it
    // works on both.
    Context().Resolve<Match3::Match3SimulationPlayer>().Hide();
    ForEachAudioContext(AudioProxy::RemoveContext);
    BoardView().Clear();
    Context().Resolve<Match3::RendererContainers>().ForceReleaseAllSpawned();
    if (auto superBoost = Context().TryResolve<SuperBoostPanelController>()) superBoost->Hide();
    Context().Resolve<Match3::TileTickPlayer>().Stop();
    _eventDispatcher->Unsubscribe(this);
}

void LevelControllerBase::RetryLevelAfterLose() {
    if (!_levelHolder->level) {
        BDebug::LogError(LogCat::Match3, "[RetryLevelAfterLose] Level has been cleared in the level holder");
        _levelHolder->level = _playerManager->CurrentLevel();
    }
    // Cleared while the level still has the grid that the views were built from; the lines below
    // replace it.
    BoardView().Clear();
    QFN::Level& level = Level();
    level.Goals = _initialLevelState->Goals;
    // Cloned so that the new attempt plays on a grid of its own and the kept state can serve a
    // further retry. With a limit of 20 turns at load, the level is back at 20 whatever the lost
    // attempt did to it.
    level.Grid = _initialLevelState->Grid->Clone();
    level.TurnsLimit = _initialLevelState->TurnsLimit;
    // The retry's pop-up showed the boosters that are equipped, and the player kept them.
    level.EquippedBoostersShown = true;

    // The resets come after the level's data is restored, and the panels are filled last, so that
    // they show the new attempt's goals and turns.
    GameController->ResetOnRetry();
    RefreshGoals();
    _services->SuperBoost->ResetOnRetry();
    _services->Board.Prepare(level);
    if (GoalResourcesPanel* goals = Context().TryResolve<GoalResourcesPanel>()) goals->FillGoals(level);
    if (TurnsPanelController* turns = Context().TryResolve<TurnsPanelController>()) turns->Setup(level.TurnsLimit);
    if (auto selection = Context().TryResolve<ISelectionIndicator>()) selection->ResetOnRetry(level);
    if (auto superBoost = Context().TryResolve<SuperBoostPanelController>()) superBoost->ResetOnRetry(Level());
}

void LevelControllerBase::DisposeContext() {
    // The context is released before the services it refers to are destroyed. Both pointers are
    // then null, so a second call does no harm and a later Init builds them anew. GameController
    // is kept.
    if (_screenContext) _screenContext->ReleaseContext();
    _screenContext.reset();
    _services.reset();
    _levelInitialized = false;
}

void LevelControllerBase::ReleaseByContext(IContext&) {
    // The dispatcher is null if Init was never called. Only the listeners go here; the context and
    // services wait for DisposeContext.
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
}

}  // namespace QFN
