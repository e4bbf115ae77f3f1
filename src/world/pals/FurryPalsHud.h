// The HUD's badge button of the animal pals.
#pragma once

#include "hud/FeatureHudButtons.h"

namespace QFN {

class FurryPalsManager;

/// The animal pals of the day, on the city map and the mayor's screen while they wait to be seen.
class FurryPalsHud : public FeatureBadgeHudButton {
public:
    static void Describe(TypeBuilder<FurryPalsHud>& type);

    void Init(IContext& context) override;

protected:
    bool ShouldBeShown() override;
    [[nodiscard]] std::string_view Family() const override { return "furry_pals"; }
    [[nodiscard]] INotifier& Notifier(NotifierAggregator& aggregator) const override;
    void Open() override;

private:
    Service<FurryPalsManager> _furryPalsManager;
};

}  // namespace QFN
