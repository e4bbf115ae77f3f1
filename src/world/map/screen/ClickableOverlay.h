#pragma once

#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace QFN {

/// A button over the whole screen, which swallows taps while the map puts on a show.
class ClickableOverlay : public Component {
public:
    static void Describe(TypeBuilder<ClickableOverlay>& type) {
        type.Extends<Component>();
        QFN_MEMBERS(OnClick);
    }

    void Enable(std::function<void()> callback = {}) {
        _callback = std::move(callback);
        SetActive(true);
    }
    void Disable() {
        _callback = nullptr;
        SetActive(false);
    }

private:
    void OnClick() {
        if (const auto callback = _callback) callback();
    }

    std::function<void()> _callback;
};

}  // namespace QFN
