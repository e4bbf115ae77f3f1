#pragma once

// Bubbles that explain what the player tapped. Positions are in the world.

#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Button;
class LocalizedTextPro;
class Text;

/// Closes when it is tapped, when a conflicting bubble opens and, if the template says so, after a while.
class GenericSpeechBubble : public Component {
public:
    static void Describe(TypeBuilder<GenericSpeechBubble>& type);

    /// At the place where it is shown already, it hides instead.
    void ShowSpeechBubble(std::string_view localizedTextId, Vec3 position);
    void ShowSpeechBubble();
    void HideSpeechBubble();
    void ToggleSpeechBubble() { _infoSpeechBubbleShown ? HideSpeechBubble() : ShowSpeechBubble(); }
    void SetLocalizedText(std::string_view localizedTextId, std::vector<Data> args = {});
    void ResetAutoHide() { _autoHideTweener.Kill(); }

    [[nodiscard]] bool infoSpeechBubbleShown() const { return _infoSpeechBubbleShown; }

private:
    void OnWake() override;
    void OnDisable() override;
    void SetShown(bool shown);

    std::vector<Ref<GenericSpeechBubble>> _conflictingSpeechBubbles;
    Ref<Node> _infoSpeechBubbleObject;
    Ref<Animator> _infoSpeechBubbleAnimator;
    Ref<Button> _infoSpeechBubbleButton;
    Ref<LocalizedTextPro> _infoSpeechBubbleText;
    bool _autoHide = false;
    float _autoHideDelay = 4;
    /// Squared.
    float _minDistanceThreshold = 0.1f;
    bool _fireAnimationEvents = true;

    bool _infoSpeechBubbleShown = false;
    Tween _autoHideTweener;
};

/// One bubble for many elements. The same text at the same place hides it again.
class SpeechBubbleActivator : public Component {
public:
    static void Describe(TypeBuilder<SpeechBubbleActivator>& type);

    void ShowWithText(std::string_view textLocKey, Vec3 position);
    void ShowWithText(std::string_view textLocKey, bool forceDifferentSource = false);
    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const { return _shown; }
    /// For a bubble that stays where it stands: its tail turns to the element that it explains, as far as the bubble's
    /// rounded corners let it.
    void PointTailAt(Vec3 position);

    /// For the hiding clip's start and end.
    void HideAnimationStarted() { _shown = false; }
    void DisableObject();

private:
    void OnWake() override;
    void OnDisable() override { DisableObject(); }

    Ref<Animator> _animator;
    std::string _showAnimState = "Show", _hideAnimState = "Hide";
    Ref<LocalizedTextPro> _locText;
    /// Shows the key itself, where there is no `_locText`.
    Ref<Text> _rawText;
    /// Under the bubble's body, which is its parent.
    Ref<Node> _tail;
    bool _doNotAutoClose = false;
    bool _shown = false;
};

/// Opens a SpeechBubbleActivator when the button on its node is tapped.
class SpeechBubbleTriggerButton : public Component {
public:
    static void Describe(TypeBuilder<SpeechBubbleTriggerButton>& type);

    Ref<SpeechBubbleActivator> Target;

    /// What the bubble says at the next tap, where the template's text holds only for some states of its owner.
    void SetLocalizedTextUid(std::string textId) { _localizedTextUid = std::move(textId); }

private:
    void OnWake() override;
    void OnClick();

    /// Where the bubble goes; the button's own node if there is none.
    Ref<Node> _positionProvider;
    std::string _localizedTextUid;
    bool _keepPosition = false;
};

/// Chooses between two sets of tips by the shape of the screen.
class SpeechBubbleTipOrientation : public Component {
public:
    static void Describe(TypeBuilder<SpeechBubbleTipOrientation>& type);

private:
    void OnEnable() override;

    float _rationThreshold = 0.7f;
    std::vector<Ref<Node>> _initialTip, _rotatedTip;
};

}  // namespace QFN
