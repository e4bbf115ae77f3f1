/*
 * Holds two helpers for scrolling content: a controller that culls elements outside a view
 * rectangle on each late update, and a button that sizes itself to the content's width. The
 * controller compares against a stored rectangle, so it has to be refreshed when the bounds node
 * moves or resizes.
 */
#include "world/poi/screens/POIScreenComponents.h"

#include "core/ui/UiExtensions.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/orientation/OrientationTracker.h"

namespace QFN {

void CullController::Describe(TypeBuilder<CullController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_boundsTransform);
    type.Optional({"_boundsTransform"});
}

void CullController::InitWithContextInternal(IContext& context) {
    _orientationTracker = context.TryResolve<IOrientationTracker>();
    // Without a tracker the controller still culls, but nothing here subscribes it to orientation
    // changes.
    if (!_orientationTracker) return;
    _orientationTracker->OrientationChanged.RemoveAll(this);
    _orientationTracker->OrientationChanged.Add(this, &CullController::OnOrientationChanged);
}

void CullController::UnInitWithContextInternal(IContext*) {
    if (_orientationTracker) _orientationTracker->OrientationChanged.RemoveAll(this);
}

void CullController::Init(Node& boundsTransform) {
    _boundsTransform = &boundsTransform;
    RefreshRect();
}

void CullController::RefreshRect() {
    // Without a bounds node the last rectangle stays in use.
    if (_boundsTransform) _viewWorldRect = _boundsTransform->WorldRect();
}

// Copies the pointers and not the objects, so the elements must outlive their place in this list
// or be replaced by another call.
void CullController::Setup(const std::vector<ICullable*>& cullables) { _cullables = cullables; }

bool CullController::Overlaps(Rect a, Rect b) {
    const auto normalise = [](Rect& r) {
        // Moves the origin to the other edge: x 10 with width -4 becomes x 6 with width 4, the
        // same area.
        if (r.width < 0) r.x += r.width, r.width = -r.width;
        if (r.height < 0) r.y += r.height, r.height = -r.height;
    };
    normalise(a);
    normalise(b);
    return a.Overlaps(b);
}

void CullController::LateUpdate() {
    for (ICullable* cullable : _cullables) {
        if (Overlaps(_viewWorldRect, cullable->WorldRect())) {
            cullable->UnCull();
        } else {
            cullable->Cull();
        }
    }
}

void POIScrollEndButton::Describe(TypeBuilder<POIScrollEndButton>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_button, _localizedTextPro, _selfTransform, _scale);
    type.Optional({"_selfTransform"});
    type.NeedsSounds({"GenericButtonTap"});
}

void POIScrollEndButton::Init(IContext&, std::string_view textId, std::function<void()> callback) {
    _callback = std::move(callback);
    ReplaceOnClick(_button.Get(), this, &POIScrollEndButton::OnClick);
    _localizedTextPro->SetTextId(textId);
    if (!_selfTransform) _selfTransform = &GetNode();
    // Taken once, because SetupShape overwrites the node's size and a later Init would otherwise
    // read the stretched one.
    if (_templateSize.x <= 0) _templateSize = _selfTransform->Size();
}

void POIScrollEndButton::OnClick() {
    if (_callback) _callback();
}

float POIScrollEndButton::SetupShape(float currentY, float contentWidth) {
    Node& self = *_selfTransform;
    self.SetY(currentY);
    const Vec2 templateSize = _templateSize.x > 0 ? _templateSize : self.Size();
    const float width = _scale * contentWidth;
    // Keeps the template's proportions: 400 by 100 with a width of 800 gives a height of 200. A
    // template without height yields 0 instead of a division by zero.
    const float height = templateSize.y > 0 ? width / (templateSize.x / templateSize.y) : 0;
    self.SetSize({width, height});
    return height;
}

}  // namespace QFN
