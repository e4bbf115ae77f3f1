#pragma once

#include "account/player/GrantsLedger.h"
#include "core/context/IContext.h"
#include "util/RewardsUtility.h"

namespace QFN {

class IEventScores;
class IapManager;
class IUIWalletManager;
class LuaManager;

class IPlayerManager;
class Player;
class WalletManager;

/// Takes the grants of the server's ledger that come from outside the game into the saved game, each once: the
/// operator's gifts, gift links and friends' packs are owed there from the moment the ledger hands them over, and the
/// city map credits them. Made by the app object at login, and resolved from the app context.
class AdminGiftsManager : public ContextService, public IGrantReceiver {
public:
    /// The kinds of grant that it receives.
    static constexpr const char* Kinds[] = {"gift", "link", "friend"};

    /// Receives the ledger's grants from the login on, ahead of the app context, so that the login's fetch finds it.
    void ListenToLedger(IContext& globalContext);
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Asks the ledger for the grants that the saved game lacks, as it does by itself after each login and at every
    /// level start.
    void FetchGifts();
    /// Owes the grant under an id that is the same on every device, unless the saved game knows it already.
    bool ReceiveGrant(const PBGame::PBGrant& grant) override;
    /// Takes boosters, infinite lives, stars and event scores of the operator's gifts, and passes over anything else;
    /// gift links and friends' packs pay all that they hold.
    void ApplyPendingGifts();
    void VisualizeTransactions();

private:
    Service<WalletManager> _walletManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IPlayerManager> _playerManager;
    Service<IEventScores> _eventScores;
    Service<LuaManager> _luaManager;
    Service<GrantsLedger> _ledger;
    Service<IapManager> _iapManager;
    Ref<IContext> _context;
};

/// Adds to the player's stars if the uid names a tier of them.
void CreditGiftedStars(Player& player, std::string_view uid, int amount);

}  // namespace QFN
