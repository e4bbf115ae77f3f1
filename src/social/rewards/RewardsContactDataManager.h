// Asks players who won a prize sent by post for the contact data that its delivery needs.
#pragma once

#include <functional>

#include "core/context/IContext.h"
#include "core/screens/ScreenType.h"

namespace QFN {

class IAccountManager;
class IModalsBuilder;
class INetworkStatusObserver;
class IPlayerManager;
class MonetizrManager;
class IScreensManager;
class TimeManager;

/// In the app context.
class RewardsContactDataManager : public ContextService {
public:
    static constexpr std::string_view LastShownTimePrefKey = "RewardsContactLastShown";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] bool HasHat() const;
    [[nodiscard]] bool HasTShirt() const;
    [[nodiscard]] bool HasPortrait() const;
    /// A t-shirt or a hat is held.
    [[nodiscard]] bool HasNotClaimedSpecialReward() const;
    /// A portrait is held, and the profile has neither an e-mail address nor a phone number.
    [[nodiscard]] bool HasMissingContactData() const;
    [[nodiscard]] bool IsOnline() const;
    /// The HUD's button: when the merchandise config enables it, on the city map or the mayor's screen while online,
    /// for a player who holds a t-shirt or a hat, or whose portrait lacks contact data.
    [[nodiscard]] bool ShouldHudBeShown() const;
    /// The prize that the contact request is about: the portrait while contact data is missing, else a hat, else a
    /// t-shirt.
    [[nodiscard]] std::string RewardToAskFor() const;
    /// Asks for the contact data of the prize; the callback runs when that is done.
    void ShowSpecialRewardInformation(std::function<void()> callback);

private:
    void OnScreenChanged(ScreenType screen);
    [[nodiscard]] int ItemCount(std::string_view uid) const;

    Service<IScreensManager> _screensManager;
    Service<IModalsBuilder> _modalsBuilder;
    Service<IAccountManager> _accountManager;
    Service<TimeManager> _timeManager;
    Service<IPlayerManager> _playerManager;
    Service<INetworkStatusObserver> _networkObserver;
    Service<MonetizrManager> _monetizrManager;
    bool _shownPopupInThisSession = false;
    ScreenType _lastScreen = ScreenType::None;
};

}  // namespace QFN
