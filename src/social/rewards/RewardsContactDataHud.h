#pragma once

#include "hud/HudDrivenComponents.h"

namespace QFN {

class Button;
class RewardsContactDataManager;

/// The HUD's button of a prize sent by post: shown while the prize waits for the player's contact data, and a tap
/// asks for it. Its speech bubble, when it has one, says so at the button's first appearance only.
class RewardsContactDataHud : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<RewardsContactDataHud>& type);

    void Init(IContext& context) override;

protected:
    [[nodiscard]] bool ShouldBeShown() override;
    void OnShow() override;
    void OnHide() override {}

private:
    void OnTap();

    Ref<Button> _button;
    Ref<Node> _speechBubbleHolder;
    bool _showSpeechBubble = false;
    bool _shownSpeechbubble = false;
    Service<RewardsContactDataManager> _contactData;
};

}  // namespace QFN
