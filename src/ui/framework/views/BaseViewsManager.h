#pragma once

#include "engine/runtime/Promise.h"
#include "ui/framework/views/BaseController.h"

namespace QFN {

class IAssetsManager;
class IResourceCacheHandle;
class IViewsResources;
class Template;

/// A controller and its view. Pairs of one template share the view.
struct ControllerView {
    [[nodiscard]] bool IsReady() const { return View; }
    [[nodiscard]] bool IsViewReady() const { return !View || View->IsReady(); }

    std::shared_ptr<IController> Controller;
    /// A ScreenType or a ModalsType.
    int ViewType = 0;
    std::string PrefabName;
    Ref<ViewPresenter> View;
    /// What the controller was first initialised over. Once that is gone (the app context of an earlier login), the
    /// controller holds dead services and is made anew.
    Ref<IContext> BuiltOver;
    /// The last try gave no view.
    bool LoadFailed = false;
};
using ControllerViewPtr = std::shared_ptr<ControllerView>;

/// Resolves with null if there is no such template.
Promise<std::shared_ptr<const Template>> LoadTemplate(IContext& context, const std::string& name);

/// Owns controllers and their views: one pair for each class of controller and template. The base of the screens and
/// modals managers, which are components of the main scene.
class BaseViewsManager : public Component, public IContextInitializable {
public:
    void InitializeByContext(IContext& context) override;

    /// Finds or makes the controller, initialises it and gives it its view: `readyView`, one that is cached, or one
    /// that is loaded, which may take some frames. Null if the controller could not be initialised.
    template <class TViewType>
    ControllerViewPtr GetOrCreateController(TViewType type, const ControllerClass& controller, IContext& context,
                                            ViewPresenter* readyView = nullptr);

protected:
    [[nodiscard]] ControllerViewPtr FindPair(const IController& controller) const;
    /// Destroys the view too, unless another pair has it.
    void RemovePair(const ControllerViewPtr& pair);
    [[nodiscard]] bool IsViewShared(const ControllerView& pair) const;
    virtual void PostInstantiatedView(Node& view) {}
    /// Whether a view's template stays loaded once the view has been made from it, for a view that is made again.
    [[nodiscard]] virtual bool KeepsTemplates() const { return true; }
    /// Drops a pair whose context is gone.
    virtual void DisposeStale(const ControllerViewPtr& pair) { RemovePair(pair); }
    void OnDestroy() override { ControllerViewMap.clear(); }

    std::vector<ControllerViewPtr> ControllerViewMap;
    /// The parent of new views; none makes them roots.
    Ref<Node> RootTransform;
    Ref<IContext> _context;
    Service<IAssetsManager> _assetsManager;
    Service<IViewsResources> _viewResources;
    Service<IResourceCacheHandle> ResourceCache;

private:
    struct Request {
        ControllerViewPtr pair;
        ControllerClass controller;
        std::string typeName;
    };

    [[nodiscard]] ViewPresenter* TryGetCachedView(std::string_view prefabName) const;
    void PreloadView(const Request& request);
    ViewPresenter* CacheView(const Template& prefab, std::string_view prefabName);
    static void AttachView(const Request& request, ViewPresenter* view);
};

}  // namespace QFN
