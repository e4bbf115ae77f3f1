#pragma once

#include "core/context/IContext.h"
#include "core/util/RewardsUtility.h"

namespace QFN {

class IEventDispatcher;
class IGameEventManager;
class IUIWalletManager;
class LuaManager;

class IPlayerManager;
class Player;
class WalletManager;

/// Fetches what the server holds for the player, and credits it on the city map. Made by the app object at login, and
/// resolved from the app context.
class AdminGiftsManager : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    /// Stops fetching at each level start.
    void ReleaseByContext(IContext& context) override;

    /// The server hands each gift over once, so an answer adds to what is still pending, which the saved game keeps.
    void FetchGifts();
    /// Takes boosters, infinite lives, stars and event scores, and passes over anything else.
    void ApplyPendingGifts();
    void VisualizeTransactions();

private:
    void KeepFetched();

    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _events;
    Service<IGameEventManager> _gameEventManager;
    Service<LuaManager> _luaManager;
    /// What a fetch brought before the login made the player's services known.
    RewardMap _fetchedBeforeLogin;
};

/// Adds to the player's stars if the uid names a tier of them.
void CreditGiftedStars(Player& player, std::string_view uid, int amount);

}  // namespace QFN
