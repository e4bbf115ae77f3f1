#pragma once

#include "core/commands/CommandBase.h"
#include "util/DateTime.h"

namespace QFN {

/// Starts the transition in which the player is logged in, and chooses between the globe and the city map as the first
/// screen. Owned by the global context.
class LoginManager : public ContextService {
public:
    static constexpr float SKIP_GLOBE_MIN_REQUIRED_LEVEL_ORDER = 2;

    void InitializeByContext(IContext& context) override { _context = &context; }
    void ReleaseByContext(IContext& context) override { AutoLoginRequested = false; }

    /// Logs in if that was requested.
    void TryAutoLogin();
    void Login();
    void GoToNextScreen(CommandPtr customTransitionCommand);

    /// A no counts as the globe being shown now.
    bool CheckIfAllowedToSkipGlobeScreen();
    /// MinDateTime before the first.
    [[nodiscard]] static DateTime LastGlobeTransitionTime();

    bool AutoLoginRequested = false;

private:
    [[nodiscard]] bool WasGlobeSeenLately() const;

    Ref<IContext> _context;
};

}  // namespace QFN
