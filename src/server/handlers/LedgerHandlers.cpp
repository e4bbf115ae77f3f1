// The ledger of the server's grants. Each grant gets an id greater than any that the server issued or that a game
// reported holding, and no less than the time in microseconds, so that a server which lost its database never issues
// an id that a saved game already holds. The server hands every grant to each saved game of the player that lacks it,
// whichever device's it is, and never forgets one: two devices' games never undo each other's grants.
#include "base/Log.h"
#include "codec/Codec.h"
#include "rpc/LedgerMessages.h"
#include "saved_game/LedgerMark.h"
#include "server/LedgerSeal.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// Grants in one reply at most; the next fetch goes on from there.
constexpr int64_t GrantsPerReply = 200;

int64_t NextLedgerId(const Call& call) {
    const Data row = call.db.First(
        "SELECT max(coalesce((SELECT max(id) FROM grants), 0), coalesce((SELECT max(mark) FROM ledger_marks), 0), "
        "coalesce((SELECT max(vip_mark) FROM ledger_marks), 0)) AS last");
    // Nor below any that the seal saw issued: an older copy of the database put back issues none of those again.
    const int64_t issued = call.seal ? call.seal->HighestIssued() : 0;
    const int64_t id = std::max({row["last"].AsInt() + 1, issued + 1, call.micros});
    if (call.seal) call.seal->NoteIssued(id);
    return id;
}

/// The bytes that a record's signature covers: all of it but the signature.
Bytes SignedContent(PBGame::PBGrant record) {
    record.Signature.clear();
    return Codec::Encode(record);
}

/// Enters a record that the game handed back, and what it stands for: the purchase of an order, the order of
/// merchandise of a VIP entry. Its VIP coins come back with the count that the save hands back.
void Reenter(const Call& call, const PBGame::PBGrant& record) {
    call.db.Run(
        "INSERT INTO grants (id, uid, kind, detail, record, held) VALUES (?1, ?2, ?3, ?4, ?5, 1)",
        {record.Id, call.uid, std::string_view(record.Kind), std::string_view(record.Detail), Codec::Encode(record)});
    call.db.Run("INSERT OR IGNORE INTO ledger_taken_back VALUES (?1)", {record.Id});
    if (record.Kind == "order") ReenterPurchase(call, record);
    if (record.Kind == "vip" && std::string_view(record.Detail).starts_with("merch ") && !record.Item.empty())
        call.db.Run("INSERT INTO merch_orders (uid, product, price, time) VALUES (?1, ?2, ?3, ?4)",
                    {call.uid, std::string_view(record.Item), -int64_t{record.Reward.GetOr("vip")}, record.Time});
}

void RaiseMarks(const Call& call, int64_t mark, int64_t vipMark) {
    call.db.Run(
        "INSERT INTO ledger_marks VALUES (?1, ?2, ?3) "
        "ON CONFLICT DO UPDATE SET mark = max(mark, ?2), vip_mark = max(vip_mark, ?3)",
        {call.uid, mark, vipMark});
}

/// The operators' gifts that a server of an older version kept for the player's next fetch of gifts become grants.
void TakeOverKeptGifts(const Call& call) {
    for (const Data& gift : call.db.Run("DELETE FROM gifts WHERE uid = ?1 RETURNING item, amount", {call.uid})) {
        const std::string& item = gift["item"].AsString();
        const int64_t amount = gift["amount"].AsInt();
        if (item == "vip")
            AddVIPCoins(call, amount, "gift");
        else if (amount > 0)
            std::ignore = IssueGrant(
                call, {.Kind = "gift", .Reward = {{item, static_cast<int>(std::min<int64_t>(amount, INT_MAX))}}});
    }
}

