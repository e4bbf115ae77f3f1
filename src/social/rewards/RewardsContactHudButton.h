#pragma once

#include "ui/hud/HudDrivenComponents.h"

namespace QFN {

class Button;
class RewardsContactDataManager;

/// The HUD's button of a prize sent by post: shown while the prize waits for the player's contact data, and a tap
/// asks for it.
class RewardsContactHudButton : public GenericHudDrivenHudComponent {
public:
    static void Describe(TypeBuilder<RewardsContactHudButton>& type);

    void Init(IContext& context) override;

protected:
    [[nodiscard]] bool ShouldBeShown() override;
    void OnShow() override {}
    void OnHide() override {}

private:
    void OnTap();

    Ref<Button> _button;
    Service<RewardsContactDataManager> _contactData;
};

}  // namespace QFN
