/*
 * Makes controllers, finds or loads their views and joins the two into pairs kept in
 * ControllerViewMap. GetOrCreateController initialises the controller and then attaches a given or
 * cached view at once, or lets PreloadView load the template and attach the view in a later
 * callback. Both ways end in AttachView, which records success or failure on the pair. Pairs with
 * the same prefab name share one view, so RemovePair destroys a view only when no other pair has
 * it.
 */
#include "ui/framework/views/BaseViewsManager.h"

#include "assets/IAssetsManager.h"
#include "assets/resources/IResourceCache.h"
#include "base/TypeName.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Template.h"
#include "log/BDebug.h"
#include "ui/framework/views/ViewsResources.h"

namespace QFN {

Promise<std::shared_ptr<const Template>> LoadTemplate(IContext& context, const std::string& name) {
    return context.Resolve<IAssetsManager>().LoadAsync<Template>(name).Then(
        Owner::Forever(), [](IAssetLoaded<Template> loaded) {
            // The caller holds the template for as long as it needs it. The load's own count goes back at once, or
            // the assets manager could never let the template go.
            std::shared_ptr<const Template> prefab = loaded.Get();
            loaded.Dispose();
            return prefab;
        });
}

void BaseViewsManager::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_assetsManager, _viewResources, ResourceCache);
}

template <class TViewType>
ControllerViewPtr BaseViewsManager::GetOrCreateController(TViewType type, const ControllerClass& controller,
                                                          IContext& context, ViewPresenter* readyView) {
    const auto name = _viewResources->GetPrefabName(type);
    if (!name) BDebug::LogError(LogCat::CoreViews, "Can't find prefab name for type:{}", type);
    const std::string prefabName = name.value_or("");

    const auto find = [&] {
        // A pair is known by the controller's exact class and its prefab name together, so one
        // class can have several pairs, each with another template.
        return std::ranges::find_if(ControllerViewMap, [&](const ControllerViewPtr& pair) {
            const IController& existing = *pair->Controller;
            return typeid(existing) == *controller.type && pair->PrefabName == prefabName;
        });
    };
    // A pair whose first context has gone is dropped before the real search. The call gets its own
    // copy of the pointer, because the removal erases the element that stale points to.
    if (const auto stale = find(); stale != ControllerViewMap.end() && !(*stale)->BuiltOver)
        DisposeStale(ControllerViewPtr(*stale));
    // Searched again, since the removal may have made the earlier iterator invalid.
    const auto found = find();
    const bool isNew = found == ControllerViewMap.end();
    const auto pair =
        isNew ? std::make_shared<ControllerView>(controller.create(), ToUnderlying(type), prefabName) : *found;
    if (isNew) pair->BuiltOver = &context;
    if (isNew) ControllerViewMap.push_back(pair);
    // A pair that was found is initialised again over the new context. If that fails it stays in
    // the list, while a new pair is taken out again.
    if (!Guard(TypeName(*controller.type), [&] { pair->Controller->Init(context); })) {
        if (isNew) RemovePair(pair);
        return nullptr;
    }

    const Request request{pair, controller, ToString(type)};
    pair->LoadFailed = false;
    // A view from the caller comes before a cached one, and a template is loaded only when there
    // is neither.
    ViewPresenter* view = readyView ? readyView : TryGetCachedView(prefabName);
    view ? AttachView(request, view) : PreloadView(request);
    return pair;
}
// The template's body is in this source file, so a further enum of view types needs its own
// instantiation here or its callers will not link.
template ControllerViewPtr BaseViewsManager::GetOrCreateController(ScreenType, const ControllerClass&, IContext&,
                                                                   ViewPresenter*);
template ControllerViewPtr BaseViewsManager::GetOrCreateController(ModalsType, const ControllerClass&, IContext&,
                                                                   ViewPresenter*);

