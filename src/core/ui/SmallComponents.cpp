/*
 * Small helpers for nodes, most of them a component that acts on a neighbour on the same node,
 * such as a slider, text, image or button. GameEventReplaceableGo is the one with a life cycle:
 * Refresh looks up a template, Show swaps the content if needed, and Content decides which child
 * counts as current. The screen functions at the end convert between pixels and
 * density-independent units.
 */
#include "core/ui/SmallComponents.h"

#include "base/Log.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Device.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

namespace QFN {

float SliderWrapper::SliderValue() const { return GetNode().Require<Slider>().Value(); }

void SliderWrapper::SetSliderValue(float value) { GetNode().Require<Slider>().SetValue(value); }

void TouchableExtention::SetAnchors(float top, float bottom) {
    _top = top;
    _bottom = bottom;
}

bool TouchableExtention::Covers(Vec2 point) const {
    // The point comes in the node's space, while the two limits are world heights, so it is
    // converted for the comparison. Both limits are inclusive, and a bottom above the top leaves
    // nothing touchable.
    const float y = GetNode().ToWorld(point).y;
    return Touchable::Covers(point) && _bottom <= y && y <= _top;
}

void TextCustomOutlineModifier::Describe(TypeBuilder<TextCustomOutlineModifier>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text);
    type.Optional({"_text"});
}

void TextCustomOutlineModifier::SetOutlineColor(Color color) {
    // The text may be left out of the template; it is then looked up on the node at first use and
    // kept.
    if (!_text) _text = &GetNode().Require<Text>();
    _text->outlineColor = color;
}

void TextMaterial::Describe(TypeBuilder<TextMaterial>& type) { QFN_MEMBERS(outline, outlineColor); }

void ImageSizeFitter::Refresh() {
    const auto* image = GetNode().Get<Image>();
    auto* layout = GetNode().Get<LayoutElement>();
    if (!image || !layout) return;
    const Sprite* sprite = image->sprite.Get();
    // Height over width: a sprite of 200 by 100 on a node 300 wide gives a preferred height of
    // 150. With no sprite or a zero width the factor is 1, which makes a square and avoids
    // dividing by zero.
    const float aspect = sprite && sprite->size.x > 0 ? sprite->size.y / sprite->size.x : 1;
    layout->SetPreferredHeight(GetNode().Size().x * aspect);
}

void GenericColorPalette::Describe(TypeBuilder<GenericColorPalette>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Colors);
}

Color GenericColorPalette::GetColor(std::string_view colorName) const {
    // An unknown name is logged and yields white, so callers get a usable colour either way.
    if (!Colors.contains(colorName)) Log::Error("Color {} not found", colorName);
    return Colors.GetOr(colorName, Color::White());
}

void GameEventReplaceableGo::Refresh(std::string_view gameEventUid, std::string_view assetName) {
    // Without a resource manager the asset is null, which hides this node just as a missing asset
    // does. The local variable holds the result until Show has instantiated it.
    const auto asset = _resourceManager ? _resourceManager->GetGenericAsset<Template>(std::string(gameEventUid),
                                                                                      std::string(assetName))
                                        : nullptr;
    Show(asset.get());
}

void GameEventReplaceableGo::Show(const Template* asset) {
    SetActive(asset != nullptr);
    // Content is recognised by name, so a refresh with the same asset keeps the present instance
    // and its state. This relies on an instance bearing its template's name; renaming the content
    // makes the next refresh rebuild it.
    if (const Node* content = Content(); content && asset && content->name == asset->Name()) return;
    Clear();
    // Placed first because Content returns the first living child, which keeps the new instance
    // ahead of any other children.
    if (asset) asset->Instantiate(&GetNode()).SetAsFirstSibling();
}

void GameEventReplaceableGo::Clear() { InvokeOnGo(&Node::Destroy); }

void GameEventReplaceableGo::InvokeOnGo(const std::function<void(Node&)>& setup) const {
    if (Node* content = Content()) setup(*content);
}

Node* GameEventReplaceableGo::Content() const {
    const auto& children = GetNode().Children();
    // Destroyed children can still be in the list, so they are passed over; otherwise the old
    // content could be found in place of the new.
    const auto living = std::ranges::find_if(children, &Node::IsAlive);
    return living == children.end() ? nullptr : *living;
}

void ButtonDelegate::Describe(TypeBuilder<ButtonDelegate>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_delegateButton, _ignoreInteractability);
}

void ButtonDelegate::OnEnable() {
    _ownButton = &GetNode().Require<Button>();
    // Added on enabling and removed on disabling, so that repeated switching does not pile up
    // handlers and one tap gives one click.
    _ownButton->onClick.Add(this, &ButtonDelegate::OnButtonTap);
}

void ButtonDelegate::OnDisable() {
    // The button is null if this was never enabled, or if the button has been destroyed first.
    if (_ownButton) _ownButton->onClick.RemoveAll(this);
}

void ButtonDelegate::OnButtonTap() {
    if (_ignoreInteractability || _delegateButton->IsInteractable()) _delegateButton->Click();
}

void AnimationEventCatcher::Describe(TypeBuilder<AnimationEventCatcher>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(OnAnimationEvent, OnAnimationEventWithParameter);
}

void StringSceneObjectPair::Describe(TypeBuilder<StringSceneObjectPair>& type) { QFN_MEMBERS(Uid, Template); }

// At 320 dots per inch the density is 2, so 100 pixels give 50. Fractions are cut off, not
// rounded.
int ScreenUtil::PxToDp(float px) { return static_cast<int>(px / (System<Device>().dotsPerInch / 160)); }

// The density is cut to a whole number and is at least 1: at 480 dots per inch 10 becomes 30,
// while at 240 and at 120 it stays 10.
int ScreenUtil::DpToPx(int dp) { return dp * std::max(1, static_cast<int>(System<Device>().dotsPerInch / 160)); }

}  // namespace QFN
