// The keys by which devices prove the players they speak for. A device makes its key itself and sends it with every
// request; the server binds a player to the key of the device that it first hears from, and admits from then on only a
// request that brings a key bound to the player it names. The tables keep each key's digest, never the key.
#include "engine/system/Digest.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// Long enough that no one guesses one, short enough for a header.
constexpr size_t ShortestKey = 32, LongestKey = 128;

void Bind(Database& db, std::string_view uid, std::string_view digest, std::string_view device, int64_t now) {
    db.Run("INSERT OR IGNORE INTO player_keys VALUES (?1, ?2, ?3, ?4)", {uid, digest, device, now});
}

}  // namespace

std::string DigestOfKey(std::string_view key) {
    if (key.size() < ShortestKey || key.size() > LongestKey) return "";
    return ToHex(Digest::Sha256(AsBytes(key)));
}

bool Proves(Database& db, std::string_view uid, std::string_view device, std::string_view keyDigest, int64_t now) {
    if (keyDigest.empty() || uid.empty()) return false;
    if (!db.Run("SELECT 1 FROM player_keys WHERE uid = ?1 LIMIT 1", {uid}).empty()) {
        return IsBound(db, uid, keyDigest);
    }
    // A player whom the server knew before it asked for keys keeps their game: the device that brought its latest save
    // is bound at its first request, and no other.
    const Data save = db.First("SELECT device FROM saves WHERE uid = ?1", {uid});
    if (!save.IsNull() && save["device"].AsString() != device) return false;
    Bind(db, uid, keyDigest, device, now);
    return true;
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
