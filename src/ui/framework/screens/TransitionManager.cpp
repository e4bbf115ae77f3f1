/*
 * Picks what covers a change of screen, keeps it up until it may end, and drives the progress bar
 * and its tips meanwhile. InitializeByContext must run first, since the transitions are made with
 * its context; Load then adds those of ScreenConfig. BeginTransition sets the two screens and the
 * current transition, which decide in the later calls whether the bar may show; a null current
 * transition means that the curtain covers the change. SetProgressValue moves the bar in between,
 * and EndTransition takes the cover down and clears the current transition and the previous
 * screen.
 */
#include "ui/framework/screens/TransitionManager.h"

#include "account/level/ILocationProgress.h"
#include "assets/images/PersistantCacheController.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "config_tables/SystemTables.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "log/BDebug.h"
#include "ui/widgets/behaviours/AnimatorShowable.h"

namespace QFN {
namespace {

constexpr const char* LevelUids[] = {"LevelScreen", "HelpingHands"};

}  // namespace

void TransitionManager::Describe(TypeBuilder<TransitionManager>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_transitionsHolder, _curtain, _progressBarHolder, _progressBar, _progressBarText, _loadingBar,
                _progressEase, _progressTweenTime, _tipsIds, _bundlesLogsText);
    type.TextIds({"_tipsIds"});
    type.NeedsSounds({"TransitionScreenIn", "TransitionScreenOut"});
    type.NeedsTemplates({"Transition_Generic"});
}

void TransitionManager::InitializeByContext(IContext& context) {
    _context = &context;
    // Registered before the configs are read, so these two screens have a transition from the
    // start. ReadConfig may replace the map entries, but _noTransition stays for each change that
    // leaves the loading screen.
    _implementationsByKey["LoadingScreen"] = _noTransition = std::make_shared<NoTransition>(DataOf(""));
    _implementationsByKey["LandingScreen"] = std::make_shared<DefaultTransition>(DataOf("Transition_Generic"));
}

TransitionData TransitionManager::DataOf(std::string_view prefabs) const {
    // The game context is looked up when a transition asks for it, so one that is set after this
    // call is still found.
    TransitionData data{
        .Holder = _transitionsHolder, .Context = _context, .GameContext = [this] { return _gameContext.Get(); }};
    for (const std::string_view name : Split(prefabs, ','))
        if (!Trim(name).empty()) data.Prefabs.emplace_back(Trim(name));
    return data;
}

Promise<> TransitionManager::Preload() {
    std::vector<PromiseBase> loads;
    for (const auto& [uid, transition] : _implementationsByKey) loads.push_back(transition->Preload());
    return WhenAll(loads);
}

void TransitionManager::Load(const IConfig& config) {
    ReadConfig(config);
    // A template that fails to load does not hold this back, since LoadPicture resolves either
    // way.
    Preload().Then(this, [this] { _isReady = true; });
}

void TransitionManager::ReadConfig(const IConfig& config) {
    OrderedMap<std::string, std::shared_ptr<ITransition>> shared;
    const auto add = [&](std::string_view uid, std::string_view kind, std::string_view prefabs) {
        // Screens with the same kind and the same prefab string share one transition, and so its
        // pictures and its state, such as whether a hint was shown. An unknown kind gives null and
        // leaves the entry of that uid as it was.
        auto& transition = shared[fmt::format("{}_{}", kind, prefabs)];
        if (!transition) transition = ITransition::Create(kind, DataOf(prefabs));
        if (transition && !uid.empty()) _implementationsByKey[std::string(uid)] = transition;
    };
    const auto screens = config.Get<FBConfig::ScreenConfig>();
    for (const auto& [uid, screen] : screens) add(uid, screen.Transition(), screen.TransitionPrefab());
    if (!screens.empty()) return;
    BDebug::LogWarning("No screen configs found, creating default transition");
    for (const char* uid : LevelUids) add(uid, "CityTransition", "");
}

bool TransitionManager::IsReady(std::string_view uid) const {
    const auto transition = _implementationsByKey.GetOr(uid);
    // Before the whole load is done, a screen whose own transition is loaded counts as ready.
    return _isReady || (transition && transition->IsLoaded());
}

