/*
 * Shows short messages in three ways: a text that fades in after a delay, a message that floats
 * along curves under a chosen node, and a label that rises, fades and destroys its node. The first
 * two run as routines, and a new start stops the old one first, so that two don't write the same
 * colour or position. The floating message notes its resting place and scale on waking and returns
 * to them before each start. The label moves in Update and leaves its fade to a tween.
 */
#include "ui/widgets/text/FloatingTexts.h"

#include "assets/resources/CurrencyIconsLoader.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace QFN {

void FadedTemporaryText::Describe(TypeBuilder<FadedTemporaryText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(TargetText, _showDelay, _fadeInCurve, _fadeInDuration, _hideOnDisable, ShowTextWithDelay);
}

// It may wake only because it was asked to show.
void FadedTemporaryText::OnWake() {
    TargetText->color.a = 0;
    if (!_wasAsked) SetActive(false);
}

void FadedTemporaryText::OnDisable() {
    if (_hideOnDisable) Hide();
}

void FadedTemporaryText::Hide() {
    if (TargetText) TargetText->color.a = 0;
    SetActive(false);
}

void FadedTemporaryText::ShowTextWithDelay() {
    // Set before SetActive, which may wake the node: OnWake would otherwise switch it off again.
    _wasAsked = true;
    SetActive(true);
    // Alpha is still 0 during the delay, so a second call then starts the wait over; once the fade
    // has lifted it above 0, a call changes nothing.
    if (!GetNode().IsActiveInTree() || TargetText->color.a != 0) return;
    StopRoutines();
    StartRoutine(FadeIn());
}

Routine FadedTemporaryText::FadeIn() {
    if (_showDelay > 0) co_await Seconds(_showDelay);
    // A duration of 0 skips the loop, so nothing is divided by it. The loop stops short of the
    // end, which is why full alpha is set after it.
    for (float elapsed = 0; elapsed < _fadeInDuration; elapsed += Time::Delta()) {
        TargetText->color.a = Clamp01(_fadeInCurve.Evaluate(elapsed / _fadeInDuration));
        co_await NextFrame();
    }
    TargetText->color.a = 1;
}

void FloatingTextEffect::Describe(TypeBuilder<FloatingTextEffect>& type) {
    type.Extends<Component>().Field("_duration", &FloatingTextEffect::Duration);
    QFN_MEMBERS(_verticalPositionCurve, _alphaCurve, _sizeCurve, _floatingText, _rootObject, _nullifyLocalCoords,
                _useLocalCoordsToMove, _reservedParent, _textAnchorImageless, _textAnchorWithCurrencyImage,
                _currencyImage, _fadingImages, _disableOnAnimationEnd, DebugTriggerFloayingEffect);
    type.Optional({"_reservedParent", "_textAnchorWithCurrencyImage", "_currencyImage", "_fadingImages"});
}

void FloatingTextEffect::OnWake() {
    _rootObjectDefaultParent = GetNode().Parent();
    _ownDefaultPosition = GetNode().Position();
    _defaultLocalPosition = _rootObject->LocalPosition();
    _defaultScale = _rootObject->Scale();
    // One entry for each image, with 1 for a missing one, so that both lists share their indexes
    // in Float.
    for (const Image* image : _fadingImages) _startingImagesAlpha.push_back(image ? image->color.a : 1);
    ResetRoot();
}

void FloatingTextEffect::OnDisable() {
    if (_rootObject) ResetRoot();
}

void FloatingTextEffect::ResetRoot() {
    _rootObject->SetActive(false);
    _rootObject->SetScale(_defaultScale);
    _rootObject->SetLocalPosition(_defaultLocalPosition);
}

void FloatingTextEffect::DebugTriggerFloayingEffect() { PlayFloatingAnimation(GetNode().Parent(), "regular"); }

void FloatingTextEffect::PlayFloatingAnimation(Node* playOnObject, std::string_view currency) {
    SetActive(true);
    // It may still hang under the last target, which has been hidden since.
    if (IsAwake()) MoveTo(playOnObject);
    // Under a hidden parent the reserved one is tried, keeping the place in the world. If the node
    // is still not active in the tree, the call ends with nothing played.
    if (!GetNode().IsActiveInTree() && _reservedParent) GetNode().SetParent(_reservedParent, /*keepWorld=*/true);
    if (!GetNode().IsActiveInTree()) return;
    // The old routine must end before the reset, or it would go on writing its own positions.
    // ResetRoot also hides the root, which Float shows a frame later, when the text has its new
    // anchor.
    StopRoutines();
    ResetRoot();
    if (_nullifyLocalCoords) _rootObject->SetLocalPosition(Vec3(0));
    LayOut(currency);
    StartRoutine(Float());
}

void FloatingTextEffect::MoveTo(Node* playOnObject) {
    Node& node = GetNode();
    Node* parent = playOnObject ? playOnObject : _rootObjectDefaultParent.Get();
    if (parent != node.Parent()) node.SetParent(parent);
    if (!playOnObject) {
        node.SetPosition(_ownDefaultPosition);
    } else if (_nullifyLocalCoords) {
        node.SetLocalPosition(Vec3(0));
        node.SetScale(1);
    } else if (_rootObjectDefaultParent) {
        node.SetWorldPosition(_rootObjectDefaultParent->WorldPosition() + _defaultLocalPosition);
    }
}