ViewPresenter* BaseViewsManager::TryGetCachedView(std::string_view prefabName) const {
    for (const auto& pair : ControllerViewMap)
        if (pair->View && pair->PrefabName == prefabName) return pair->View;
    return nullptr;
}

void BaseViewsManager::PreloadView(const Request& request) {
    const std::string name = request.pair->PrefabName;
    LoadTemplate(*_context, name)
        .Then(this,
              [this, request, name](const std::shared_ptr<const Template>& prefab) {
                  // The load may end frames later. By then the pair may have been removed, or
                  // another request may have given it a view; the request keeps the pair's memory
                  // alive so that both can be checked.
                  if (!FindPair(*request.pair->Controller) || request.pair->View) return;
                  if (!prefab)
                      BDebug::LogError(LogCat::CoreViews, "Can't find view for type:{} name:{}", request.typeName,
                                       name);
                  // A missing template also goes through AttachView, with null, so that the pair
                  // is marked as failed.
                  AttachView(request, prefab ? CacheView(*prefab, name) : nullptr);
                  // Once the promise has let go of it too.
                  if (prefab && !KeepsTemplates())
                      CallNextFrame(this, [this, name] { _assetsManager->ReleaseAsset(name); });
              })
        .Catch(this, [request, name](const std::exception& error) {
            BDebug::LogError(LogCat::CoreViews, "The view {} could not be made: {}", name, error.what());
            request.pair->LoadFailed = true;
        });
}

ViewPresenter* BaseViewsManager::CacheView(const Template& prefab, std::string_view prefabName) {
    // Two controllers can be waiting for the same template. The first callback makes the view and
    // the second finds it here, so the template is not instantiated twice.
    if (ViewPresenter* cached = TryGetCachedView(prefabName)) return cached;
    // Made active, so that its components have woken by the time that the view is initialised.
    Node& node = prefab.Instantiate(RootTransform);
    PostInstantiatedView(node);
    node.SetActive(false);
    auto* view = node.Get<ViewPresenter>();
    // A template without a presenter on its top node is of no use as a view, so its node is not
    // left in the scene.
    if (!view) node.Destroy();
    return view;
}

void BaseViewsManager::AttachView(const Request& request, ViewPresenter* view) {
    ControllerView& pair = *request.pair;
    // Stored before the check, so even a view that the controller rejects belongs to the pair: it
    // is found as cached, and RemovePair can destroy it.
    pair.View = view;
    if (request.controller.acceptsView(view)) {
        pair.LoadFailed = !Guard(pair.PrefabName, [&] { pair.Controller->SetView(view); });
        return;
    }
    pair.LoadFailed = true;
    BDebug::LogError(LogCat::CoreViews, "Can't find view for type:{} ctrl:{} view:{}", request.typeName,
                     TypeName(*request.controller.type), view ? TypeName(typeid(*view)) : pair.PrefabName);
}

ControllerViewPtr BaseViewsManager::FindPair(const IController& controller) const {
    for (const auto& pair : ControllerViewMap)
        if (pair->Controller.get() == &controller) return pair;
    return nullptr;
}

bool BaseViewsManager::IsViewShared(const ControllerView& pair) const {
    // Compares the views themselves, not the prefab names. A pair without a view shares nothing.
    return pair.View && std::ranges::any_of(ControllerViewMap, [&](const ControllerViewPtr& other) {
               return other.get() != &pair && other->View.Get() == pair.View.Get();
           });
}

void BaseViewsManager::RemovePair(const ControllerViewPtr& pair) {
    if (pair->View && !IsViewShared(*pair)) pair->View->GetNode().Destroy();
    pair->Controller->Expire();
    // The call may come from one of the controller's own methods.
    CallNextFrame(this, [pair] {});
    // The argument may refer to an element of this very list. Erasing shifts the elements while it
    // compares them, so it compares against a copy.
    std::erase(ControllerViewMap, ControllerViewPtr(pair));
}

}  // namespace QFN
