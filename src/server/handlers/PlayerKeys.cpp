// The keys by which devices prove the players they speak for. A device makes its key itself and sends it with every
// request; the server binds a player to the key of the device that it first hears from, and admits from then on only a
// request that brings a key bound to the player it names. The tables keep each key's digest, never the key.
#include "engine/system/Digest.h"
#include "saved_game/GameSerializer.h"
#include "saved_game/LedgerMark.h"
#include "saved_game/ProgressMerge.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// Long enough that no one guesses one, short enough for a header.
constexpr size_t ShortestKey = 32, LongestKey = 128;

/// Of the proofs that fail for a player, so many may yet be a later save of their game; past them only the very save
/// that the server holds proves them, so that no one finds the one that passes by trying.
constexpr int64_t MostRefusedProofs = 10;

void Bind(Database& db, std::string_view uid, std::string_view digest, std::string_view device, int64_t now) {
    db.Run("INSERT OR IGNORE INTO player_keys VALUES (?1, ?2, ?3, ?4)", {uid, digest, device, now});
}

/// Whether `held`, a game that a device holds, is `kept`, the one that the server holds, played on by the device that
/// saved it: a save that never reached the server. It is the same install, saved no earlier, holds all that `kept`
/// reached, and holds each record of the ledger that `kept` holds, with its signature, as far back as it keeps them.
bool PlaysOn(PBGame::PBPlayer& held, const PBGame::PBPlayer& kept) {
    if (held.InstallDate <= 0 || held.InstallDate != kept.InstallDate || held.SaveTime < kept.SaveTime) return false;
    std::set<std::pair<int64_t, Bytes>> records;
    if (held.Ledger)
        for (const PBGame::PBGrant& record : held.Ledger->Records) records.emplace(record.Id, record.Signature);
    // A game keeps its latest records: those of `kept` below the oldest that it keeps may have gone.
    const int64_t oldest = records.size() < LedgerMark::MostKept ? 0 : records.begin()->first;
    if (kept.Ledger)
        for (const PBGame::PBGrant& record : kept.Ledger->Records)
            if (record.Id >= oldest && !records.contains({record.Id, record.Signature})) return false;
    return !ProgressMerge::TakeBetter(held, kept);
}

/// Whether the device that sends `proof`, its saved game, holds the game of the player that the server keeps as
/// `stored`: that very save, or, while the player's proofs have not failed too often, a later one of it.
bool ProvesSave(Database& db, std::string_view uid, ByteSpan stored, ByteSpan proof) {
    if (proof.empty()) return false;
    if (Digest::Sha256(stored) == Digest::Sha256(proof)) return true;
    const Data refused = db.First("SELECT count FROM refused_proofs WHERE uid = ?1", {uid});
    if (!refused.IsNull() && refused["count"].AsInt() >= MostRefusedProofs) return false;
    try {
        PBGame::PBPlayer held = GameSerializer::Deserialize(proof);
        return PlaysOn(held, GameSerializer::Deserialize(stored));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::string DigestOfKey(std::string_view key) {
    if (key.size() < ShortestKey || key.size() > LongestKey) return "";
    return ToHex(Digest::Sha256(AsBytes(key)));
}

bool Proves(Database& db, std::string_view uid, std::string_view device, std::string_view keyDigest, int64_t now,
            ByteSpan proof) {
    if (keyDigest.empty() || uid.empty()) return false;
    if (!db.Run("SELECT 1 FROM player_keys WHERE uid = ?1 LIMIT 1", {uid}).empty()) {
        return IsBound(db, uid, keyDigest);
    }
    // A player's first key comes with the device that names itself. A request that names none, as the chat's and the
    // pushes' poll, proves only a player who is bound already, or any key that came with it would take the player.
    if (device.empty()) return false;
    // A player whom the server knew before it asked for keys keeps their game: the device that brought its latest save
    // is bound once it proves that it holds that game, and no other. Its id alone is no proof, for others see it.
    const Data save = db.First("SELECT device, data FROM saves WHERE uid = ?1", {uid});
    if (!save.IsNull() &&
        (save["device"].AsString() != device || !ProvesSave(db, uid, AsBytes(save["data"].AsString()), proof)))
        return false;
    Bind(db, uid, keyDigest, device, now);
    return true;
}

bool IsAKnownKeylessPlayer(Database& db, std::string_view uid, std::string_view device) {
    return db.Run("SELECT 1 FROM player_keys WHERE uid = ?1 LIMIT 1", {uid}).empty() &&
           !db.First("SELECT 1 FROM saves WHERE uid = ?1 AND device = ?2", {uid, device}).IsNull();
}

void NoteRefusedProof(Database& db, std::string_view uid) {
    db.Run("INSERT INTO refused_proofs VALUES (?1, 1) ON CONFLICT DO UPDATE SET count = count + 1", {uid});
}

bool IsBound(Database& db, std::string_view uid, std::string_view keyDigest) {
    return !uid.empty() && !keyDigest.empty() &&
           !db.Run("SELECT 1 FROM player_keys WHERE uid = ?1 AND digest = ?2", {uid, keyDigest}).empty();
}

std::string DeviceOf(Database& db, std::string_view claimed, std::string_view keyDigest) {
    if (claimed.empty() || keyDigest.empty()) return std::string(claimed);
    // A device's id is often its player's uid, which others see: the id belongs to the key that first came with it,
    // and another key that names it is known by a name of its own, which leads to none of the device's sign-ins.
    db.Run("INSERT OR IGNORE INTO device_keys VALUES (?1, ?2)", {claimed, keyDigest});
    if (db.First("SELECT digest FROM device_keys WHERE device = ?1", {claimed})["digest"].ToText() == keyDigest)
        return std::string(claimed);
    return fmt::format("key:{}", keyDigest.substr(0, 32));
}

void AdmitDevice(const Call& call, std::string_view uid) {
    if (call.keyDigest.empty()) throw Refusal("The device brought no key");
    Bind(call.db, uid, call.keyDigest, call.deviceUid, call.now);
}

}  // namespace QFN::Server
