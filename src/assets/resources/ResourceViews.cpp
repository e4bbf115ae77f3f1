/*
 * Two components that show what they load by name: one puts copies of templates under its node,
 * the other fills an image and two texts. Both load through HeldResource, which drops a superseded
 * request and gives the resource back when it ends.
 */
#include "assets/resources/ResourceViews.h"

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace QFN {

void GenericGameObjectLoader::Describe(TypeBuilder<GenericGameObjectLoader>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(NameValue);
}

void GenericGameObjectLoader::OnBindingValuesChanged() {
    if (NameValue.empty()) return;
    for (const auto& [name, created] : _createdObjectsDict) {
        if (created.node) created.node->SetActive(name == NameValue);
    }
    // The entry exists from the first request on, but has no node until the load ends. Asking for
    // the name again before then restarts the load and drops the earlier callback, so only one
    // copy is made.
    Created& created = _createdObjectsDict[NameValue];
    if (created.node) return;
    const std::string asset = "Animals/" + NameValue;
    created.resource.Load<Template>(_resourceProvider, this, asset,
                                    [this, asset, name = NameValue](const auto& prefab) {
                                        Node& copy = Asset<Template>(prefab, asset)->InstantiateInactive(&GetNode());
                                        _createdObjectsDict[name].node = &copy;
                                        // NameValue may have changed during the load: if it went
                                        // from "A" to "B", the copy of "A" is kept but stays
                                        // hidden.
                                        copy.SetActive(name == NameValue);
                                        HandleGo(copy);
                                    });
}

void GenericGameObjectLoader::OnDestroy() {
    // The exchanged map lives until the loop is over, so the resources are given back only after
    // Destroy was called on the copies.
    for (const auto& [name, created] : std::exchange(_createdObjectsDict, {})) {
        if (created.node) created.node->Destroy();
    }
}

void ResourceItem::Describe(TypeBuilder<ResourceItem>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_image, _requiredText, _notEnoughText);
}

void ResourceItem::SetSprite(std::string_view spriteName) {
    _loadedSprite.Load<Sprite>(_genericResourceProvider, this, std::string(spriteName),
                               [this](const auto& sprite) { _image->sprite = sprite; });
}

void ResourceItem::SetAmount(int64_t amount, bool enough) {
    // With 5 and false, _requiredText is hidden and _notEnoughText shows "5".
    _requiredText->SetActive(enough);
    _notEnoughText->SetActive(!enough);
    (enough ? _requiredText : _notEnoughText)->SetText(std::to_string(amount));
}

}  // namespace QFN
