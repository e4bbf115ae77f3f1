#pragma once

#include <optional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class Button;
class RectClip;
class Text;

struct ExpandableTextParams {
    static void Describe(TypeBuilder<ExpandableTextParams>& type);

    [[nodiscard]] float SizeChange() const { return ExpandedSize - CollapsedSize; }

    int CharCountToCut = 0;
    float CollapsedSize = 0, ExpandedSize = 0;
    float ChangeDuration = 0;
    Ease ChangeEase = Ease::OutQuad;
    Color ShortcutTextColor;
};

/// An Object that makes room for an expandable text.
class IExpandableTextParent {
public:
    virtual ~IExpandableTextParent() = default;
    virtual void ChangeSize(float delta) = 0;
};

/// A long description, cut to a few lines with a coloured "more" until it is tapped.
class ExpandableTextController : public Component {
public:
    static void Describe(TypeBuilder<ExpandableTextController>& type);

    void Setup(IExpandableTextParent* textParent, const ExpandableTextParams& textParams, std::string fullText,
               std::string_view shortcutTextId);
    void ExpandCollapse();
    void Expand();
    void Collapse();
    void RefreshText();
    /// For an owner that goes back to its pool.
    void Clear();

    /// The whole words within the first `CharCountToCut` characters, and the shortcut.
    [[nodiscard]] static std::string CroppedString(std::string_view text, const ExpandableTextParams& params,
                                                   std::string_view shortcut);

private:
    void OnWake() override;
    void CollapseIfTooTall();
    Tween& ChangeHeight(float height);

    Ref<Text> _textField;
    Ref<Button> _button;
    /// Has the height of the whole text.
    Ref<Node> _textTransform;
    Ref<RectClip> _mask;

    std::optional<float> _originalSizeDeltaY;
    Ref<IExpandableTextParent> _textParent;
    ExpandableTextParams _textParams;
    std::string _fullText, _formattedShortcutText;
    bool _expanded = false;
    Tween _pending;
};

}  // namespace QFN
