#pragma once

#include "engine/scene/Component.h"

namespace QFN {

/// A picture that covers the screen. Its animator's state Intro ends with the event OnShown, and Outro with OnHidden.
class TransitionPrefab : public Component {
public:
    static void Describe(TypeBuilder<TransitionPrefab>& type);

    /// From the end of the intro to the end of the outro.
    [[nodiscard]] bool IsShown() const { return _isShown; }
    /// From the start, whatever it was doing.
    void Show();
    void Hide(bool immediately = false);
    void OnShown() { _isShown = true; }
    void OnHidden();

private:
    bool _isShown = false;
};

}  // namespace QFN
