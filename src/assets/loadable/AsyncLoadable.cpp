/*
 * Shows sprites and templates that are asked for by name, with an indicator for the image and
 * prefab views if loading takes a while. A view hides or clears what it had, calls Request, and
 * fills itself in from the callback. Hiding or destroying a view also calls Release. The views
 * differ in what becomes of the old content: an image is switched off, and a prefab's instance is
 * destroyed before the next load.
 */
#include "assets/loadable/AsyncLoadable.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/TypeBuilder.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

/// What is on the device arrives within a few frames, for which an indicator would only flicker.
constexpr double IndicatorDelaySeconds = 0.15;

}  // namespace

void AsyncLoadable::Describe(TypeBuilder<AsyncLoadable>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_indicatorHolder, _loadingIndicatorEnabled);
    type.Optional({"_indicatorHolder"});
}

void AsyncLoadable::OnDestroy() {
    ContextedUiBehaviour::OnDestroy();
    Release();
    if (_loadingIndicator) _loadingIndicator->Destroy();
}

void AsyncLoadable::StartIndicator() {
    // A delay that is already set is left as it is, so repeated calls do not put the indicator
    // off.
    if (!_loadingIndicatorEnabled || _indicatorDelay) return;
    _indicatorDelay = CallAfterRealTime(this, IndicatorDelaySeconds, [this] {
        // Made when it is first needed, then only switched on and off.
        if (!_loadingIndicator) {
            Node* holder = _indicatorHolder ? _indicatorHolder.Get() : &GetNode();
            _loadingIndicator = &Asset<Template>(GenericResourceProvider::LoadingIndicator)->Instantiate(holder);
        }
        _loadingIndicator->SetActive(true);
    });
}

void AsyncLoadable::StopIndicator() {
    // Stopping the delay keeps a load of 0.1 seconds from showing the indicator at all, while one
    // of 0.5 seconds shows it from 0.15 on. The emptied handle lets StartIndicator set a new
    // delay.
    std::exchange(_indicatorDelay, {}).Stop();
    if (_loadingIndicator) _loadingIndicator->SetActive(false);
}

void AsyncLoadableImage::Describe(TypeBuilder<AsyncLoadableImage>& type) {
    type.Extends<AsyncLoadable>();
    QFN_MEMBERS(_secondaryImages);
    type.Optional({"_secondaryImages"});
}

void AsyncLoadableImage::Show(std::string_view spriteName) {
    if (spriteName.empty()) return Hide();
    // The same name is already on its way or shown, and asking again would only make the image
    // flicker.
    if (spriteName == RequestedName()) return;
    Image().SetEnabled(false);
    // Started before the request, so that the callback's StopIndicator has the last word even if
    // the answer comes within the call.
    StartIndicator();
    Request<Sprite>(std::string(spriteName), [this](const std::shared_ptr<const Sprite>& sprite) {
        SetSprite(sprite);
        // Without a sprite the image stays off, as an enabled one would have nothing to show.
        Image().SetEnabled(sprite != nullptr);
        StopIndicator();
    });
}

void AsyncLoadableImage::Show(std::shared_ptr<const Sprite> sprite) {
    Release();
    SetSprite(sprite);
    Image().SetEnabled(true);
    StopIndicator();
}

void AsyncLoadableImage::SetSprite(const std::shared_ptr<const Sprite>& sprite) {
    Image().sprite = sprite;
    // These only take over the sprite; whether they are enabled is left to their owner.
    for (const auto& image : _secondaryImages) {
        if (image) image->sprite = sprite;
    }
}

void AsyncLoadableImage::Hide() {
    Image().sprite = nullptr;
    Image().SetEnabled(false);
    StopIndicator();
    Release();
}

void AsyncLoadablePrefab::Show(std::string_view spriteName, OnInstantiated callback) {
    if (spriteName.empty()) {
        BDebug::LogError(LogCat::Resources, "Trying to load image with empty name");
        return Hide();
    }
    // The callback needs a name that outlives the caller's view. It is copied before Clear in case
    // the view points to text that Clear drops.
    const std::string name(spriteName);
    Clear();
    StartIndicator();
    Request<Template>(name, [this, name, callback = std::move(callback)](const auto& prefab) {
        StopIndicator();
        // Created inactive, so that the callback can fill the instance in before it is first seen.
        _image = &Asset<Template>(prefab, name)->InstantiateInactive(&GetNode());
        _image->SetAsFirstSibling();
        if (callback) callback(*_image);
        // Checked again, since the callback may have destroyed the instance.
        if (_image) _image->SetActive(true);
    });
}

void AsyncLoadablePrefab::Hide() {
    // The instance is kept but inactive; Clear is what destroys it.
    if (_image) _image->SetActive(false);
    StopIndicator();
    Release();
}

void AsyncLoadablePrefab::Clear() {
    Hide();
    if (_image) _image->Destroy();
}

void AsyncLoadableSpriteRenderer::Show(std::string_view spriteName) {
    if (spriteName == RequestedName()) return;
    const Ref<SpriteRenderer> renderer = &GetNode().GetOrAdd<SpriteRenderer>();
    renderer->SetEnabled(false);
    Request<Sprite>(std::string(spriteName), [renderer](const std::shared_ptr<const Sprite>& sprite) {
        // The callback holds a Ref to the renderer instead of the view, and so can tell when the
        // renderer is gone.
        if (!renderer) return;
        renderer->sprite = sprite;
        renderer->SetEnabled(true);
    });
}

void AsyncLoadableGameObject::Describe(TypeBuilder<AsyncLoadableGameObject>& type) {
    type.Extends<AsyncLoadable>();
    QFN_MEMBERS(_nameToLoadOnAwake);
}

void AsyncLoadableGameObject::InitWithContextInternal(IContext& context) {
    // The base goes first, because the name set in the template is requested right below.
    AsyncLoadable::InitWithContextInternal(context);
    if (!Trim(_nameToLoadOnAwake).empty()) LoadInternal(_nameToLoadOnAwake, {});
}

void AsyncLoadableGameObject::Load(std::string_view name, OnInstantiated callback) {
    if (Trim(name).empty()) return;
    // A name set in the template rules out loading by call, so this throws and requests nothing. A
    // blank argument has returned before that, without calling back.
    if (!_nameToLoadOnAwake.empty())
        throw std::logic_error(fmt::format("Another name to load is already set: {}", _nameToLoadOnAwake));
    LoadInternal(std::string(name), std::move(callback));
}

void AsyncLoadableGameObject::LoadInternal(const std::string& name, OnInstantiated callback) {
    Request<Template>(name, [this, name, callback = std::move(callback)](const auto& prefab) {
        // Unlike in AsyncLoadablePrefab, the instance is not created inactive, so the callback
        // gets it after it has been instantiated normally. `_loadedName` changes only now, not
        // when the load is asked for.
        _instantiatedGo = &Asset<Template>(prefab, name)->Instantiate(&GetNode());
        _loadedName = name;
        if (callback) callback(*_instantiatedGo);
    });
}

void AsyncLoadableGameObject::DestroyAndRelease() {
    // The instance goes before the template it was made from is released.
    if (_instantiatedGo) _instantiatedGo->Destroy();
    _loadedName.clear();
    Release();
}

}  // namespace QFN
