#pragma once

#include "core/ui/ContextedUiBehaviour.h"
#include "ui/widgets/timers/ClockCountdownText.h"

namespace QFN {

class IGameEventManager;
class ILocalizationManager;
class IScreensBuilder;

/// Points the ClockCountdownText on its node at the live event that matters most on the present screen.
class ClockCountdownTextInitializer : public ContextedUiBehaviour {
public:
    void Refresh();
    [[nodiscard]] static TimeSpan ZeroTimeSpan(const std::string& argument) { return {}; }

private:
    void InitWithContextInternal(IContext& context) override;

    Service<ILocalizationManager> _localization;
    Service<IScreensBuilder> _screensBuilder;
    Service<IGameEventManager> _gameEventManager;
};

}  // namespace QFN
