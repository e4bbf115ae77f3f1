/*
 * Drives components through the frame by hooking the runtime's phases: waiting ones are started,
 * the three tick lists run, and the Destroy phase frees what was discarded. The lists hold plain
 * pointers, so Sweep drops components that no longer run from them before it frees anything.
 */
#include "engine/scene/Scene.h"

namespace QFN {

Scene::Scene()
    : _top(new Node(*this, "")),
      _ticks{{{Component::FixedTick, &Component::FixedUpdate},
              {Component::UpdateTick, &Component::Update},
              {Component::LateTick, &Component::LateUpdate}}} {
    Runtime& runtime = Runtime::Current();
    runtime.On(Phase::Start).Add(this, &Scene::StartPending);
    runtime.On(Phase::FixedUpdate).Add(this, [this] { Tick(_ticks[0]); });
    runtime.On(Phase::Update).Add(this, [this] { Tick(_ticks[1]); });
    runtime.On(Phase::LateUpdate).Add(this, [this] { Tick(_ticks[2]); });
    // What was enabled late in the frame still starts before it is first drawn.
    runtime.On(Phase::LateUpdate).Add(this, &Scene::StartPending);
    runtime.On(Phase::Destroy).Add(this, &Scene::Sweep);
    runtime.shuttingDown.Add(this, [this] {
        Clear();
        Sweep();
    });
}

void Scene::Clear() {
    for (const std::vector roots = Roots(); Node * root : roots | std::views::reverse) root->Destroy();
}

void Scene::OnRunningChanged(Component& component) {
    // Stopping removes nothing here. That is left to Sweep, so that a list does not shrink while
    // Tick walks it.
    if (!component._running) return;
    if (!component._started) _unstarted.push_back(&component);
    for (TickList& list : _ticks) {
        // Only ticks that are wanted and not yet listed are added: if Update and Late are wanted
        // and Update is listed, just the Late list grows. Stopping and restarting between sweeps
        // therefore makes no duplicates.
        if (component._wantedTicks & ~component._listedTicks & list.tick) list.components.push_back(&component);
    }
    component._listedTicks |= component._wantedTicks;
}

void Scene::StartPending() {
    // OnStart may enable further components; they join the end of this list and start in the same
    // pass. One that is queued twice starts once, thanks to the exchange.
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component& component = *_unstarted[i];
        if (component._running && !std::exchange(component._started, true)) component.Call(&Component::OnStart);
    }
    _unstarted.clear();
}

void Scene::Tick(TickList& list) {
    StartPending();
    // The count is fixed beforehand, so components listed by a hook wait for the next tick.
    // Indexing survives the vector's growth.
    for (size_t i = 0, count = list.components.size(); i < count; ++i) {
        Component& component = *list.components[i];
        if (component._running && component._started) component.Call(list.hook);
    }
}

void Scene::Sweep() {
    std::erase_if(_unstarted, [](Component* component) { return !component->_running; });
    for (TickList& list : _ticks) {
        std::erase_if(list.components, [&](Component* component) {
            if (component->_running && (component->_wantedTicks & list.tick)) return false;
            // Clearing the bit lets OnRunningChanged list the component again later.
            component->_listedTicks &= ~list.tick;
            return true;
        });
    }
    if (_deadNodes.empty() && _deadComponents.empty()) return;

    // Everything is unhooked before anything is freed: one dead node may lie inside another, and destructors may
    // destroy more.
    std::vector<std::unique_ptr<Node>> nodes;
    // Declared after `nodes` and so destroyed first: components go before the nodes.
    std::vector<std::unique_ptr<Component>> components;
    // Taking the list out first means that whatever a destructor discards lands in a new list, for
    // the next Sweep.
    for (Component* dead : std::exchange(_deadComponents, {})) {
        auto& siblings = dead->_node->_components;
        components.push_back(std::move(*std::ranges::find(siblings, dead, &std::unique_ptr<Component>::get)));
        std::erase(siblings, nullptr);
    }
    for (Node* dead : std::exchange(_deadNodes, {})) {
        std::erase(dead->_parent->_children, dead);
        nodes.emplace_back(dead);
    }
}

}  // namespace QFN
