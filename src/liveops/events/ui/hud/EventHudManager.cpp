/*
 * Turns a list of asset references into HUD elements. Each refresh asks for the templates that are
 * wanted and missing, and an answer that is neither empty nor a repeat becomes a node, is checked
 * for its component, started and put in its place. The loading flag is held while requests are
 * counted as open. Init has to come first: without a context a refresh does nothing.
 */
#include "liveops/events/ui/hud/EventHudManager.h"

#include "assets/IAssetsManager.h"
#include "core/context/IContext.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"

namespace QFN {

void EventHudAssetReference::Describe(TypeBuilder<EventHudAssetReference>& type) { QFN_MEMBERS(Asset, Kind); }

// Decides by Kind alone; the pals' case is passed on to the rule of their own reference type.
bool EventHudAssetReference::ShouldBeInstantiated(IContext& context) const {
    switch (Kind) {
        case EventHudAssetKind::Always: return true;
        case EventHudAssetKind::FurryPals: return FurryPalsHudAssetReference().ShouldBeInstantiated(context);
    }
    return false;
}

void EventHudManager::Describe(TypeBuilder<EventHudManager>& type) {
    type.Extends<CustomHudManager>();
    QFN_MEMBERS(_hudAssets, _container, _waypointsContainer);
    type.Optional({"_waypointsContainer"});
}

void EventHudManager::Init(IContext& context) {
    _context = &context;
    _assetsManager = context.Link<IAssetsManager>().Get();
    if (!_container) _container = &GetNode();
}

void EventHudManager::LoadHudElements() {
    if (!_context) return;
    // Counting starts anew with each refresh, though answers to an earlier one may still come;
    // OnLoaded therefore holds the count at zero.
    _assetsToLoad = 0;
    for (int i = 0; i < std::ssize(_hudAssets); ++i) {
        const EventHudAssetReference& reference = _hudAssets[i];
        const std::string name = reference.AssetName();
        if (name.empty() || _instantiatedHudElements.contains(name) || !reference.ShouldBeInstantiated(*_context))
            continue;
        // Counted and flagged before the request, so that an answer that came at once would still
        // balance.
        ++_assetsToLoad;
        SetIsLoading(true);
        _assetsManager->LoadAsync<Template>(name, AssetLoadPriority::InQueue)
            .Then(this, [this, name, i](const IAssetLoaded<Template>& loaded) { OnLoaded(name, i, loaded.Get()); });
        _updateSiblingIndex = true;
    }
}

void EventHudManager::OnLoaded(const std::string& assetName, int index, std::shared_ptr<const Template> loaded) {
    if (--_assetsToLoad <= 0) {
        _assetsToLoad = 0;
        SetIsLoading(false);
    }
    if (!loaded) return BDebug::LogError(LogCat::Hud, "Can't find hud element for : {}", assetName);
    // A refresh while the first load was under way asks for it twice.
    if (_instantiatedHudElements.contains(assetName)) return;
    Node& instance = loaded->Instantiate(_container.Get());
    auto* element = instance.Get<GenericHudDrivenHudComponent>();
    if (!element) {
        // An instance without the component is not recorded, so the next refresh tries the
        // template again.
        instance.Destroy();
        return BDebug::LogError(LogCat::Hud, "Can't find hud element for : {}", assetName);
    }
    element->Init(*_context);
    _instantiatedHudElements.insert_or_assign(assetName, element);
    if (Node* waypoints = element->Waypoints(); waypoints && _waypointsContainer)
        waypoints->SetParent(_waypointsContainer.Get(), true);
    instance.SetSiblingIndex(index);
    element->TryToShow();
}

// However many requests a refresh made, the elements are put in order once, in the next late
// update.
void EventHudManager::LateUpdate() {
    if (std::exchange(_updateSiblingIndex, false)) UpdateSiblingIndexes();
}

void EventHudManager::UpdateSiblingIndexes() {
    for (int i = 0; i < std::ssize(_hudAssets); ++i)
        if (const auto* element = _instantiatedHudElements.Find(_hudAssets[i].AssetName()); element && *element)
            (*element)->GetNode().SetSiblingIndex(i);
}

// Null both for a name that was never made and for an element whose reference is empty.
GenericHudDrivenHudComponent* EventHudManager::Element(std::string_view assetName) const {
    const auto* element = _instantiatedHudElements.Find(assetName);
    return element ? element->Get() : nullptr;
}

}  // namespace QFN
