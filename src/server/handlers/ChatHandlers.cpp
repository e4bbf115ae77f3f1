// The hosted chat of the teams: a channel for each team, its messages, reactions, reads and files, and the events that
// its watchers ask for. Only a member of a channel reads or writes there, and only with the token that the team
// commands handed out.
#include <random>

#include "rpc/CoreMessages.h"
#include "server/handlers/Handlers.h"
#include "util/PictureAddress.h"

namespace QFN::Server {
namespace {

// Part of what games and stored rows hold: AddMember saves it with a channel, ChannelOf demands
// it, and a cid starts with it, as in team_chat:7 for channel 7.
constexpr std::string_view ChannelType = "team_chat";
/// What the chat service is reached with unless TAMSPRIG_CHAT_API_KEY names the one key.
constexpr std::array DefaultApiKeys{"tsp7q2mk4x9r", "tsd3n8w5c1ha"};
constexpr int64_t MostEvents = 200;
/// The reaction that claims the shared reward of a team mate's purchase, as the game sends it.
constexpr std::string_view ClaimReaction = "claim";
/// The most that the custom data of a message or a user may hold, as JSON: what the game's own carry, many times over.
constexpr size_t LargestCustom = 2048;
/// Only the game's own messages carry a file, one at a time.
constexpr size_t MostAttachments = 4;
/// The message of an id, or with `latest` the channel's latest ones up to a number, the oldest first. Rows stored
/// before messages were bounded are read only up to a little past the bounds, and custom data or files described at a
/// greater length are read as none.
const char* MessagesQuery(bool latest) {
    // Both texts are built once and live as long as the program, so the returned pointer stays
    // valid. The doubled braces come out of the formatting as {}, an empty JSON map. Length over a
    // BLOB counts bytes, as LargestCustom does, where length over text would count characters.
    static const std::string columns = fmt::format(
        "id, channel, uid, substr(text, 1, 4096) AS text, "
        "CASE WHEN length(CAST(custom AS BLOB)) > {} THEN '{{}}' ELSE custom END AS custom, "
        "CASE WHEN length(CAST(attachments AS BLOB)) > {} THEN '[]' ELSE attachments END AS attachments, deleted, "
        "flagged, created_at",
        LargestCustom, LargestCustom * MostAttachments);
    static const std::string byId = fmt::format("SELECT {} FROM chat_messages WHERE id = ?1", columns);
    // The inner query picks the newest rows and the outer one turns them round: of ids 1 to 5 with
    // a limit of 2 it takes 5 and 4 and gives 4, 5.
    static const std::string ofChannel = fmt::format(
        "SELECT * FROM (SELECT {} FROM chat_messages WHERE channel = ?1 ORDER BY id DESC LIMIT ?2) ORDER BY id",
        columns);
    return (latest ? ofChannel : byId).c_str();
}

std::string Text(const Data& value) { return value.IsString() ? value.AsString() : value.ToText(); }

Data::Map JsonMap(const Data& text) {
    const std::optional<Data> parsed = Data::FromJson(Text(text));
    return parsed && parsed->IsMap() ? parsed->AsMap() : Data::Map();
}

/// Data that a player's game sent, as others are shown it: each text cleaned and within a chat line, each key within a
/// name.
Data Cleaned(const Data& value) {
    // Lists and maps are walked to the bottom; numbers, truth values and nulls pass unchanged. Two
    // keys that become the same once bounded share one entry, and the later one wins.
    if (value.IsString()) return PlayerText::Bounded(value.AsString(), PlayerText::ChatLine);
    if (value.IsList()) {
        Data::List list;
        for (const Data& item : value.AsList()) list.push_back(Cleaned(item));
        return list;
    }
    if (!value.IsMap()) return value;
    Data::Map map;
    for (const auto& [key, item] : value.AsMap()) map[PlayerText::Bounded(key, PlayerText::PlayerName)] = Cleaned(item);
    return map;
}

/// Custom data of a message or a user as a player's game sent it; refused past its bound.
Data::Map TakenCustom(const Data& custom) {
    if (!custom.IsMap()) return {};
    // Measured on the JSON as it was sent, before Cleaned shortens it: 2048 bytes pass and 2049
    // are refused.
    if (custom.ToJson().size() > LargestCustom)
        throw Refusal(fmt::format("Custom data may hold at most {} bytes", LargestCustom));
    return Cleaned(custom).AsMap();
}

/// A message's files: each one that the chat keeps.
Data::List TakenAttachments(const Data& attachments) {
    if (!attachments.IsList()) return {};
    if (attachments.AsList().size() > MostAttachments)
        throw Refusal(fmt::format("A message may carry at most {} files", MostAttachments));
    Data::List taken;
    for (const Data& attachment : attachments.AsList()) {
        if (!attachment.IsMap()) throw Refusal("An attachment is a map");
        for (const char* key : {"asset_url", "thumb_url", "image_url"}) {
            const Data& address = attachment[key];
            const std::optional<std::string_view> path =
                address.IsString() ? PictureAddress::PathOf(address.AsString()) : std::nullopt;
            // An address may be absent, null or an empty text. Anything else must be a text whose
            // path lies under chat/files/ and is served, so a number is refused as well.
            if (!address.IsNull() && !(address.IsString() && address.AsString().empty()) &&
                !(path && path->starts_with("chat/files/") && PictureAddress::IsServedPath(*path)))
                throw Refusal("A message's file must be one that the chat keeps");
        }
        // Its addresses are the chat's own, whole.
        Data cleaned = Cleaned(attachment);
        // Cleaned cuts long text to a chat line, which would break a long address, so the three
        // checked ones are put back as they came.
        for (const char* key : {"asset_url", "thumb_url", "image_url"})
            if (attachment[key].IsString()) cleaned.AsMap()[key] = attachment[key];
        taken.push_back(std::move(cleaned));
    }
    // The addresses put back above are uncut, so the whole list is measured again. The bound is
    // the 8192 bytes of MessagesQuery, past which the stored files would be read as none.
    if (Data(taken).ToJson().size() > LargestCustom * MostAttachments)
        throw Refusal("A message's files are described at too great a length");
    return taken;
}

Data UserOf(const Call& call, std::string_view uid) {
    static const std::string query = fmt::format(
        "SELECT CASE WHEN length(CAST(custom AS BLOB)) > {} THEN '{{}}' ELSE custom END AS custom, last_seen "
        "FROM chat_users WHERE uid = ?1",
        LargestCustom);
    const Data row = call.db.First(query.c_str(), {uid});
    const auto profile = ProfileOf(call.db, uid);
    Data::Map custom = JsonMap(row["custom"]);
    const Data* name = custom.Find("name");
    const Data* image = custom.Find("image");
    // Connect, Events and UpsertUser renew last_seen, in seconds. Seen 29 seconds ago is online
    // and 30 is not, so a game must ask for events more often than that to stay online. A player
    // without a row is offline.
    const bool online = row["last_seen"].IsInt() && call.now - row["last_seen"].AsInt() < 30;
    return Data::Map{{"id", std::string(uid)},
                     {"name", name ? PlayerText::Bounded(Text(*name), PlayerText::PlayerName) : ShownNameOf(profile)},
                     {"image", image ? TakenPicture(Text(*image)) : profile.GetOr("avatar")},
                     {"online", online},
                     {"custom", custom}};
}

Data MessageOf(const Call& call, const Data& row) {
    const int64_t id = row["id"].AsInt();
    Data::List latest;
    Data::Map scores;
    for (const Data& reaction : call.db.Run(
             "SELECT uid, type FROM chat_reactions WHERE message = ?1 ORDER BY created_at DESC, rowid DESC", {id})) {
        const std::string type = reaction["type"].AsString(), uid = reaction["uid"].AsString();
        latest.push_back(Data::Map{{"type", type}, {"user_id", uid}, {"user", UserOf(call, uid)}});
        // The right side is evaluated before the left one adds the entry, so a type's first
        // reaction counts from 0. Two of like and one of claim give the scores like 2, claim 1.
        scores[type] = (scores.contains(type) ? scores[type].AsInt() : 0) + 1;
    }
    // A deleted message keeps its row, and so its id, author and place in the channel, but goes
    // out with an empty text and no files.
    const bool deleted = row["deleted"].AsInt() != 0;
    const std::optional<Data> attachments = Data::FromJson(Text(row["attachments"]));
    return Data::Map{{"id", std::to_string(id)},
                     {"cid", fmt::format("{}:{}", ChannelType, row["channel"].AsString())},
                     {"text", deleted ? "" : PlayerText::Bounded(row["text"].AsString(), PlayerText::ChatLine)},
                     {"user", UserOf(call, row["uid"].AsString())},
                     {"custom", JsonMap(row["custom"])},
                     {"attachments", attachments && attachments->IsList() && !deleted ? *attachments : Data::List()},
                     {"latest_reactions", latest},
                     {"reaction_scores", scores},
                     {"created_at", row["created_at"].AsInt()},
                     {"type", deleted ? "deleted" : "regular"}};
}

bool IsMember(const Call& call, std::string_view channel) {
    return !call.db.First("SELECT uid FROM chat_members WHERE channel = ?1 AND uid = ?2", {channel, call.uid}).IsNull();
}

/// The channel that the request names, which the caller must belong to.
std::string ChannelOf(const Call& call, const Data& params) {
    // The operations that name a channel pass here before they read or write anything. An unknown
    // channel has no members, so it gets the same refusal as another team's.
    if (Text(params["type"]) != ChannelType) throw Refusal("There is no such channel type");
    const std::string channel = Text(params["id"]);
    if (!IsMember(call, channel)) throw Refusal("Only a member may use the channel");
    return channel;
}

/// The message that the request names, in a channel of the caller's.
Data MessageRow(const Call& call, const Data& params) {
    // An id that is no number becomes 0. A message in a channel that the caller is not in is
    // refused in the same words as a missing one, so the answer does not tell them apart.
    const Data row =
        call.db.First("SELECT * FROM chat_messages WHERE id = ?1", {std::atoll(Text(params["message_id"]).c_str())});
    if (row.IsNull() || !IsMember(call, row["channel"].AsString())) throw Refusal("There is no such message");
    return row;
}

// Adds to the log that Events reads out. It keeps the message's id, not its content, and 0 for an
// event without a message. uid is the player removed for member.removed, otherwise the one who
// acted.
void Record(const Call& call, std::string_view channel, std::string_view type, std::optional<int64_t> message,
            std::string_view uid) {
    call.db.Run("INSERT INTO chat_events (channel, type, message, uid, created_at) VALUES (?1, ?2, ?3, ?4, ?5)",
                {channel, type, message ? *message : int64_t{0}, uid, call.now});
}

Data Send(const Call& call, std::string_view channel, std::string_view uid, std::string_view text,
          const Data::Map& custom, const Data::List& attachments) {
    // Stores what it is given, so membership and bounds are for the caller to settle first.
    // RETURNING hands back the whole row with its new id, which the event needs.
    const Data row = call.db.First(
        "INSERT INTO chat_messages (channel, uid, text, custom, attachments, created_at) VALUES (?1, ?2, ?3, ?4, ?5, "
        "?6) RETURNING *",
        {channel, uid, text, Data(custom).ToJson(), Data(attachments).ToJson(), call.now});
    Record(call, channel, "message.new", row["id"].AsInt(), uid);
    return row;
}

std::string NewToken() {
    std::random_device device;
    std::string token;
    // Four numbers of 32 bits at eight hex digits each make 32 characters; leading zeros, as in
    // 000000ff for 255, keep the length fixed.
    for (int part = 0; part < 4; ++part) token += fmt::format("{:08x}", device());
    return token;
}

// The operations.

Data Connect(Call& call, const Data&) {
    call.db.Run("INSERT INTO chat_users (uid, last_seen) VALUES (?1, ?2) ON CONFLICT DO UPDATE SET last_seen = ?2",
                {call.uid, call.now});
    // Counts what others wrote in the player's channels past the mark that MarkRead left. Without
    // a mark coalesce gives 0 and the whole channel counts; with a mark of 42, message 43 is the
    // first unread.
    const Data unread = call.db.First(
        "SELECT count(*) AS n FROM chat_messages m JOIN chat_members c ON c.channel = m.channel AND c.uid = ?1 "
        "LEFT JOIN chat_reads r ON r.channel = m.channel AND r.uid = ?1 "
        "WHERE m.uid != ?1 AND m.deleted = 0 AND m.id > coalesce(r.last_message, 0)",
        {call.uid});
    Data me = UserOf(call, call.uid);
    me.Set("total_unread_count", unread["n"].AsInt());
    // The newest event so far, which a game can send back as `after` to skip the old log; 0 when
    // the log is empty.
    const Data last = call.db.First("SELECT coalesce(max(id), 0) AS id FROM chat_events");
    return Data::Map{{"me", me}, {"last_event", last["id"].AsInt()}};
}

Data Events(Call& call, const Data& params) {
    call.db.Run("UPDATE chat_users SET last_seen = ?2 WHERE uid = ?1", {call.uid, call.now});
    const int64_t after = params["after"].IsInt() ? params["after"].AsInt() : 0;
    Data::List events;
    // Membership is taken as it stands now, not as it was when the event was recorded. A removed
    // player is no longer in the channel, so the second condition is what lets its own removal
    // reach it. Past MostEvents the game asks again from the last id it got.
    for (const Data& event : call.db.Run(
             "SELECT * FROM chat_events WHERE id > ?1 AND (channel IN (SELECT channel FROM chat_members WHERE uid = "
             "?2) OR (type = 'member.removed' AND uid = ?2)) ORDER BY id LIMIT ?3",
             {after, call.uid, MostEvents})) {
        Data::Map out{{"id", event["id"].AsInt()},
                      {"type", event["type"].AsString()},
                      {"cid", fmt::format("{}:{}", ChannelType, event["channel"].AsString())},
                      {"user", UserOf(call, event["uid"].AsString())},
                      {"created_at", event["created_at"].AsInt()}};
        // The message is read as it is now: one sent and deleted between two calls shows as
        // deleted even in its message.new event.
        const Data message = call.db.First(MessagesQuery(false), {event["message"].AsInt()});
        if (!message.IsNull()) out["message"] = MessageOf(call, message);
        events.push_back(std::move(out));
    }
    return Data::Map{{"events", events}};
}

Data Channels(Call& call, const Data& params) {
    // The caller may only ask for channels that hold the caller.
    const Data& members = params["filter"]["members"]["$in"];
    if (!members.IsList() || members.AsList().size() != 1 || Text(members.AsList().front()) != call.uid)
        throw Refusal("Only the caller's own channels can be queried");
    // Numbers out of range are drawn in, not refused: a limit of 100 becomes 30, -5 becomes 1 and
    // a missing one 10. A message_limit of 0 gives channels without messages.
    const int64_t limit = std::clamp<int64_t>(params["limit"].IsInt() ? params["limit"].AsInt() : 10, 1, 30);
    const int64_t offset = std::max<int64_t>(params["offset"].IsInt() ? params["offset"].AsInt() : 0, 0);
    const int64_t messages =
        std::clamp<int64_t>(params["message_limit"].IsInt() ? params["message_limit"].AsInt() : 25, 0, 300);
    Data::List channels;
    for (const Data& channel :
         call.db.Run("SELECT c.* FROM chat_channels c JOIN chat_members m ON m.channel = c.id AND m.uid = ?1 "
                     "ORDER BY c.created_at DESC, c.id LIMIT ?2 OFFSET ?3",
                     {call.uid, limit, offset})) {
        const std::string id = channel["id"].AsString();
        Data::List memberList, messageList;
        for (const Data& member :
             call.db.Run("SELECT * FROM chat_members WHERE channel = ?1 ORDER BY created_at", {id}))
            memberList.push_back(Data::Map{{"user_id", member["uid"].AsString()},
                                           {"created_at", member["created_at"].AsInt()},
                                           {"user", UserOf(call, member["uid"].AsString())}});
        for (const Data& message : call.db.Run(MessagesQuery(true), {id, messages}))
            messageList.push_back(MessageOf(call, message));
        channels.push_back(Data::Map{{"id", id},
                                     {"type", channel["type"].AsString()},
                                     {"created_at", channel["created_at"].AsInt()},
                                     {"members", memberList},
                                     {"messages", messageList}});
    }
    return Data::Map{{"channels", channels}};
}

Data SendMessage(Call& call, const Data& params) {
    // All the checks run before Send, so a refused part leaves neither a message nor an event
    // behind.
    const std::string channel = ChannelOf(call, params);
    const std::string text = TakenText(Text(params["text"]), PlayerText::ChatLine, "A message");
    const Data::List attachments = TakenAttachments(params["attachments"]);
    const Data::Map custom = TakenCustom(params["custom"]);
    return Data::Map{{"message", MessageOf(call, Send(call, channel, call.uid, text, custom, attachments))}};
}

Data DeleteMessage(Call& call, const Data& params) {
    const Data row = MessageRow(call, params);
    if (row["uid"].AsString() != call.uid) throw Refusal("Only its author may delete a message");
    // Only marked, so that the event and later reads can still show the message; Connect leaves
    // marked ones out of the unread count.
    call.db.Run("UPDATE chat_messages SET deleted = 1 WHERE id = ?1", {row["id"].AsInt()});
    Record(call, row["channel"].AsString(), "message.deleted", row["id"].AsInt(), call.uid);
    return Data::Map();
}

Data FlagMessage(Call& call, const Data& params) {
    const Data row = MessageRow(call, params);
    call.db.Run("UPDATE chat_messages SET flagged = flagged + 1 WHERE id = ?1", {row["id"].AsInt()});
    return Data::Map();
}

Data SendReaction(Call& call, const Data& params) {
    const Data row = MessageRow(call, params);
    const std::string type = Text(params["reaction"]);
    if (type.empty() || type.size() > 64) throw Refusal("A reaction needs a type");
    const bool unique = params["enforce_unique"].IsBool() && params["enforce_unique"].AsBool();
    // Has to be asked before the delete below, after which the answer would be no for a replaced
    // reaction too.
    const bool had =
        !call.db.Run("SELECT uid FROM chat_reactions WHERE message = ?1 AND uid = ?2", {row["id"].AsInt(), call.uid})
             .empty();
    // With enforce_unique the player's reactions of every type to this message go first: a like
    // followed by a unique claim leaves just the claim and is told as reaction.updated. Without
    // it, different types can stand side by side.
    if (unique)
        call.db.Run("DELETE FROM chat_reactions WHERE message = ?1 AND uid = ?2", {row["id"].AsInt(), call.uid});
    call.db.Run("INSERT OR IGNORE INTO chat_reactions VALUES (?1, ?2, ?3, ?4)",
                {row["id"].AsInt(), call.uid, type, call.now});
    Record(call, row["channel"].AsString(), unique && had ? "reaction.updated" : "reaction.new", row["id"].AsInt(),
           call.uid);
    // The claim of a team mate's purchase is paid through the ledger, so that a lost answer or a killed game pays once.
    if (type == ClaimReaction) ClaimSharedPurchase(call, row);
    return Data::Map();
}

Data DeleteReaction(Call& call, const Data& params) {
    const Data row = MessageRow(call, params);
    call.db.Run("DELETE FROM chat_reactions WHERE message = ?1 AND uid = ?2 AND type = ?3",
                {row["id"].AsInt(), call.uid, Text(params["reaction"])});
    Record(call, row["channel"].AsString(), "reaction.deleted", row["id"].AsInt(), call.uid);
    return Data::Map();
}

Data MarkRead(Call& call, const Data& params) {
    const std::string channel = ChannelOf(call, params);
    // The mark goes to the newest message at this moment, whoever wrote it, and replaces the
    // earlier one; an empty channel gives 0.
    call.db.Run(
        "INSERT OR REPLACE INTO chat_reads VALUES (?1, ?2, (SELECT coalesce(max(id), 0) FROM chat_messages "
        "WHERE channel = ?1))",
        {channel, call.uid});
    return Data::Map();
}

Data UpsertUser(Call& call, const Data& params) {
    if (Text(params["id"]) != call.uid) throw Refusal("A user may only change its own data");
    // TakenCustom turns anything but a map into an empty one, and the write below would then wipe
    // the stored data, so this is refused first.
    if (!params["custom"].IsMap()) throw Refusal("The user's data is missing");
    Data::Map custom = TakenCustom(params["custom"]);
    // Cleaned held the name to the bound of a chat line; here it is held to a name's own. A value
    // that is no text stays, and UserOf turns it into one when it reads it.
    if (Data* name = custom.Find("name"); name && name->IsString())
        *name = PlayerText::Bounded(name->AsString(), PlayerText::PlayerName);
    if (Data* image = custom.Find("image"); image && image->IsString()) *image = TakenPicture(image->AsString());
    // The custom data is replaced whole, not merged: a key left out of the request is gone
    // afterwards.
    call.db.Run(
        "INSERT INTO chat_users (uid, custom, last_seen) VALUES (?1, ?2, ?3) "
        "ON CONFLICT DO UPDATE SET custom = ?2, last_seen = ?3",
        {call.uid, Data(std::move(custom)).ToJson(), call.now});
    return Data::Map();
}

Data Typing(Call& call, const Data& params) {
    const std::string channel = ChannelOf(call, params);
    const bool typing = params["typing"].IsBool() && params["typing"].AsBool();
    Record(call, channel, typing ? "typing.start" : "typing.stop", std::nullopt, call.uid);
    return Data::Map();
}

/// A screen elsewhere showed this code, and waits to be signed in to the chat as the player who read it.
void HandleLoginChallenge(Call& call, RPC::Chat::ChatLoginChallenge& challenge) {
    const std::string uuid = challenge.Uuid;
    if (uuid.empty() || uuid.size() > 128) throw Refusal("The code is no login challenge");
    // The token comes from TokenFor, so a player for whom that has not run yet cannot answer a
    // challenge.
    if (call.db.First("SELECT token FROM chat_tokens WHERE uid = ?1", {call.uid}).IsNull())
        throw Refusal("The player has no chat to sign in to");
    call.db.Run("INSERT OR REPLACE INTO chat_challenges VALUES (?1, ?2, ?3)", {uuid, call.uid, call.now});
}

}  // namespace

namespace TeamChat {

std::string TokenFor(const Call& call) {
    const Data row = call.db.First("SELECT token FROM chat_tokens WHERE uid = ?1", {call.uid});
    // The same token is given each time, so asking again does not shut out a game that already
    // holds it.
    if (!row.IsNull()) return row["token"].AsString();
    const std::string token = NewToken();
    call.db.Run("INSERT INTO chat_tokens VALUES (?1, ?2)", {call.uid, token});
    return token;
}

bool Admits(Database& db, const Data& request) {
    const std::string key = Text(request["api_key"]);
    const char* configured = std::getenv("TAMSPRIG_CHAT_API_KEY");
    // A variable set to an empty text counts as unset. One that holds a key takes the place of the
    // defaults instead of joining them.
    const bool keyHolds =
        configured && *configured ? key == configured : std::ranges::find(DefaultApiKeys, key) != DefaultApiKeys.end();
    if (!keyHolds) return false;
    const Data row = db.First("SELECT token FROM chat_tokens WHERE uid = ?1", {Text(request["user_id"])});
    return !row.IsNull() && !Text(request["token"]).empty() && row["token"].AsString() == Text(request["token"]);
}

// May be called again for the same pair, as existing rows are ignored. The channel itself comes
// into being with its first member.
void AddMember(const Call& call, std::string_view channel, std::string_view uid) {
    call.db.Run("INSERT OR IGNORE INTO chat_channels VALUES (?1, ?2, ?3)", {channel, ChannelType, call.now});
    call.db.Run("INSERT OR IGNORE INTO chat_members VALUES (?1, ?2, ?3)", {channel, uid, call.now});
}

void RemoveMember(const Call& call, std::string_view channel, std::string_view uid) {
    // Only the membership goes; the channel and its messages stay. The event must carry the
    // removed player's uid, since Events finds it by that.
    call.db.Run("DELETE FROM chat_members WHERE channel = ?1 AND uid = ?2", {channel, uid});
    Record(call, channel, "member.removed", std::nullopt, uid);
}

void Post(const Call& call, std::string_view channel, std::string_view kind, std::string_view text, Data::Map custom) {
    // Set last, so the kind wins over a message_type that the given data already holds. Unlike
    // SendMessage, nothing here asks for membership or bounds the text.
    custom["message_type"] = std::string(kind);
    Send(call, channel, call.uid, text, custom, {});
}

std::optional<StoredFile> File(Database& db, std::string_view path) {
    const std::vector<std::string_view> parts = Split(path, '/');
    // The path is id, key and name, in that order. The id and the key must both match a row; the
    // name only rounds off the address and is not compared.
    if (parts.size() != 3) return std::nullopt;
    const int64_t id = std::atoll(std::string(parts[0]).c_str());
    const Data row = db.First("SELECT data, key FROM chat_files WHERE id = ?1 AND key = ?2", {id, parts[1]});
    if (row.IsNull()) return std::nullopt;
    // A file of an older server is kept in its row.
    if (db.First("SELECT file FROM chat_file_uploads WHERE file = ?1", {id}).IsNull())
        return StoredFile{.bytes = ToBytes(row["data"].AsString())};
    return StoredFile{.keptAs = KeptName(id, row["key"].AsString())};
}

// Keep stores a file under this name and File finds it by the same one, so a change here would
// lose the files already on disk.
std::string KeptName(int64_t id, std::string_view key) { return fmt::format("{}-{}", id, key); }

// The day is the last 86400 seconds, not a calendar day: an upload drops out once it is exactly
// that old. A sum past the limit gives 0, not a negative number.
int64_t RoomToday(Database& db, std::string_view uid, int64_t now) {
    const Data row =
        db.First("SELECT COALESCE(SUM(bytes), 0) AS bytes FROM chat_file_uploads WHERE uid = ?1 AND time > ?2",
                 {uid, now - 86400});
    return std::max<int64_t>(0, PlayerBytesADay - row["bytes"].AsInt());
}

Data Keep(const Call& call, const Data& params, size_t bytes, const Path& incoming, const Path& folder) {
    // Membership, size and both quotas are settled before anything is written. `bytes` must be the
    // size of the file at `incoming`, since the quotas and the upload's row go by it.
    const std::string channel = ChannelOf(call, params);
    if (bytes == 0) throw Refusal("The file is empty");
    if (static_cast<int64_t>(bytes) > RoomToday(call.db, call.uid, call.now))
        throw OverQuota("The player has uploaded as much as a day allows");
    const Data team =
        call.db.First("SELECT COALESCE(SUM(bytes), 0) AS bytes FROM chat_file_uploads WHERE channel = ?1 AND time > ?2",
                      {channel, call.now - 86400});
    if (team["bytes"].AsInt() + static_cast<int64_t>(bytes) > TeamBytesADay)
        throw OverQuota("The team has uploaded as much as a day allows");

    std::string name = Text(params["name"]);
    // Letters, digits and dots stay: my photo(1).png becomes myphoto1.png. Without slashes the
    // name cannot add a part to the path, which File wants in exactly three.
    std::erase_if(name, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)) && letter != '.'; });
    if (name.empty()) name = "file";
    // The name ends the file's address, which a message may name only so long.
    if (name.size() > 64) name.erase(0, name.size() - 64);
    const std::string key = NewToken();
    // The row comes first because its id is part of the file's name on disk. Its data stays empty;
    // the row in chat_file_uploads is what sends File to the disk, and what the quotas add up.
    const int64_t id =
        call.db
            .First("INSERT INTO chat_files (channel, name, key, data) VALUES (?1, ?2, ?3, X'') RETURNING id",
                   {channel, name, key})["id"]
            .AsInt();
    call.db.Run("INSERT INTO chat_file_uploads VALUES (?1, ?2, ?3, ?4, ?5)",
                {id, channel, call.uid, static_cast<int64_t>(bytes), call.now});
    // Last, so that a failure before it leaves no file behind a row.
    std::filesystem::rename(incoming, folder / KeptName(id, key));
    // Under the chat service's own address.
    const std::string address = fmt::format("files/{}/{}/{}", id, key, name);
    Data::Map answer{{"file", address}};
    if (Text(params["kind"]) == "image") answer["thumb_url"] = address;
    return answer;
}

}  // namespace TeamChat

void AddChatHandlers(Handlers& handlers) {
    handlers.Add(HandleLoginChallenge);
    // None of these looks at the token, which is for Admits to check beforehand; the checks of
    // membership and authorship are inside them.
    handlers.chat["connect"] = Connect;
    handlers.chat["events"] = Events;
    handlers.chat["channels"] = Channels;
    handlers.chat["messages/send"] = SendMessage;
    handlers.chat["messages/delete"] = DeleteMessage;
    handlers.chat["messages/flag"] = FlagMessage;
    handlers.chat["reactions/send"] = SendReaction;
    handlers.chat["reactions/delete"] = DeleteReaction;
    handlers.chat["channels/read"] = MarkRead;
    handlers.chat["users/upsert"] = UpsertUser;
    handlers.chat["typing"] = Typing;
}

}  // namespace QFN::Server
