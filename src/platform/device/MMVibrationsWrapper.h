#pragma once

#include <deque>
#include <limits>
#include <vector>

#include "core/context/IContext.h"
#include "core/device/IVibrationsWrapper.h"

namespace QFN {

class IConfig;
class UpdatedConfigs;

/// The haptics service. Owned by the global context, and ticked by the app object.
class MMVibrationsWrapper : public ContextService, public IVibrationsWrapper {
public:
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] bool Enabled() const override { return _enabled; }
    void SetEnabled(bool value) override { _enabled = value; }
    void EnqueueHaptic(ImpactPreset preset, int id) override;
    void PlayHaptic(ImpactPreset preset) override;

    /// Takes the game's clock. What is queued plays even if the service was disabled since.
    void Tick(double currentTime);
    void SetupSystemConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);

private:
    struct HapticEvent {
        ImpactPreset Type;
        double LaunchTime;
    };

    bool _enabled = false;
    float _hapticQueuePause = 0.1f;
    std::deque<HapticEvent> _hapticQueue;
    std::vector<int> _hapticsThisTick;
    double _lastClearTime = std::numeric_limits<double>::lowest();
};

}  // namespace QFN
