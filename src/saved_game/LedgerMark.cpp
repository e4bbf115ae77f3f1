/*
 * Keeps a saved game's account of which server grants it holds, which signed records it can hand
 * back and which VIP entries its wallet counts. Take adds single ids to Above, and HoldThrough
 * later folds them into Through. With Through 10 and Above {12, 15}, taking 13 gives {12, 13, 15},
 * and HoldThrough(13) then leaves Through 13 and Above {15}. Above and Records stay sorted by id,
 * which the insertions and Highest rely on.
 */
#include "saved_game/LedgerMark.h"

#include <algorithm>

namespace QFN::LedgerMark {

bool Holds(const PBGame::PBLedger& ledger, std::int64_t id) {
    return id <= ledger.Through || std::ranges::find(ledger.Above, id) != ledger.Above.end();
}

bool Take(PBGame::PBLedger& ledger, std::int64_t id) {
    if (id <= 0 || Holds(ledger, id) || ledger.Above.size() >= MostAbove) return false;
    // Ids are not dense: only the server can tell that nothing lies between `Through` and this one.
    ledger.Above.insert(std::ranges::upper_bound(ledger.Above, id), id);
    return true;
}

void HoldThrough(PBGame::PBLedger& ledger, std::int64_t through) {
    // The mark never moves back: a late or repeated fetch with a lower value changes nothing.
    if (through <= ledger.Through) return;
    ledger.Through = through;
    std::erase_if(ledger.Above, [through](std::int64_t id) { return id <= through; });
}

std::int64_t Highest(const PBGame::PBLedger& ledger) {
    return ledger.Above.empty() ? ledger.Through : std::max(ledger.Through, ledger.Above.back());
}

void KeepRecord(PBGame::PBLedger& ledger, const PBGame::PBGrant& record) {
    if (record.Id <= 0 || record.Signature.empty()) return;
    if (std::ranges::any_of(ledger.Records, [&](const PBGame::PBGrant& kept) { return kept.Id == record.Id; })) return;
    ledger.Records.insert(std::ranges::upper_bound(ledger.Records, record.Id, {}, &PBGame::PBGrant::Id), record);
    // The lowest ids go first. When the list is full, a record older than all those kept is
    // inserted at the front and dropped again at once.
    if (ledger.Records.size() > MostKept)
        ledger.Records.erase(ledger.Records.begin(), ledger.Records.end() - static_cast<std::ptrdiff_t>(MostKept));
}

bool CountsWhatTheServerLost(const PBGame::PBLedger& ledger, const VIPBooks& server) {
    if (server.book == 0) return ledger.VIPMark > server.mark;
    if (ledger.VIPBook == 0) {
        // With firstEntry 40, takenBackMark 0 and a server mark of 60, a game at mark 25 is
        // unknown to the database, so its count is reported as lost. Once takenBackMark is 25, the
        // same game gives false and is not taken back twice.
        const bool isUnknown = server.firstEntry > ledger.VIPMark && ledger.VIPMark > server.takenBackMark;
        return ledger.VIPMark > server.mark || (ledger.VIPMark > 0 && isUnknown);
    }
    // Marks of two databases are not comparable, so the books are compared first. Under the same
    // book the server already has the count, whatever the marks say.
    if (ledger.VIPBook == server.book) return false;
    return ledger.VIPBook != server.takenBackBook || ledger.VIPMark > server.takenBackMark;
}

void TakeVIP(std::optional<PBGame::PBLedger>& ledger, std::span<const std::int64_t> entries,
             std::span<const PBGame::PBGrant> records) {
    if (entries.empty()) return;
    if (!ledger) ledger.emplace();
    for (const std::int64_t id : entries) {
        if (id > 0 && std::ranges::find(ledger->VIPTaken, id) == ledger->VIPTaken.end()) ledger->VIPTaken.push_back(id);
    }
    for (const PBGame::PBGrant& record : records)
        if (std::ranges::count(entries, record.Id) > 0) KeepRecord(*ledger, record);
}

bool CountsVIP(const std::optional<PBGame::PBLedger>& ledger, std::span<const std::int64_t> entries) {
    // all_of is true for an empty list, so without this line a claim with no entries would pass as
    // counted already.
    if (entries.empty()) return false;
    return std::ranges::all_of(entries, [&](std::int64_t id) {
        return id <= 0 ||
               (ledger && (id <= ledger->VIPMark || std::ranges::find(ledger->VIPTaken, id) != ledger->VIPTaken.end()));
    });
}

}  // namespace QFN::LedgerMark
