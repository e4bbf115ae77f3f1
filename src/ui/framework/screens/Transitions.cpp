/*
 * Implements the ways to cover a change of screen, from no picture at all to one chosen at random,
 * by event or by city. Pictures are made inactive and kept by name, and Begin shows one of them;
 * where the one it needs is missing it returns false, and the manager falls back to its curtain.
 * End starts the outro but keeps hold of the picture, so a picture that was fully in counts as
 * shown until its outro is over.
 */
#include "ui/framework/screens/Transitions.h"

#include "ui/framework/screens/IEventTransitionProvider.h"

#include "assets/images/PersistantCacheController.h"
#include "base/Random.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "core/audio/AudioProxy.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "ui/framework/views/BaseViewsManager.h"
#include "ui/widgets/theme/IThemeManager.h"

namespace QFN {
namespace {

constexpr std::string_view SoundIn = "TransitionScreenIn";
constexpr std::string_view SoundOut = "TransitionScreenOut";

}  // namespace

std::shared_ptr<ITransition> ITransition::Create(std::string_view kind, TransitionData data) {
    if (kind == "NoTransition") return std::make_shared<NoTransition>(data);
    if (kind == "DefaultTransition") return std::make_shared<DefaultTransition>(data);
    if (kind == "CityTransition") return std::make_shared<CityTransition>(data);
    if (kind == "EventTransition") return std::make_shared<EventTransition>(data);
    if (kind == "HintTransition") return std::make_shared<HintTransition>(data);
    return nullptr;
}

void ITransition::End() {
    if (_shown) _shown->Hide();
}

Promise<> ITransition::LoadPicture(const std::string& name) {
    if (_pictures.contains(name)) return Promise<>::Resolved();
    // A load under way is shared. One that failed left no picture, so a later call tries it again.
    if (_loads.contains(name) && _loads[name].IsPending()) return _loads[name];
    const Promise<> done = _loads[name] = Promise<>();
    LoadTemplate(*_data.Context, name)
        .Then(this,
              [this, name](const std::shared_ptr<const Template>& prefab) {
                  if (prefab) MakePicture(name, *prefab);
              })
        .Catch(this,
               [name](const std::exception& error) {
                   BDebug::LogError(LogCat::CoreViews, "The transition {} could not be made: {}", name, error.what());
               })
        .Finally(this, [done] { done.Resolve(); });
    // The promise resolves after a failure too, so waiting for several pictures is not cut short
    // by one. Whether a picture was made shows in _pictures.
    return done;
}

void ITransition::MakePicture(const std::string& name, const Template& prefab) {
    auto& picture = prefab.InstantiateInactive(_data.Holder).Require<TransitionPrefab>();
    _pictures[name] = &picture;
}

bool ITransition::ShowPicture(const std::string& name) {
    // A missing picture also clears the last one, so that End does not hide a picture of an
    // earlier change.
    _shown = _pictures.GetOr(name);
    if (_shown) _shown->Show();
    return _shown;
}

bool NoTransition::Begin(ScreenType screen, ScreenType previousScreen) {
    _entersTheGame =
        previousScreen == ScreenType::LoadingScreen && HasAny(screen, ScreenType::MapScreen | ScreenType::MainScreen);
    return true;
}

void NoTransition::End() {
    if (_entersTheGame) AudioProxy::PlaySound(SoundOut);
}

Promise<> DefaultTransition::Preload() {
    const auto themes = _data.Context->TryResolve<IThemeManager>();
    std::vector<PromiseBase> loads;
    for (const std::string& name : _data.Prefabs) {
        if (themes && !_pictures.contains(name)) {
            // A themed picture takes the plain name, so LoadPicture below finds it and does not
            // load the default one. The theme must therefore be asked first.
            if (const auto themed = themes->GetThemedTransition(name)) MakePicture(name, *themed);
        }
        loads.push_back(LoadPicture(name));
    }
    return WhenAll(loads);
}

bool DefaultTransition::IsLoaded() const {
    return std::ranges::all_of(_data.Prefabs, [&](const std::string& name) { return _pictures.contains(name); });
}

bool DefaultTransition::Begin(ScreenType screen, ScreenType previousScreen) {
    if (previousScreen != ScreenType::LevelScreen) AudioProxy::PlaySound(SoundIn);
    // IsLoaded is true for an empty list, hence the separate check, without which there would be
    // nothing to pick from. With 3 names and 2 pictures made, the result is false.
    return !_data.Prefabs.empty() && IsLoaded() && ShowPicture(GetRandomTransition());
}

void DefaultTransition::End() {
    AudioProxy::PlaySound(SoundOut);
    ITransition::End();
}

const std::string& DefaultTransition::GetRandomTransition() const { return Random::Pick(_data.Prefabs); }

bool EventTransition::Begin(ScreenType screen, ScreenType previousScreen) {
    // The side-map event of the moment may bring a picture of its own, made once under its uid; it comes in silently,
    // and only the generic picture that stands in for it plays the sound of one.
    IContext* game = _data.GameContext ? _data.GameContext() : nullptr;
    const auto events = game ? game->TryResolve<IEventTransitionProvider>() : nullptr;
    if (const auto picture = events ? events->CurrentEventTransition() : IEventTransitionProvider::Picture{};
        picture.Prefab) {
        if (!_pictures.contains(picture.Uid)) MakePicture(picture.Uid, *picture.Prefab);
        return ShowPicture(picture.Uid);
    }
    return DefaultTransition::Begin(screen, previousScreen);
}

// With a start at 10.0, the first hint may not end at 11.5 but may at 12.1. Its intro counts
// towards that time.
bool HintTransition::CanBeEnded() const { return _wasShown || Time::Real() - _startTime > HINT_MINIMUM_TIME; }

bool HintTransition::Begin(ScreenType screen, ScreenType previousScreen) {
    _startTime = Time::Real();
    return DefaultTransition::Begin(screen, previousScreen);
}

void HintTransition::End() {
    DefaultTransition::End();
    // Set here and not in Begin, where it would let the first hint end at once.
    _wasShown = true;
}

const std::string& HintTransition::GetRandomTransition() const {
    const int last = std::ssize(_data.Prefabs) - 1;
    // Begin has made sure that the list is not empty. With 3 names, a later change takes index 2.
    return _data.Prefabs[_wasShown ? last : Random::Range(0, last)];
}

void CityTransition::LoadTransitionScreen(const std::string& cityUid) {
    if (const std::string name = PictureOf(cityUid); !name.empty()) LoadPicture(name);
}

bool CityTransition::Begin(ScreenType screen, ScreenType previousScreen) {
    // A city without a picture, or one whose picture is still loading, gives false.
    return ShowPicture(PictureOf(CurrentLocationUid(*_data.Context)));
}

std::string CityTransition::PictureOf(const std::string& cityUid) const {
    const auto city = _data.Context->Resolve<IConfig>().Get<FBConfig::LocationConfig>().Find(cityUid);
    return city ? std::string(city.TransitionPrefab()) : "";
}

NewLocationUnlockedTransition::NewLocationUnlockedTransition(TransitionData data, const Template& prefab)
    : ITransition(std::move(data)) {
    // Made here so that Begin, which takes the first picture, has one to take.
    MakePicture(prefab.Name(), prefab);
}

void NewLocationUnlockedTransition::End() {
    AudioProxy::PlaySound(SoundOut);
    ITransition::End();
}

}  // namespace QFN