/// A game that holds an id above any that the player's ledger knows outlived the database that issued it. A grant made
/// since by a clock set back may have an id that the game counts as held: it takes an id above the game's.
void LiftBelow(const Call& call, const PBGame::PBLedger& mark) {
    const int64_t highest = LedgerMark::Highest(mark);
    if (highest <= LedgerMarkOf(call)) return;
    RaiseMarks(call, highest, 0);
    // A grant that a save handed back is the very one that the game holds.
    for (const Data& row : call.db.Run("SELECT id, record FROM grants WHERE uid = ?1 AND id <= ?2 AND kind != 'vip' "
                                       "AND id NOT IN (SELECT id FROM ledger_taken_back) ORDER BY id",
                                       {call.uid, highest})) {
        const int64_t id = row["id"].AsInt();
        if (!LedgerMark::Holds(mark, id)) continue;
        auto grant = Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString()));
        grant.Id = NextLedgerId(call);
        call.db.Run("UPDATE grants SET id = ?2, record = ?3 WHERE id = ?1", {id, grant.Id, Codec::Encode(grant)});
        RaiseMarks(call, grant.Id, 0);
    }
}

void HandleFetchGrants(Call& call, RPC::Ledger::FetchGrants& fetch) {
    TakeOverKeptGifts(call);
    const PBGame::PBLedger mark = std::exchange(fetch.Mark, {});
    LiftBelow(call, mark);
    RaiseMarks(call, LedgerMark::Highest(mark), 0);
    fetch.Through = LedgerMarkOf(call);
    for (const Data& row : call.db.Run("SELECT id, record FROM grants WHERE uid = ?1 AND id > ?2 AND kind != 'vip' "
                                       "ORDER BY id",
                                       {call.uid, mark.Through})) {
        if (LedgerMark::Holds(mark, row["id"].AsInt())) continue;
        if (std::ssize(fetch.Grants) == GrantsPerReply) {
            fetch.Through = fetch.Grants.back().Id;
            break;
        }
        fetch.Grants.push_back(Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString())));
    }
}

}  // namespace

PBGame::PBGrant IssueGrant(const Call& call, PBGame::PBGrant grant) {
    grant.Id = NextLedgerId(call);
    grant.Time = call.now;
    grant.Signature.clear();
    if (call.seal) grant.Signature = call.seal->Sign(call.uid, SignedContent(grant));
    call.db.Run(
        "INSERT INTO grants (id, uid, kind, detail, record) VALUES (?1, ?2, ?3, ?4, ?5)",
        {grant.Id, call.uid, std::string_view(grant.Kind), std::string_view(grant.Detail), Codec::Encode(grant)});
    RaiseMarks(call, grant.Id, grant.Kind == "vip" ? grant.Id : 0);
    return grant;
}

std::optional<PBGame::PBGrant> FindGrant(const Call& call, std::string_view kind, std::string_view detail) {
    const Data row = call.db.First("SELECT record FROM grants WHERE uid = ?1 AND kind = ?2 AND detail = ?3 ORDER BY id",
                                   {call.uid, kind, detail});
    if (row.IsNull()) return std::nullopt;
    return Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString()));
}

void NoteHeld(const Call& call, const PBGame::PBLedger& ledger) {
    LiftBelow(call, ledger);
    call.db.Run("UPDATE grants SET held = 1 WHERE uid = ?1 AND id <= ?2 AND NOT held", {call.uid, ledger.Through});
    for (const int64_t id : ledger.Above)
        call.db.Run("UPDATE grants SET held = 1 WHERE uid = ?1 AND id = ?2", {call.uid, id});
    RaiseMarks(call, LedgerMark::Highest(ledger), 0);
}

bool IsSigned(const Call& call, const PBGame::PBGrant& record) {
    return call.seal && call.seal->Verifies(call.uid, SignedContent(record), record.Signature);
}

std::span<const PBGame::PBGrant> HandedBack(const PBGame::PBLedger& ledger) {
    const std::span<const PBGame::PBGrant> records = ledger.Records;
    return records.size() > LedgerMark::MostKept ? records.last(LedgerMark::MostKept) : records;
}