void FloatingTextEffect::LayOut(std::string_view currency) {
    // An icon needs all three. Without one the text goes to the imageless anchor, and the image,
    // if there is one, is switched off.
    const bool mayHaveIcon = !currency.empty() && _currencyIocnsLoader && _currencyImage;
    const auto icon = mayHaveIcon ? _currencyIocnsLoader->GetCurrencySprite(currency) : nullptr;
    Node& text = _floatingText->GetNode();
    text.SetParent(icon ? _textAnchorWithCurrencyImage : _textAnchorImageless);
    text.SetPosition({0, 0});
    if (icon) text.SetSizeDelta({0, 0});
    if (!_currencyImage) return;
    _currencyImage->sprite = icon;
    _currencyImage->fit = ImageFit::Contain;
    _currencyImage->SetActive(icon != nullptr);
}

float FloatingTextEffect::KeepOnScreen() const {
    Node* parent = _rootObject->Parent();
    if (!parent) return 0;
    const Node& text = _floatingText->GetNode();
    // LayOut has moved the text and the caller may have rewritten it, so the layout is brought up
    // to date before the bounds are read.
    Layout::Flush();
    const Rect ink = _floatingText->Bounds();
    if (!(ink.width > 0)) return 0;
    const Vec2 low = Screen::FromWorld(text, text.ToWorld(ink.Min()));
    const Vec2 high = Screen::FromWorld(text, text.ToWorld(ink.Max()));
    const float left = std::min(low.x, high.x), right = std::max(low.x, high.x);
    // A little room on either side, which the words' swell as they rise takes too.
    const float room = 2 + 0.08f * (right - left);
    const Rect safe = Screen::SafeRect();
    // For words 100 wide the room is 2 + 8 = 10, so a safe area from 0 to 1000 leaves 10 to 990.
    // Words from -20 to 80 then get a shift of 30, and words from 950 to 1050 one of -60.
    const Rect screen{safe.x + room, safe.y, safe.width - 2 * room, safe.height};
    // Wider than the screen, the words keep their middle: the text shrinks to its box, not to the screen.
    float by = 0;
    if (left < screen.x) by = std::min(screen.x - left, screen.Max().x - right);
    if (right > screen.Max().x) by = std::max(screen.Max().x - right, screen.x - left);
    if (by == 0) return 0;
    // The shift is in screen units. Mapping two points and subtracting gives it in the parent's
    // units, whatever the parent's scale; if either can't be mapped, the words stay where they
    // are.
    const std::optional<Vec2> from = Screen::ToLocal(*parent, low), to = Screen::ToLocal(*parent, low + Vec2(by, 0));
    return from && to ? to->x - from->x : 0;
}

Routine FloatingTextEffect::Float() {
    Vec3 start = _useLocalCoordsToMove ? _rootObject->LocalPosition() : _rootObject->WorldPosition();
    co_await NextFrame();
    _rootObject->SetActive(true);
    if (const float by = KeepOnScreen(); by != 0) {
        const Node& parent = *_rootObject->Parent();
        start += _useLocalCoordsToMove ? Vec3(by, 0, 0) : parent.ToWorld(Vec2(by, 0)) - parent.ToWorld(Vec2(0));
    }
    const float duration = std::max(Duration, 0.01f);
    for (float timer = 0; timer <= duration; timer += Time::Delta()) {
        const float time = timer / duration, alpha = _alphaCurve.Evaluate(time);
        const Vec3 position = start + Vec3(0, _verticalPositionCurve.Evaluate(time), 0);
        _useLocalCoordsToMove ? _rootObject->SetLocalPosition(position) : _rootObject->SetWorldPosition(position);
        _rootObject->SetScale(_sizeCurve.Evaluate(time));
        _floatingText->color.a = alpha;
        // An image that began at alpha 0.5 shows 0.25 when the curve gives 0.5.
        for (size_t i = 0; i < _fadingImages.size(); ++i)
            if (_fadingImages[i]) _fadingImages[i]->color.a = alpha * _startingImagesAlpha[i];
        co_await NextFrame();
    }
    if (_disableOnAnimationEnd) _rootObject->SetActive(false);
}

void FloatingTextController::Describe(TypeBuilder<FloatingTextController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(speedY, beforeFadeTime, fadeTime, fadeEase, Init);
}

void FloatingTextController::Init(std::string_view text) {
    if (auto* label = GetNode().GetInChildren<Text>()) label->SetText(text);
}

void FloatingTextController::Update() {
    Node& node = GetNode();
    node.SetWorldPosition(node.WorldPosition() + Vec3(0, speedY * Time::Delta(), 0));
    // A negative timer ends the test before anything is added, so the fade starts just once, while
    // the rise above goes on until the node is destroyed.
    if (_timer < 0 || (_timer += Time::Delta()) <= beforeFadeTime) return;
    _timer = -1;
    Tweens::Fade(node, 0, fadeTime).SetEase(fadeEase).OnComplete(this, [this] { GetNode().Destroy(); });
}

}  // namespace QFN
