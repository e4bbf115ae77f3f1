#pragma once

#include <map>

#include "account/player/IPlayerManager.h"
#include "core/audio/AudioProxy.h"
#include "log/BDebug.h"
#include "world/cities/LocationManager.h"
#include "world/map/location/FragmentController.h"

namespace QFN {

/// The pace at which new markers land, in seconds.
struct LevelsRevealingSettings {
    static void Describe(TypeBuilder<LevelsRevealingSettings>& type);

    float BaseDelayBetweenMarkersAppearing = 0.4f;
    float DelayBetweenMarkersAppearingMultiplier = 0.8f;
    /// After this long the map goes on, whether or not all have landed.
    float MovingLength = 2;
};

/// A marker of one saved state, as its manager sees it.
class IInteractiveItemController {
public:
    virtual ~IInteractiveItemController() = default;
    /// Null until it is placed.
    [[nodiscard]] virtual ILoadableGroup* LoadableGroup() const = 0;
    [[nodiscard]] virtual const std::string& GetSourceUid() const = 0;
};

/// Puts one kind of marker on the map. Owned by the map view's context, and driven by the location controller.
class IInteractiveItemsManager : public ContextService {
public:
    /// The marker was tapped.
    virtual void PickInteractiveItem(IInteractiveItemController& controller, ILoadableGroup* loadableGroup) = 0;
    virtual void InitializeItems(const std::string& locationUid) = 0;
    virtual void RefreshItemsStates() = 0;
    virtual void UpdateLoadableGroupItems(ILoadableGroup& loadableGroup, LoadResult loadResult) = 0;
    /// What has not been revealed yet stays due.
    virtual void StopRevealing() = 0;
};

/// The component of a marker that stands for a saved state of class `T`: it knows its state, its manager and its
/// fragment, and passes a tap on to the manager. Its concrete marker describes `OnClick` for its button.
template <class T>
class InteractiveItemController : public Component, public IInteractiveItemController {
public:
    [[nodiscard]] ILoadableGroup* LoadableGroup() const override { return _loadableGroup.Get(); }
    [[nodiscard]] const std::string& GetSourceUid() const override { return State->SourceUid; }
    [[nodiscard]] const std::shared_ptr<T>& GetState() const { return State; }

    void OnClick() {
        if (Manager) Manager->PickInteractiveItem(*this, LoadableGroup());
    }

protected:
    /// Takes its place in the fragment at once, unless it is to show later.
    void Init(std::shared_ptr<T> state, Vec2 position, IInteractiveItemsManager& manager, ILoadableGroup& group,
              MapLayer layer) {
        State = std::move(state);
        _position = position;
        Manager = &manager;
        _loadableGroup = &group;
        if (DelayToShow == 0) group.AddItem(GetNode(), layer, position);
    }
    [[nodiscard]] Vec2 Position() const { return _position; }

    std::shared_ptr<T> State;
    Ref<IInteractiveItemsManager> Manager;
    /// Seconds; when not 0 the marker places itself in its fragment when it sees fit.
    float DelayToShow = 0;

private:
    /// In map pixels.
    Vec2 _position{};
    Ref<ILoadableGroup> _loadableGroup;
};

/// Sorts the city's saved states of class `T` into the fragments, and reveals new ones one after another.
template <class T>
class InteractiveItemsManager : public IInteractiveItemsManager {
public:
    using StatePtr = std::shared_ptr<T>;

    void InitializeByContext(IContext& context) override { context.Inject(_locationManager, PlayerManager); }
    void ReleaseByContext(IContext& context) override {
        StopRevealing();
        ForgetFragments();
    }
    void SetupLevelsRevealingSettings(const LevelsRevealingSettings& settings) { _levelsRevealingSettings = settings; }

    void InitializeItems(const std::string& locationUid) override {
        _locationManager->InitStateOfLocation(locationUid);
        StatesMap.clear();
        // A login may have put another saved game in place of the one that was sorted.
        _statesByLoadable.clear();
        DeferredList.clear();
        for (const StatePtr& state : PlayerManager->CurrentLocation()->template GetStates<T>())
            StatesMap[state->SourceUid] = state;
        UpdateAllStates();
    }

    void RefreshItemsStates() override {
        for (const auto& [uid, state] : StatesMap) UpdateState(*state);
    }

    void UpdateLoadableGroupItems(ILoadableGroup& group, LoadResult loadResult) override {
        if (loadResult == LoadResult::Load) CreateItems(group);
        if (loadResult == LoadResult::Reload) ShowItems(group);
        if (loadResult == LoadResult::Unload) HideItems(group);
    }

