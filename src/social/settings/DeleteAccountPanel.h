// The panel of the settings where the player erases the account by typing a confirmation word.
#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"

namespace QFN {

class Animator;
class Button;
class InputField;
class Node;

/// On a match it wipes the player from the device, asks the server to reset them and quits. Hidden until the
/// settings' delete-account button shows it; it hides itself at the end of its hide animation.
class DeleteAccountPanel : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<DeleteAccountPanel>& type);

    /// Whether the text typed is the confirmation word.
    [[nodiscard]] bool Matches(std::string_view text) const;
    void SelectHandler(const std::string& text);
    void DeselectHandler(const std::string& text);
    void EndEditHandler(const std::string& text);
    void CloseButtonHandler();
    /// The hide animation's last event.
    void OnHideAnimationCompleted();

    bool _ignoreCapital = true;
    std::string _keyString = "DELETE";

protected:
    void InitWithContextInternal(IContext& context) override {}
    void OnStart() override;
    void OnEnable() override;

private:
    void RiseTo(float target);

    Ref<Button> _closeButton;
    Ref<Animator> _animator;
    Ref<Node> _root;
    float _riseDuration = 0.25f;
    Curve _riseEase;
    float _riseStart = 0;
    float _riseEnd = 0;
    Ref<InputField> _inputField;
    Tween _riseTweener;
};

}  // namespace QFN
