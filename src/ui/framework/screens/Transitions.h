#pragma once

// The kinds of transition. All are owned by the transition manager.

#include <functional>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"
#include "engine/runtime/Promise.h"
#include "ui/framework/screens/TransitionPrefab.h"

namespace QFN {

class Template;

/// What a kind is made with.
struct TransitionData {
    /// The names of its pictures' templates.
    std::vector<std::string> Prefabs;
    /// The parent of all pictures.
    Ref<Node> Holder;
    Ref<IContext> Context;
    /// The context of the player's game, while one runs: the events live there.
    std::function<IContext*()> GameContext;
};

class ITransition : public Object {
public:
    /// The kind of that class name. Null if there is none, or it cannot be made without a template of its own.
    [[nodiscard]] static std::shared_ptr<ITransition> Create(std::string_view kind, TransitionData data);

    explicit ITransition(TransitionData data) : _data(std::move(data)) {}

    [[nodiscard]] virtual bool AllowShowingProgressBar() const { return false; }
    [[nodiscard]] virtual bool CanBeEnded() const { return true; }
    /// Resolves once all that can be loaded has been.
    virtual Promise<> Preload() { return Promise<>::Resolved(); }
    /// Loads ahead what it needs for that city.
    virtual void LoadTransitionScreen(const std::string& cityUid) {}
    [[nodiscard]] virtual bool IsLoaded() const { return true; }
    /// False if it has nothing to show.
    virtual bool Begin(ScreenType screen, ScreenType previousScreen) = 0;
    virtual void End();
    [[nodiscard]] virtual bool IsShown() const { return _shown && _shown->IsShown(); }

protected:
    /// Loads a template and makes its picture, once. Never rejected.
    Promise<> LoadPicture(const std::string& name);
    void MakePicture(const std::string& name, const Template& prefab);
    /// False if there is no such picture.
    bool ShowPicture(const std::string& name);

    TransitionData _data;
    OrderedMap<std::string, Ref<TransitionPrefab>> _pictures;

private:
    OrderedMap<std::string, Promise<>> _loads;
    Ref<TransitionPrefab> _shown;
};

class NoTransition : public ITransition {
public:
    using ITransition::ITransition;
    bool Begin(ScreenType screen, ScreenType previousScreen) override;
    void End() override;
    [[nodiscard]] bool IsShown() const override { return true; }

private:
    bool _entersTheGame = false;
};

/// One of its pictures, at random.
class DefaultTransition : public ITransition {
public:
    using ITransition::ITransition;
    [[nodiscard]] bool AllowShowingProgressBar() const override { return true; }
    Promise<> Preload() override;
    [[nodiscard]] bool IsLoaded() const override;
    bool Begin(ScreenType screen, ScreenType previousScreen) override;
    void End() override;

protected:
    [[nodiscard]] virtual const std::string& GetRandomTransition() const;
};

/// The picture of the running side-map event, where it has one.
class EventTransition : public DefaultTransition {
public:
    using DefaultTransition::DefaultTransition;
    [[nodiscard]] bool AllowShowingProgressBar() const override { return false; }
    bool Begin(ScreenType screen, ScreenType previousScreen) override;
};

/// A hint the first time, for long enough to be read; afterwards always the last picture.
class HintTransition : public DefaultTransition {
public:
    static constexpr float HINT_MINIMUM_TIME = 2;

    using DefaultTransition::DefaultTransition;
    [[nodiscard]] bool CanBeEnded() const override;
    bool Begin(ScreenType screen, ScreenType previousScreen) override;
    void End() override;

private:
    [[nodiscard]] const std::string& GetRandomTransition() const override;

    double _startTime = 0;
    bool _wasShown = false;
};

/// The picture of the player's city.
class CityTransition : public ITransition {
public:
    using ITransition::ITransition;
    void LoadTransitionScreen(const std::string& cityUid) override;
    bool Begin(ScreenType screen, ScreenType previousScreen) override;

private:
    [[nodiscard]] std::string PictureOf(const std::string& cityUid) const;
};

class NewLocationUnlockedTransition : public ITransition {
public:
    NewLocationUnlockedTransition(TransitionData data, const Template& prefab);
    bool Begin(ScreenType screen, ScreenType previousScreen) override { return ShowPicture(_pictures.begin()->first); }
    void End() override;
};

}  // namespace QFN