    void StopRevealing() override { StopRoutines(this); }

protected:
    /// In map pixels.
    [[nodiscard]] virtual Vec2 GetOriginalPosition(const T& state) const = 0;
    virtual void UpdateAllStates() {}
    virtual void UpdateState(T& state) = 0;
    /// Makes or refreshes the state's marker in the fragment.
    virtual void VisualizeState(const StatePtr& state, ILoadableGroup& group) = 0;
    /// The fragment has come into view for the first time.
    virtual void CreateItems(ILoadableGroup& group) {
        for (const StatePtr& state : StatesIn(group)) {
            UpdateState(*state);
            VisualizeState(state, group);
        }
        StartDeferredVisualize();
    }
    /// The fragment is in view again.
    virtual void ShowItems(ILoadableGroup& group) { SetItemsActive(group, true); }
    virtual void HideItems(ILoadableGroup& group) { SetItemsActive(group, false); }
    /// A state to reveal whose fragment is in view.
    virtual void OnDeferredVisualize(const StatePtr& state, ILoadableGroup& group, bool last) {}
    /// A state to reveal whose fragment is out of view: it shows as usual when its fragment comes.
    virtual void OnDifferedInit(const StatePtr& state, bool last) {}
    virtual void OnDeferredVisualisationCompleted() {}

    /// The items of a fragment come and go with it.
    void AddItem(ILoadableGroup& group, Node& item) {
        _items[&group].emplace_back(&item);
        _groupOfItem[&item] = &group;
    }
    void RemoveItem(ILoadableGroup& group, Node& item) {
        const auto found = _items.find(&group);
        if (found == _items.end()) {
            std::string groups;
            for (const auto& [known, items] : _items) groups += known->Uid + ",";
            return BDebug::LogError(LogCat::General, "Trying to remove item {} but it was not present. _items={}",
                                    group.Uid, groups);
        }
        std::erase_if(found->second, [&](const Ref<Node>& known) { return !known || known.Get() == &item; });
    }
    /// False once its fragment is forgotten, as at the end of the map's context.
    [[nodiscard]] bool HasItem(Node& item) const { return _groupOfItem.contains(&item); }
    void RemoveItem(Node& item) {
        const auto found = _groupOfItem.find(&item);
        if (found == _groupOfItem.end())
            return BDebug::LogError(LogCat::General, "Couldn't find group for item {}", item.name);
        RemoveItem(*found->second, item);
        _groupOfItem.erase(found);
    }
    [[nodiscard]] bool HasStatesOf(ILoadableGroup& group) const { return _statesByLoadable.contains(&group); }
    /// Forgets which states lie in which fragment, and every item.
    void ForgetFragments() {
        _statesByLoadable.clear();
        _items.clear();
        _groupOfItem.clear();
    }

    [[nodiscard]] const std::vector<StatePtr>& StatesIn(ILoadableGroup& group) {
        const auto [entry, isNew] = _statesByLoadable.try_emplace(&group);
        if (!isNew) return entry->second;
        for (const auto& [uid, state] : StatesMap) {
            if (group.Contains(GetOriginalPosition(*state))) entry->second.push_back(state);
        }
        return entry->second;
    }

    void StartDeferredVisualize() {
        if (_reveal || DeferredList.empty()) return OnDeferredVisualisationCompleted();
        AudioProxy::PlaySound("Next10LevelsUnlocking");
        CallAfter(this, _levelsRevealingSettings.MovingLength, [this] { OnDeferredVisualisationCompleted(); });
        _reveal = StartRoutine(this, RunDeferredVisualize(std::exchange(DeferredList, {})));
    }

    /// By source uid, in the saved order.
    OrderedMap<std::string, StatePtr> StatesMap;
    std::vector<StatePtr> DeferredList;
    Service<IPlayerManager> PlayerManager;
    Service<LocationManager> _locationManager;

private:
    Routine RunDeferredVisualize(std::vector<StatePtr> states) {
        float delay = _levelsRevealingSettings.BaseDelayBetweenMarkersAppearing;
        for (const StatePtr& state : states) {
            co_await Seconds(delay);
            delay *= _levelsRevealingSettings.DelayBetweenMarkersAppearingMultiplier;
            const bool last = state == states.back();
            if (ILoadableGroup* group = GetLoadableForState(state)) {
                OnDeferredVisualize(state, *group, last);
            } else {
                OnDifferedInit(state, last);
            }
        }
    }

    void SetItemsActive(ILoadableGroup& group, bool active) {
        const auto found = _items.find(&group);
        if (found == _items.end()) return;
        for (const Ref<Node>& item : found->second) {
            if (item) item->SetActive(active);
        }
    }

    /// Null also for a fragment that is out of view now.
    [[nodiscard]] ILoadableGroup* GetLoadableForState(const StatePtr& state) const {
        for (const auto& [group, states] : _statesByLoadable) {
            if (std::ranges::count(states, state)) return group->CurrentState == LoadResult::Unload ? nullptr : group;
        }
        BDebug::LogWarning(LogCat::General, "Couldn't find loadable group for {}", state->SourceUid);
        return nullptr;
    }

    std::map<ILoadableGroup*, std::vector<StatePtr>> _statesByLoadable;
    std::map<ILoadableGroup*, std::vector<Ref<Node>>> _items;
    std::map<const Node*, ILoadableGroup*> _groupOfItem;
    LevelsRevealingSettings _levelsRevealingSettings;
    RoutineHandle _reveal;
};

}  // namespace QFN
