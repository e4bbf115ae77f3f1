#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace QFN {

class Canvas;
class Image;
class LocalizedTextPro;

/// A bubble with an arrow that finds a side of an element on which it stays inside the screen. It closes when the
/// finger is next lifted. Its node covers the screen.
class SpeechBubbleController : public Component {
public:
    static constexpr Vec2 DefaultDirection{0, -1};

    static void Describe(TypeBuilder<SpeechBubbleController>& type);

    /// A localized text is an id.
    void Show(const Node& element, std::string_view text, bool localized);
    void Show(bool show);
    void SetLocalizedId(std::string_view textId);
    void SetText(std::string_view text);
    void Close();
    /// With its node.
    void Destroy();

protected:
    [[nodiscard]] virtual bool CloseCondition() const;

private:
    void OnWake() override { Show(false); }
    void Update() override;
    Routine Place();
    [[nodiscard]] Vec2 FindDirection() const;
    void ApplyDirection(Vec2 direction);

    Ref<Image> _arrowImage, _bubbleImage, _iconInfoImage;
    Ref<Canvas> _scaler;
    Ref<Node> _arrowTransform, _bubbleTransform;
    /// The arrow's end at which the bubble hangs.
    Ref<Node> _arrowAnchor;
    Ref<LocalizedTextPro> _message;
    /// Is laid over the element.
    Ref<Node> _infoIcon;
    Vec2 _arrowSize{64, 44};
    /// Kept from the screen's edges.
    float _margin = 0;
};

/// Opens a SpeechBubbleController's bubble at its own node.
class SpeechBubbleLauncher : public Component {
public:
    static void Describe(TypeBuilder<SpeechBubbleLauncher>& type);

    void OnClick() { _speechBubbleController->Show(GetNode(), "Pam!", true); }

private:
    Ref<SpeechBubbleController> _speechBubbleController;
};

}  // namespace QFN
