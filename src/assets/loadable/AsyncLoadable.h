#pragma once

// Components that fill themselves with an asset by name, downloading its bundle if need be.
#include "assets/resources/HeldResource.h"
#include "core/ui/ContextedUiBehaviour.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace QFN {

/// What the four below share: the resource that they hold, and the indicator that shows while it loads.
class AsyncLoadable : public ContextedUiBehaviour {
public:
    using OnInstantiated = std::function<void(Node&)>;

    static void Describe(TypeBuilder<AsyncLoadable>& type);

    /// Gives the resource back, and drops a load under way. What is shown stays.
    void Release() { _resource.Release(); }

protected:
    void InitWithContextInternal(IContext& context) override { context.Inject(_genericResourceProvider); }
    void OnDestroy() override;

    /// In place of the last request.
    template <class T>
    void Request(const std::string& name, std::function<void(const std::shared_ptr<const T>&)> onLoaded) {
        LazyInit();
        _resource.Load<T>(_genericResourceProvider, this, name, std::move(onLoaded));
    }
    [[nodiscard]] const std::string& RequestedName() const { return _resource.Name(); }

    /// The indicator appears only if the wait is long enough to be noticed.
    void StartIndicator();
    void StopIndicator();

private:
    Ref<Node> _indicatorHolder;
    bool _loadingIndicatorEnabled = true;

    Service<GenericResourceProvider> _genericResourceProvider;
    HeldResource _resource;
    Ref<Node> _loadingIndicator;
    RoutineHandle _indicatorDelay;
};

/// Shows a sprite on its node's Image. The template `LoadablePicture` has one.
class AsyncLoadableImage : public AsyncLoadable {
public:
    static void Describe(TypeBuilder<AsyncLoadableImage>& type);

    /// The same name again does nothing.
    void Show(std::string_view spriteName);
    void Show(std::shared_ptr<const Sprite> sprite);
    void SetSprite(const std::shared_ptr<const Sprite>& sprite);
    void Hide();
    [[nodiscard]] QFN::Image& Image() { return GetNode().GetOrAdd<QFN::Image>(); }

private:
    std::vector<Ref<QFN::Image>> _secondaryImages;
};

/// Shows one copy of a template, behind its node's other children.
class AsyncLoadablePrefab : public AsyncLoadable {
public:
    /// In place of the last one. The callback gets the copy before it is activated.
    void Show(std::string_view spriteName, OnInstantiated callback = {});
    void Hide();
    void Clear();

private:
    Ref<Node> _image;
};

/// Shows a sprite on its node's SpriteRenderer.
class AsyncLoadableSpriteRenderer : public AsyncLoadable {
public:
    /// The same name again does nothing.
    void Show(std::string_view spriteName);
};

/// Makes a copy of a template under its node: the one that its own template names, or the one that it is told to.
class AsyncLoadableGameObject : public AsyncLoadable {
public:
    static void Describe(TypeBuilder<AsyncLoadableGameObject>& type);

    /// An earlier copy stays. Throws if the component's template names one.
    void Load(std::string_view name, OnInstantiated callback = {});
    [[nodiscard]] bool IsLoadedName(std::string_view name) const { return _loadedName == name; }
    void DestroyAndRelease();

private:
    void InitWithContextInternal(IContext& context) override;
    void UnInitWithContextInternal(IContext* context) override { DestroyAndRelease(); }
    void LoadInternal(const std::string& name, OnInstantiated callback);

    std::string _nameToLoadOnAwake;
    std::string _loadedName;
    Ref<Node> _instantiatedGo;
};

}  // namespace QFN
