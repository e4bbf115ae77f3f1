// Small parts that the point-of-interest screens share: the button under a list, and the culling of list items that
// have scrolled out of sight.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "core/context/Service.h"
#include "core/ui/ContextedUiBehaviour.h"

namespace QFN {

class Button;
class IOrientationTracker;
class LocalizedTextPro;

/// A list item that can stop being drawn while it is out of sight.
class ICullable {
public:
    virtual ~ICullable() = default;
    [[nodiscard]] virtual Rect WorldRect() const = 0;
    virtual void Cull() = 0;
    virtual void UnCull() = 0;
};

/// Every frame, stops the drawing of the list items outside the visible window and resumes it for those back inside.
/// The window is measured at Init and at each turn of the device; scrolling moves the items, not the window.
class CullController : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<CullController>& type);

    void Init(Node& boundsTransform);
    void RefreshRect();
    /// The caller keeps the items alive while they are listed.
    void Setup(const std::vector<ICullable*>& cullables);
    void Clear() { _cullables.clear(); }

    /// Strict: a rectangle that only touches the window's edge is outside it.
    [[nodiscard]] static bool Overlaps(Rect a, Rect b);

private:
    void InitWithContextInternal(IContext& context) override;
    void UnInitWithContextInternal(IContext* context) override;
    void LateUpdate() override;
    void OnOrientationChanged() { RefreshRect(); }

    std::vector<ICullable*> _cullables;
    Rect _viewWorldRect;
    Service<IOrientationTracker> _orientationTracker;
    Ref<Node> _boundsTransform;
};

/// The wide button below the last row of a list, as wide as a share of the list and as tall as its template's shape
/// says.
class POIScrollEndButton : public Component {
public:
    static void Describe(TypeBuilder<POIScrollEndButton>& type);

    void Init(IContext& context, std::string_view textId, std::function<void()> callback);
    /// Places it at `currentY` of its parent and answers its height.
    float SetupShape(float currentY, float contentWidth);
    [[nodiscard]] Node& SelfTransform() const { return *_selfTransform; }

private:
    void OnClick();

    Ref<Button> _button;
    Ref<LocalizedTextPro> _localizedTextPro;
    Ref<Node> _selfTransform;
    float _scale = 0.7f;
    /// The template's own size, whose shape the button keeps.
    Vec2 _templateSize{0, 0};
    std::function<void()> _callback;
};

}  // namespace QFN
