#pragma once

#include "core/context/Service.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Small components that views of every kind use.
namespace QFN {

class IGameEventResourceManager;

/// Tells when the slider on its node is taken hold of and let go, with its value then.
class SliderWrapper : public Component, public IPressHandler {
public:
    [[nodiscard]] float SliderValue() const;
    void SetSliderValue(float value);

    void OnPointerDown(const PointerEvent&) override { OnStartDragEvent(SliderValue()); }
    void OnPointerUp(const PointerEvent&) override { OnEndDragEvent(SliderValue()); }

    Signal<float> OnStartDragEvent;
    Signal<float> OnEndDragEvent;
};

/// Draws nothing and catches the touches on its rectangle.
class Touchable : public HitArea {};

/// Catches only the touches within a horizontal band.
class TouchableExtention : public Touchable {
public:
    /// Heights in the world, as Node::WorldRect gives them; both belong to the band.
    void SetAnchors(float top, float bottom);
    [[nodiscard]] bool Covers(Vec2 point) const override;

private:
    float _top = INFINITY;
    float _bottom = -INFINITY;
};

class TextCustomOutlineModifier : public Component {
public:
    static void Describe(TypeBuilder<TextCustomOutlineModifier>& type);

    void SetOutlineColor(Color color);

private:
    /// The one on the same node when unbound.
    Ref<Text> _text;
};

/// The outline that a look gives a text: none for a plain text.
struct TextMaterial {
    static void Describe(TypeBuilder<TextMaterial>& type);
    [[nodiscard]] static TextMaterial Of(const Text& text) { return {text.outline, text.outlineColor}; }
    void ApplyTo(Text& text) const {
        text.outline = outline;
        text.outlineColor = outlineColor;
    }

    float outline = 0;
    Color outlineColor = Color::Black();
};

/// Asks its layout group for the height at which the image on its node keeps its proportions.
class ImageSizeFitter : public Component {
public:
    void Refresh();

private:
    void OnEnable() override {
        CallNextFrame(this, [this] { Refresh(); });
    }
};

/// Colours by name.
class GenericColorPalette : public Component {
public:
    static void Describe(TypeBuilder<GenericColorPalette>& type);

    /// White, with an error line, for an unknown name.
    [[nodiscard]] Color GetColor(std::string_view colorName) const;

    OrderedMap<std::string, Color> Colors;
};

/// A slot whose content, its first child, comes from the resources of a live event.
class GameEventReplaceableGo : public Component {
public:
    void Init(Service<IGameEventResourceManager> resourceManager) { _resourceManager = std::move(resourceManager); }

    void Refresh(std::string_view gameEventUid, std::string_view assetName);
    /// Keeps content of the same name. Null empties and hides the slot.
    void Show(const Template* asset);
    void Clear();
    void InvokeOnGo(const std::function<void(Node&)>& setup) const;

private:
    [[nodiscard]] Node* Content() const;

    Service<IGameEventResourceManager> _resourceManager;
};

/// Passes the taps on its node's button on to another button.
class ButtonDelegate : public Component {
public:
    static void Describe(TypeBuilder<ButtonDelegate>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonTap();

    Ref<Button> _ownButton;
    Ref<Button> _delegateButton;
    bool _ignoreInteractability = true;
};

/// Turns the calls that a clip makes by name into signals.
class AnimationEventCatcher : public Component {
public:
    static void Describe(TypeBuilder<AnimationEventCatcher>& type);

    void OnAnimationEvent() { AnimationEvent(); }
    void OnAnimationEventWithParameter(const std::string& text, float number, int integer) {
        AnimationEventWithParameter(text, number, integer);
    }

    Signal<> AnimatorEnabled;
    Signal<> AnimationEvent;
    Signal<const std::string&, float, int> AnimationEventWithParameter;

private:
    void OnEnable() override { AnimatorEnabled(); }
};

class AnimationEventHandler : public AnimationEventCatcher {};

/// An entry of a list from which a view picks the template for a uid.
struct StringSceneObjectPair {
    static void Describe(TypeBuilder<StringSceneObjectPair>& type);

    std::string Uid;
    Asset<QFN::Template> Template;
};

/// Between pixels and units of a 160th of an inch.
namespace ScreenUtil {

[[nodiscard]] int PxToDp(float px);
/// By a whole number of pixels to the unit.
[[nodiscard]] int DpToPx(int dp);

}  // namespace ScreenUtil

}  // namespace QFN
