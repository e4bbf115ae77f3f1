#pragma once

// Small components over the generic resource provider.
#include <map>

#include "assets/resources/HeldResource.h"
#include "engine/scene/Node.h"

namespace QFN {

class Image;
class Text;

/// Shows the template "Animals/<NameValue>" under its node, and keeps each copy for when its name comes back.
class GenericGameObjectLoader : public Component {
public:
    static void Describe(TypeBuilder<GenericGameObjectLoader>& type);
    static void SetupRootContext(IContext& context) { context.Inject(_resourceProvider); }

    /// Call it after changing NameValue; a binding or a clip does so by itself.
    void OnBindingValuesChanged();
    void OnFieldsChanged() override { OnBindingValuesChanged(); }

    std::string NameValue;

protected:
    virtual void HandleGo(Node& newObject) {}
    void OnWake() override { OnBindingValuesChanged(); }
    void OnDestroy() override;

private:
    struct Created {
        HeldResource resource;
        Ref<Node> node;
    };

    static inline Service<GenericResourceProvider> _resourceProvider;
    std::map<std::string, Created> _createdObjectsDict;
};

/// One resource's icon, with an amount that the player has or lacks. The template `ResourceItem` has one.
class ResourceItem : public Component {
public:
    static void Describe(TypeBuilder<ResourceItem>& type);

    void Init(Service<GenericResourceProvider> provider) { _genericResourceProvider = std::move(provider); }
    void SetSprite(std::string_view spriteName);
    void SetAmount(int64_t amount, bool enough);
    void ReleaseLoadedResources() { _loadedSprite.Release(); }

private:
    void OnDestroy() override { ReleaseLoadedResources(); }

    Ref<Image> _image;
    Ref<Text> _requiredText;
    Ref<Text> _notEnoughText;
    Service<GenericResourceProvider> _genericResourceProvider;
    HeldResource _loadedSprite;
};

}  // namespace QFN
