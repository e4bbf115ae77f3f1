#pragma once

// Short messages that appear by themselves, and mostly go again.

#include <string>
#include <vector>

#include "base/Math.h"
#include "core/context/Service.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace QFN {

class CurrencyIconsLoader;
class Image;
class Text;

/// Stays hidden until it is asked, and then fades in after a delay.
class FadedTemporaryText : public Component {
public:
    static void Describe(TypeBuilder<FadedTemporaryText>& type);

    /// A text that shows already is left alone.
    void ShowTextWithDelay();

    Ref<Text> TargetText;

private:
    void OnWake() override;
    void OnDisable() override;
    void Hide();
    Routine FadeIn();

    float _showDelay = 3;
    Curve _fadeInCurve = Curve::Linear();
    float _fadeInDuration = 0.8f;
    bool _hideOnDisable = true;
    bool _wasAsked = false;
};

/// Floats a message, and perhaps a currency's icon, up from a place. Each call starts it afresh.
class FloatingTextEffect : public Component {
public:
    static void Describe(TypeBuilder<FloatingTextEffect>& type);

    /// For the caller to write the message into.
    [[nodiscard]] Text& FloatingText() const { return *_floatingText; }
    void ProvideCurrencyIconLoader(Service<CurrencyIconsLoader> loader) { _currencyIocnsLoader = std::move(loader); }
    /// The effect's node moves under `playOnObject` or, with null, back to where it began.
    void PlayFloatingAnimation(Node* playOnObject = nullptr, std::string_view currency = {});
    void DebugTriggerFloayingEffect();

    float Duration = 3;

private:
    void OnWake() override;
    void OnDisable() override;
    void ResetRoot();
    void MoveTo(Node* playOnObject);
    void LayOut(std::string_view currency);
    /// How far the floating part must move sideways, in its parent's space, for the words that would run off the
    /// screen's side to stand whole on it; 0 where they do.
    [[nodiscard]] float KeepOnScreen() const;
    Routine Float();

    /// Over the time from 0 to 1.
    Curve _verticalPositionCurve = Curve::Linear(), _alphaCurve = Curve::Constant(1), _sizeCurve = Curve::Constant(1);
    Ref<Text> _floatingText;
    /// What moves, scales and shows.
    Ref<Node> _rootObject;
    bool _nullifyLocalCoords = false, _useLocalCoordsToMove = false, _disableOnAnimationEnd = true;
    /// Where it goes when its parent is hidden.
    Ref<Node> _reservedParent;
    Ref<Node> _textAnchorImageless, _textAnchorWithCurrencyImage;
    Ref<Image> _currencyImage;
    std::vector<Ref<Image>> _fadingImages;

    Service<CurrencyIconsLoader> _currencyIocnsLoader;
    Ref<Node> _rootObjectDefaultParent;
    Vec2 _ownDefaultPosition{0};
    Vec3 _defaultLocalPosition{0}, _defaultScale{1};
    std::vector<float> _startingImagesAlpha;
};

/// A label that rises, fades and destroys its node.
class FloatingTextController : public Component {
public:
    static void Describe(TypeBuilder<FloatingTextController>& type);

    void Init(std::string_view text);

    /// Units a second.
    float speedY = 0;
    float beforeFadeTime = 0, fadeTime = 0;
    Ease fadeEase = Ease::Linear;

private:
    void Update() override;

    /// Negative once it fades.
    float _timer = 0;
};

}  // namespace QFN