void TakeBackRecords(const Call& call, const PBGame::PBLedger& ledger) {
    const std::span<const PBGame::PBGrant> records = HandedBack(ledger);
    // Every save hands back its records, nearly always all held: one look finds those that the server lacks, and only
    // their signatures are checked.
    Data::List ids;
    for (const PBGame::PBGrant& record : records)
        if (record.Id > 0) ids.emplace_back(record.Id);
    if (ids.empty()) return;
    std::unordered_set<int64_t> lacked;
    for (const Data& row : call.db.Run(
             "SELECT DISTINCT value FROM json_each(?1) WHERE NOT EXISTS (SELECT 1 FROM grants WHERE id = value)",
             {Data(std::move(ids)).ToJson()}))
        lacked.insert(row["value"].AsInt());
    int64_t highest = 0;
    for (const PBGame::PBGrant& record : records) {
        if (!lacked.contains(record.Id) || !IsSigned(call, record)) continue;
        Reenter(call, record);
        lacked.erase(record.Id);
        highest = std::max(highest, record.Id);
    }
    if (highest > 0) RaiseMarks(call, highest, 0);
}

void CatchUpWithTheSeal(Database& db, LedgerSeal& seal) {
    constexpr const char* KnownQuery =
        "SELECT max(coalesce((SELECT max(id) FROM grants), 0), coalesce((SELECT highest FROM ledger_issued), 0)) AS id";
    const int64_t issued = seal.HighestIssued(), known = db.First(KnownQuery)["id"].AsInt();
    if (known >= issued) return;
    const Data book = db.First("SELECT book FROM ledger_book");
    if (!book.IsNull()) {
        Log::Warning(
            "[Server] The database holds no ledger entry above {}, while the ledger issued {}: it is an older "
            "copy, and takes back what the games hold",
            known, issued);
        db.Run("INSERT OR IGNORE INTO ledger_restores VALUES (?1)", {book["book"].AsInt()});
        db.Run("UPDATE ledger_book SET book = (random() & 4611686018427387903) + 1");
    }
    db.Run("INSERT OR REPLACE INTO ledger_issued VALUES (0, ?1)", {issued});
}

int64_t LedgerMarkOf(const Call& call) {
    return call.db
        .First("SELECT coalesce((SELECT mark FROM ledger_marks WHERE uid = ?1), 0) AS mark", {call.uid})["mark"]
        .AsInt();
}

int64_t VIPMarkOf(const Call& call) {
    return call.db
        .First("SELECT coalesce((SELECT vip_mark FROM ledger_marks WHERE uid = ?1), 0) AS mark", {call.uid})["mark"]
        .AsInt();
}

LedgerMark::VIPBooks VIPBooksOf(const Call& call) {
    // Made with the database's first need of it, so that a database made in place of a lost one has a book of its own.
    call.db.Run("INSERT OR IGNORE INTO ledger_book VALUES (0, (random() & 4611686018427387903) + 1)");
    const Data book = call.db.First("SELECT book FROM ledger_book");
    const Data taken = call.db.First("SELECT book, mark FROM vip_takebacks WHERE uid = ?1", {call.uid});
    const Data first =
        call.db.First("SELECT coalesce(min(id), 0) AS id FROM grants WHERE uid = ?1 AND kind = 'vip'", {call.uid});
    LedgerMark::VIPBooks books{.book = book["book"].AsInt(),
                               .mark = VIPMarkOf(call),
                               .takenBackBook = taken.IsNull() ? 0 : taken["book"].AsInt(),
                               .takenBackMark = taken.IsNull() ? 0 : taken["mark"].AsInt(),
                               .firstEntry = first["id"].AsInt()};
    // The count of a game of before the books that it took back is one that the database knows.
    if (!taken.IsNull() && books.takenBackBook == 0 && books.takenBackMark > 0)
        books.firstEntry =
            books.firstEntry == 0 ? books.takenBackMark : std::min(books.firstEntry, books.takenBackMark);
    return books;
}

void AddLedgerHandlers(Handlers& handlers) { handlers.Add(HandleFetchGrants); }

}  // namespace QFN::Server
