// Friendships between the players of the server: a request waits in the other player's mailbox until they take it.
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// The mailbox that the game reads its events from.
constexpr const char* Inbox = "INBOX";
/// As long as the server keeps any event.
constexpr int64_t RequestLife = 14 * 86400;

/// A player whom the caller may befriend: another one whom the server knows.
std::string Other(const Call& call, const Data& id) {
    const std::string uid = id.ToText();
    if (uid.empty() || uid == call.uid) throw Refusal("That is no friend to ask");
    if (call.db.First("SELECT uid FROM players WHERE uid = ?1", {uid}).IsNull()) throw Refusal("No such player");
    return uid;
}

void Mail(const Call& call, const std::string& to, const char* type) {
    const Data::Map record{{"data", R"({"recruited":false})"}, {"title", ""}, {"message", ""}};
    call.db.Run("DELETE FROM mail WHERE to_uid = ?1 AND mailbox = ?2 AND event_type = ?3 AND from_uid = ?4",
                {to, Inbox, type, call.uid});
    call.db.Run(
        "INSERT INTO mail (to_uid, mailbox, event_type, from_uid, record, created_at, expires_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        {to, Inbox, type, call.uid, Data(record).ToJson(), call.now, call.now + RequestLife});
}

[[nodiscard]] bool HasAsked(const Call& call, const std::string& from, const std::string& to) {
    return !call.db.First("SELECT 1 AS x FROM friend_requests WHERE from_uid = ?1 AND to_uid = ?2", {from, to})
                .IsNull();
}

/// Both are friends from now on, and the one who asked hears of it.
void Befriend(const Call& call, const std::string& asker) {
    call.db.Run("DELETE FROM friend_requests WHERE (from_uid = ?1 AND to_uid = ?2) OR (from_uid = ?2 AND to_uid = ?1)",
                {asker, call.uid});
    call.db.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2, ?3)", {asker, call.uid, call.now});
    call.db.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2, ?3)", {call.uid, asker, call.now});
    call.db.Run("DELETE FROM mail WHERE to_uid = ?1 AND event_type = 'Invite' AND from_uid = ?2", {call.uid, asker});
    Mail(call, asker, "FriendshipAccepted");
}

/// Asking one who has asked the caller already makes them friends. The answer names the player asked, whom the caller
/// may know only by id.
Data AddFriendRequest(Call& call, const Data& params) {
    const std::string other = Other(call, params["friend_id"]);
    const auto answer = [&](bool friends) {
        return Data::Map{{"friends", friends}, {"name", ProfileOf(call.db, other).GetOr("name")}};
    };
    if (AreFriends(call, other)) return answer(true);
    if (HasAsked(call, other, call.uid)) {
        Befriend(call, other);
        return answer(true);
    }
    call.db.Run("INSERT OR REPLACE INTO friend_requests VALUES (?1, ?2, ?3)", {call.uid, other, call.now});
    Mail(call, other, "Invite");
    return answer(false);
}

/// Takes the requests of these players; one who never asked is not made a friend.
Data AddFriends(Call& call, const Data& params) {
    Data::List added;
    for (const Data& id : params["friend_ids"].IsList() ? params["friend_ids"].AsList() : Data::List()) {
        const std::string other = id.ToText();
        if (!HasAsked(call, other, call.uid)) continue;
        Befriend(call, other);
        added.push_back(other);
    }
    return Data::Map{{"added", std::move(added)}};
}

Data RejectFriendRequest(Call& call, const Data& params) {
    const std::string other = params["friend_id"].ToText();
    call.db.Run("DELETE FROM friend_requests WHERE from_uid = ?1 AND to_uid = ?2", {other, call.uid});
    call.db.Run("DELETE FROM mail WHERE to_uid = ?1 AND event_type = 'Invite' AND from_uid = ?2", {call.uid, other});
    return Data::Map();
}

/// Ends each friendship on both sides.
Data DeleteFriends(Call& call, const Data& params) {
    for (const Data& id : params["friend_ids"].IsList() ? params["friend_ids"].AsList() : Data::List()) {
        call.db.Run("DELETE FROM friends WHERE (uid = ?1 AND friend_uid = ?2) OR (uid = ?2 AND friend_uid = ?1)",
                    {call.uid, id.ToText()});
    }
    return Data::Map();
}

/// The friends with what their profiles show, those who played last first; `limit` 0 for all.
Data::List FriendsOf(const Call& call, int64_t limit) {
    Data::List friends;
    for (const Data& row :
         call.db.Run("SELECT f.friend_uid AS uid FROM friends f LEFT JOIN saves s ON s.uid = f.friend_uid "
                     "WHERE f.uid = ?1 ORDER BY s.command_time DESC, f.since",
                     {call.uid})) {
        if (limit > 0 && std::ssize(friends) >= limit) break;
        const std::string uid = row["uid"].AsString();
        const OrderedMap<std::string, std::string> profile = ProfileOf(call.db, uid);
        friends.push_back(Data::Map{{"uid", uid},
                                    {"name", profile.GetOr("name")},
                                    {"avatar", profile.GetOr("avatar")},
                                    {"country", profile.GetOr("country")}});
    }
    return friends;
}

Data GetFriends(Call& call, const Data&) { return FriendsOf(call, 0); }

Data GetRecentlyActiveFriends(Call& call, const Data& params) {
    return FriendsOf(call, std::max<int64_t>(params["amount"].IsInt() ? params["amount"].AsInt() : 0, 1));
}

}  // namespace

[[nodiscard]] bool AreFriends(const Call& call, const std::string& other) {
    return !call.db.First("SELECT 1 AS x FROM friends WHERE uid = ?1 AND friend_uid = ?2", {call.uid, other}).IsNull();
}

void AddFriendHandlers(Handlers& handlers) {
    handlers.methods["social.addFriendRequest"] = AddFriendRequest;
    handlers.methods["social.rejectFriendRequest"] = RejectFriendRequest;
    handlers.methods["social.addFriends"] = AddFriends;
    handlers.methods["social.deleteFriends"] = DeleteFriends;
    handlers.methods["social.getFriends"] = GetFriends;
    handlers.methods["social.getRecentlyActiveFriends"] = GetRecentlyActiveFriends;
}

}  // namespace QFN::Server
