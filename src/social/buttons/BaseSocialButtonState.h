// A button that stands for one value of T, with an on and an off look and a tap callback, all set in a template.
#pragma once

#include <functional>

#include "core/ui/UiExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/widgets/behaviours/ButtonBehaviours.h"

namespace QFN {

class ICoroutineExecutor;

template <class T>
class BaseSocialButtonState {
public:
    virtual ~BaseSocialButtonState() = default;

    /// A tap on the button runs `OnClicked`, in place of whatever the button did before.
    void Init(ICoroutineExecutor* executor) {
        _executor = executor;
        ReplaceOnClick(_button.Get(), _button.Get(), [this] { OnClicked(); });
    }

    /// Shown, the button fades to tappable through its state switcher when it has one; hidden, it keeps its state.
    virtual void SetVisible(bool visible) {
        if (!_button) return;
        _button->GetNode().SetActive(visible);
        if (visible) SetInteractableAnimated(_button.Get(), true);
    }

    /// On shows the on look and makes the button tappable; off shows the off look and makes it untappable.
    virtual void SetStatus(bool status) {
        _prevStatus = status;
        if (_enable) _enable->SetActive(status);
        if (_disable) _disable->SetActive(!status);
        if (_button) _button->SetInteractable(status);
    }

    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }
    void OnClicked() {
        if (_callback) _callback();
    }

    [[nodiscard]] bool Interactable() const { return _button && _button->IsInteractable(); }
    void SetInteractable(bool interactable) {
        if (_button) _button->SetInteractable(interactable);
    }
    [[nodiscard]] Button* GetButton() const { return _button.Get(); }
    [[nodiscard]] T Type() const { return _buttonType; }
    [[nodiscard]] bool PrevStatus() const { return _prevStatus; }
    void SetPrevStatus(bool status) { _prevStatus = status; }
    [[nodiscard]] ICoroutineExecutor* Executor() const { return _executor; }
    void SetExecutor(ICoroutineExecutor* executor) { _executor = executor; }

protected:
    Ref<Button> _button;
    Ref<Node> _enable, _disable;
    T _buttonType{};
    std::function<void()> _callback;
    bool _prevStatus = false;
    ICoroutineExecutor* _executor = nullptr;
};

}  // namespace QFN