ScreenFadeOutParams TransitionManager::BeginTransition(ScreenType screen, ScreenType previousScreen) {
    _previousScreen = previousScreen;
    _nextScreen = screen;
    const bool leavesLoading = previousScreen == ScreenType::LoadingScreen;
    _currentTransition = leavesLoading ? _noTransition : _implementationsByKey.GetOr(ToString(screen));
    // One with nothing to show is dropped here, so its End is not called later.
    if (_currentTransition && !_currentTransition->Begin(screen, previousScreen)) _currentTransition = nullptr;
    if (!_currentTransition) _curtain->Show(false);
    if (!leavesLoading) TryEnableLoadingBar();
    if (_bundlesLogsText) _bundlesLogsText->SetEnabled(true);

    if (ShouldShowProgressBar()) _showTipsTween = CallEvery(this, 0, ShowTipsTime, [this] { ShowNewTip(); });
    _progressBar->SetValue(_progressTarget = 0);
    return leavesLoading ? ScreenFadeOutParams{PreFadeOutPause, FadeOutTime} : ScreenFadeOutParams{};
}

void TransitionManager::TryEnableLoadingBar() {
    const auto cities = _context->TryResolve<ILocationProgress>();
    if (!cities || _nextScreen != ScreenType::MapScreen) return;
    const std::string lastUnlocked = cities->GetLastUnlockedLocation();
    if (!lastUnlocked.empty() && lastUnlocked != CurrentLocationUid(*_context)) _loadingBar->Show();
}

bool TransitionManager::IsShown() const {
    return _currentTransition ? _currentTransition->IsShown() : _curtain->IsVisible();
}

bool TransitionManager::ShouldShowProgressBar() const {
    return _previousScreen != ScreenType::None && !HasAny(_nextScreen, ScreenType::Levels) && _currentTransition &&
           _currentTransition->AllowShowingProgressBar();
}

bool TransitionManager::CanShowProgressBar() const { return ShouldShowProgressBar() && _currentTransition->IsShown(); }

void TransitionManager::SetProgressValue(float value) {
    if (!CanShowProgressBar()) return;
    // The holder is switched on before the check for an equal target, so that a first value of 0
    // also brings up the bar.
    if (!HasAny(_previousScreen, ScreenType::Map)) _progressBarHolder->SetActive(true);
    if (std::exchange(_progressTarget, value) == value) return;
    _currentProgressTween.Kill();
    if (value == 0) return _progressBar->SetValue(0);
    // Starts from the value on display, not from the old target: a bar at 0.2 on its way to 0.3
    // that is sent to 0.5 runs from 0.2 to 0.5.
    _currentProgressTween = Tweens::Value(this, _progressBar->Value(), value, _progressTweenTime, [this](float shown) {
                                _progressBar->SetValue(shown);
                            }).SetEase(_progressEase);
}

void TransitionManager::ShowNewTip() {
    if (_tipsIds.empty()) return;
    const std::string textId = Random::Pick(_tipsIds);
    const auto texts = _context ? _context->TryResolve<ILocalizationManager>() : Service<ILocalizationManager>();
    const std::string tip = texts ? texts->getLocalizedText(textId) : "";
    if (!tip.empty()) _progressBarText->SetText(tip);
}

Routine TransitionManager::EndTransition() {
    if (HasAny(_nextScreen, ScreenType::Map | ScreenType::MainScreen)) {
        // Preload does not load city pictures, so the one for the current city is loaded here,
        // before a level is entered. Without it CityTransition has nothing to show and the curtain
        // stands in.
        for (const char* uid : LevelUids)
            if (const auto level = _implementationsByKey.GetOr(uid))
                level->LoadTransitionScreen(CurrentLocationUid(*_context));
    }
    co_await While([&] { return _currentTransition && !_currentTransition->CanBeEnded(); });
    if (const auto ending = std::exchange(_currentTransition, nullptr)) ending->End();
    _curtain->Hide(false);
    _loadingBar->Hide();
    _progressBarHolder->SetActive(false);
    if (_bundlesLogsText) {
        _bundlesLogsText->SetText("");
        _bundlesLogsText->SetEnabled(false);
    }
    _showTipsTween.Stop();
    _currentProgressTween.Kill();
    _previousScreen = ScreenType::None;
}

}  // namespace QFN
