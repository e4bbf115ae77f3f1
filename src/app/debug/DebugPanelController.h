#pragma once

#include "engine/scene/Component.h"

namespace QFN {

class DebugScreenController;

/// The base of every panel of the debug screen. The screen places the panel's node under its panels' root, links it
/// here and calls OnInit; through the screen a panel reaches the game's services and the screen's context.
class DebugPanelController : public Component {
public:
    static void Describe(TypeBuilder<DebugPanelController>& type);

    /// For a panel that another way than the screen placed: links it and calls OnInit.
    void Init(DebugScreenController& screen);

    /// Once, after the panel has been placed and linked.
    virtual void OnInit() {}
    /// When the node of a panel that a screen opened is destroyed.
    virtual void OnClose() {}

    Ref<DebugScreenController> debugScreenController;

protected:
    /// The screen's; only valid once linked.
    [[nodiscard]] DebugScreenController& Screen() const;

private:
    void OnDestroy() override {
        if (debugScreenController) OnClose();
    }
};

}  // namespace QFN
