#pragma once

#include <span>

#include "base/OrderedMap.h"
#include "core/context/IContext.h"
#include "saved_game/EconomyRecords.h"

namespace QFN {

class Player;
class IPlayerManager;

/// What a feature does with a grant of the server's that its kind names: credit it, or owe it in the saved game until
/// it is credited. Implemented by the features; the app registers each with the ledger.
class IGrantReceiver {
public:
    virtual ~IGrantReceiver() = default;

    /// True once the saved game holds what the grant gives, credited or owed, or held it before under the giver's own
    /// name for it (an order's id): the ledger then counts the grant as held, and it never comes again. False leaves it
    /// to a later fetch.
    virtual bool ReceiveGrant(const PBGame::PBGrant& grant) = 0;
};

/// Takes the server's grants into the saved game, each once: it fetches those that the game's ledger mark lacks after
/// each login and at every level start, hands each to the receiver of its kind, and marks what it took as held. A
/// grant of a kind that no feature receives stays with the server until one does. Owned by the global context.
class GrantsLedger : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// The receiver lives as long as the login's managers, which the global context outlives only through a restart,
    /// when nothing fetches.
    void SetReceiver(std::string kind, IGrantReceiver* receiver);

    void Fetch();
    /// Grants from a fetch's reply, or from another reply, such as a purchase's, when `through` is 0: each that the
    /// mark lacks goes to its receiver. True when the saved game changed.
    bool Receive(std::span<const PBGame::PBGrant> grants, std::int64_t through = 0);

private:
    void OnLevelStarted();

    Service<IPlayerManager> _playerManager;
    Ref<IContext> _context;
    OrderedMap<std::string, IGrantReceiver*> _receivers;
    bool _fetching = false;
    bool _fetchAgain = false;
};

}  // namespace QFN
