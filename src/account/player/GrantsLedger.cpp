#include "account/player/GrantsLedger.h"

#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/events/IEventDispatcher.h"
#include "log/BDebug.h"
#include "net/commands/LedgerCommands.h"
#include "saved_game/LedgerMark.h"

namespace QFN {

void GrantsLedger::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_playerManager);
    auto& events = context.Resolve<IEventDispatcher>();
    events.Unsubscribe(this);
    events.AddListener<LevelStarted>(this, &GrantsLedger::OnLevelStarted);
}

void GrantsLedger::ReleaseByContext(IContext& context) {
    if (const auto events = context.TryResolve<IEventDispatcher>()) events->Unsubscribe(this);
    _receivers.clear();
}

void GrantsLedger::SetReceiver(std::string kind, IGrantReceiver* receiver) {
    if (receiver)
        _receivers.insert_or_assign(std::move(kind), receiver);
    else
        _receivers.erase(kind);
}

void GrantsLedger::OnLevelStarted() { Fetch(); }

void GrantsLedger::Fetch() {
    if (!_playerManager || !_playerManager->HasPlayer()) return;
    // One at a time: a reply tells how far the mark that it answers holds, and no other.
    if (std::exchange(_fetching, true)) {
        _fetchAgain = true;
        return;
    }
    Player* asked = &_playerManager->Player();
    // The mark alone: the records that the game keeps go back with its saves.
    PBGame::PBLedger mark = *asked->PlayerDO().Ledger;
    mark.Records.clear();
    RpcCommands::Send<FetchGrantsCommand>(mark).Then(this, [this, asked](const auto& command) {
        _fetching = false;
        // A login may have put another saved game in place meanwhile: the reply answers the one before.
        const bool isCurrent = _playerManager->HasPlayer() && &_playerManager->Player() == asked;
        if (command->IsConfirmed() && isCurrent && Receive(command->Dto.Grants, command->Dto.Through))
            _playerManager->SaveSync();
        if (std::exchange(_fetchAgain, false) || (command->IsConfirmed() && !isCurrent)) Fetch();
    });
}

bool GrantsLedger::Receive(std::span<const PBGame::PBGrant> grants, std::int64_t through) {
    if (!_playerManager || !_playerManager->HasPlayer()) return false;
    PBGame::PBLedger& ledger = *_playerManager->Player().PlayerDO().Ledger;
    std::vector<std::int64_t> taken;
    std::optional<std::int64_t> lowestLeft;
    for (const PBGame::PBGrant& grant : grants) {
        if (grant.Id <= 0 || LedgerMark::Holds(ledger, grant.Id)) continue;
        IGrantReceiver* const* receiver = _receivers.Find(grant.Kind);
        // Above a grant left to a later fetch, an id is held only while the mark has room for it.
        const bool hasRoom = !lowestLeft || ledger.Above.size() + taken.size() < LedgerMark::MostAbove;
        if (receiver && hasRoom && (*receiver)->ReceiveGrant(grant)) {
            taken.push_back(grant.Id);
            LedgerMark::KeepRecord(ledger, grant);
        } else {
            if (!lowestLeft) lowestLeft = grant.Id;
            if (!receiver)
                BDebug::Log(LogCat::Rpc, "No feature receives the grants of kind {}", std::string(grant.Kind));
        }
    }
    const std::int64_t before = LedgerMark::Highest(ledger);
    if (through > 0) LedgerMark::HoldThrough(ledger, lowestLeft ? std::min(through, *lowestLeft - 1) : through);
    for (const std::int64_t id : taken) std::ignore = LedgerMark::Take(ledger, id);
    return !taken.empty() || LedgerMark::Highest(ledger) != before;
}

}  // namespace QFN
