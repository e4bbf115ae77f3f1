#pragma once

#include "account/player/GrantsLedger.h"

namespace QFN {

class IUIWalletManager;
class WalletManager;

/// Credits the shared rewards of team mates' purchases that the player claimed in the team chat: the server grants each
/// claim once on its ledger, which hands it over, so that a claim whose answer was lost, or one sent again, pays once,
/// and one that the server took before the game died pays at the next fetch. Made at login by the app object, and
/// registered with the ledger; the login's managers own it.
class SharedPurchaseRewards : public IGrantReceiver {
public:
    /// The kind of the ledger's grants that it receives.
    static constexpr const char* GrantKind = "team";

    explicit SharedPurchaseRewards(WalletManager& wallet) : _wallet(wallet) {}

    /// Flies the rewards to the top bar from the moment the app's wallet view is there.
    void SetUIWalletManager(IUIWalletManager* display) { _display = display; }

    bool ReceiveGrant(const PBGame::PBGrant& grant) override;

private:
    WalletManager& _wallet;
    IUIWalletManager* _display = nullptr;
};

}  // namespace QFN
