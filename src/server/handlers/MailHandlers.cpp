// The players' mailboxes of events to one another, and what Sign in with Apple gave once.
#include <charconv>

#include "codec/Reflection.h"
#include "config_catalog/ConfigKeys.h"
#include "config_tables/GachaTables.h"
#include "rpc/CoreMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// The longest that the server keeps an event, whatever its sender asks.
constexpr int64_t LongestLife = 14 * 86400;

/// The mailbox views that the game asks for by the class of their events.
const OrderedMap<std::string, std::vector<std::string>> ViewsByClass{
    {"FriendshipRequestedEvent", {"Invite"}},      {"FriendshipAcceptedEvent", {"FriendshipAccepted"}},
    {"MatchInvitationEvent", {"MatchInvitation"}}, {"GiftReceivedEvent", {"LifeReceived", "GiftReceived"}},
    {"GiftRequestEvent", {"GiftRequest"}},         {"BuddyGiftReceivedEvent", {"BuddyGiftReceived"}},
};

/// The kinds of event that a player's game puts into a friend's mailbox. Friendships go through their own requests,
/// which write their events themselves.
enum class Kind { Life, Pack, Request };
const OrderedMap<std::string, Kind> SentToFriends{
    {"LifeReceived", Kind::Life}, {"GiftReceived", Kind::Pack}, {"GiftRequest", Kind::Request}};
/// The one event that a game keeps in its own mailbox: the gift of a shared link that it has claimed.
constexpr std::string_view KeptGift = "BuddyGiftReceived";
/// What an event tells of its sender; after "from_" stands the key of the sender's profile that gives it.
constexpr const char* SenderKeys[] = {"from_name", "from_avatar", "from_country"};
/// The most that an event that a player sends may hold, as JSON: many times a gift's.
constexpr size_t LargestRecord = 4096;
/// The start of the key under which a gift link was claimed, before the first four characters of its sender's id.
constexpr std::string_view GiftLinkKey = "bgift.from.";

/// The custom data of an outgoing record, which it carries as a JSON text.
Data CustomData(const Data& record) { return Data::FromJson(record["data"].ToText()).value_or(Data::Map()); }

/// A gift's type as its event writes it: the name of the type, or its number.
[[nodiscard]] bool IsLife(const Data& custom) {
    const Data& type = custom["gift_type"];
    return type == Data("Life") || type == Data("0") || (type.IsInt() && type.AsInt() == 0);
}

/// A pack is a gift of what the sender bought and has not taken for themselves: the order is handed over, so that
/// neither the sender's game nor a second gift credits it again.
void GivePurchase(const Call& call, const Data& custom) {
    const std::string product = StoreIdOfPack(call.content, custom["gift_pack_id"].ToText());
    if (product.empty()) throw Refusal("No such pack is sold");
    const Data order = call.db.First(
        "SELECT order_id FROM purchases WHERE uid = ?1 AND product = ?2 AND consumed = 0 ORDER BY time LIMIT 1",
        {call.uid, product});
    if (order.IsNull()) throw Refusal("A pack is given only once it is bought");
    call.db.Run("UPDATE purchases SET consumed = 1 WHERE order_id = ?1", {order["order_id"].AsString()});
}

/// The sender that a friend's event names is its caller, whatever the record says.
void CheckForFriend(const Call& call, const std::string& recipient, Kind kind, const Data& record) {
    if (recipient == call.uid) throw Refusal("A gift goes to someone else");
    if (!AreFriends(call, recipient)) throw Refusal("Gifts go between friends");
    const Data custom = CustomData(record);
    if (kind == Kind::Life && !IsLife(custom)) throw Refusal("That is no life");
    if (kind == Kind::Pack) {
        if (IsLife(custom)) throw Refusal("A life is sent as a life");
        GivePurchase(call, custom);
    }
}

/// The link's time, after ".senttime." in its key, in hundredths of a second, as the sender's clock writes it.
std::optional<int64_t> LinkTime(std::string_view key) {
    constexpr std::string_view Marker = ".senttime.";
    const size_t at = key.rfind(Marker);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view text = key.substr(at + Marker.size());
    double time = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(time)) return std::nullopt;
    return std::llround(time * 100);
}

/// The gift of a shared link, which the caller keeps in its own mailbox under the name of the friend who shared it:
/// only once the server has counted the caller's claim of a link of that sender, for a pack that the sender gave at the
/// link's time and nobody took yet, and once for each such gift.
std::string KeptGiftSender(const Call& call, const Data& record) {
    const Data named = Data::FromJson(record["from_uid"].ToText()).value_or(Data());
    const std::string sender = named.IsString() ? named.AsString() : "";
    if (sender.empty() || sender == call.uid) throw Refusal("A gift comes from someone else");
    if (!AreFriends(call, sender)) throw Refusal("Gifts go between friends");
    const std::string pack = CustomData(record)["iap_uid"].ToText();
    const std::string key =
        fmt::format("{}{}.senttime.", GiftLinkKey, sender.size() < 4 ? "null_uid" : sender.substr(0, 4));
    for (const Data& link : call.db.Run("SELECT key FROM used_links WHERE uid = ?1 AND substr(key, 1, length(?2)) = ?2 "
                                        "AND key NOT IN (SELECT key FROM kept_links) ORDER BY time",
                                        {call.uid, key})) {
        const std::optional<int64_t> time = LinkTime(link["key"].AsString());
        if (!time) continue;
        const auto taken = call.db.Run(
            "UPDATE buddy_gifts SET claimer = ?4 WHERE sender = ?1 AND sent_time = ?2 AND pack = ?3 AND claimer IS "
            "NULL "
            "RETURNING sender",
            {sender, *time, pack, call.uid});
        if (taken.empty()) continue;
        call.db.Run("INSERT INTO kept_links VALUES (?1, ?2, ?3)", {link["key"].AsString(), call.uid, call.now});
        return sender;
    }
    throw Refusal("No link of that sender was claimed");
}

/// Whether a served wheel's buddy gift card gives the pack: a prize of its slots' other kind names it.
bool IsCardPack(const ServedContent& content, std::string_view pack) {
    std::optional<Bytes> file = content.Config(ConfigUtils::GetKey<FBConfig::GachaConfig>());
    if (!file) return false;
    const auto wheels = FBConfig::GetRootAs<FBConfig::GachaConfigDict>(std::move(*file));
    for (const auto wheel : wheels.Values())
        for (const auto table : wheel.PrizesConfigFb())
            for (const auto slot : table.Slots())
                for (const auto prize : slot.Other())
                    if (prize.Key() == pack) return true;
    return false;
}

/// The sender's buddy gift card gives its pack to a friend through a link of that time: each card is won on the
/// store's wheel, which a purchase opens, so each gift takes one of the sender's orders that gave no gift before. The
/// same link asked again is the same gift.
Data GiveBuddyGift(Call& call, const Data& params) {
    const std::string pack = params["iap_uid"].ToText();
    const std::optional<int64_t> time = LinkTime(fmt::format(".senttime.{}", params["sent_time"].ToText()));
    if (pack.empty() || !time) throw Refusal("The gift names no pack or no time");
    const Data given =
        call.db.First("SELECT pack FROM buddy_gifts WHERE sender = ?1 AND sent_time = ?2", {call.uid, *time});
    if (!given.IsNull()) {
        if (given["pack"].AsString() != pack) throw Refusal("That link gives another pack");
        return Data::Map{{"given", true}};
    }
    if (!IsCardPack(call.content, pack)) throw Refusal("No gift card gives that pack");
    const Data order = call.db.First(
        "SELECT order_id FROM purchases WHERE uid = ?1 AND order_id NOT IN (SELECT order_id FROM buddy_gifts) "
        "ORDER BY time DESC LIMIT 1",
        {call.uid});
    if (order.IsNull()) throw Refusal("A gift card comes only with a purchase");
    call.db.Run("INSERT INTO buddy_gifts (sender, sent_time, pack, order_id) VALUES (?1, ?2, ?3, ?4)",
                {call.uid, *time, pack, order["order_id"].AsString()});
    return Data::Map{{"given", true}};
}

/// Lives, requests for them and bought packs go to friends; a gift of a shared link stays with its claimer. A request
/// that breaks a rule for any recipient sends nothing.
Data SendEvents(Call& call, const Data& params) {
    const std::string type = params["event_type"].ToText(), mailbox = params["mailbox"].ToText();
    if (type.empty() || mailbox.empty() || !params["data"].IsMap()) throw Refusal("The events are malformed");
    const Kind* kind = SentToFriends.Find(type);
    if (!kind && type != KeptGift) throw Refusal("Players do not send that kind of event");
    const int64_t life =
        std::clamp<int64_t>(params["time_to_live"].IsInt() ? params["time_to_live"].AsInt() : 0, 0, LongestLife);
    int sent = 0;
    for (const auto& [recipient, record] : params["data"].AsMap()) {
        if (recipient.empty() || !record.IsMap()) continue;
        std::string sender = call.uid;
        if (kind) {
            CheckForFriend(call, recipient, *kind, record);
        } else if (recipient != call.uid) {
            throw Refusal("A link's gift is kept by whoever claimed it");
        } else {
            sender = KeptGiftSender(call, record);
        }
        Data::Map kept{{"data", record["data"].ToText()},
                       {"title", PlayerText::Bounded(record["title"].ToText(), PlayerText::ChatLine)},
                       {"message", PlayerText::Bounded(record["message"].ToText(), PlayerText::ChatLine)}};
        // A link's sender may play on another server: the claimer's game names them as the link did, within the bounds
        // of a name, and a picture there as none.
        if (!kind) {
            for (const char* key : SenderKeys)
                kept[key] = PlayerText::Bounded(record[key].ToText(), PlayerText::PlayerName);
            kept["from_avatar"] = TakenPicture(record["from_avatar"].ToText());
        }
        if (Data(kept).ToJson().size() > LargestRecord)
            throw Refusal(fmt::format("An event may hold at most {} bytes", LargestRecord));
        call.db.Run(
            "INSERT INTO mail (to_uid, mailbox, event_type, from_uid, record, created_at, expires_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            {recipient, mailbox, type, sender, Data(kept).ToJson(), call.now, call.now + life});
        ++sent;
    }
    return Data::Map{{"sent", sent}};
}

Data RemoveEvents(Call& call, const Data& params);

/// "INBOX" is every event of the mailbox, "INBOX.GiftReceivedEvent" those of one class.
Data GetInbox(Call& call, const Data& params) {
    const std::string view = params["event_type"].ToText();
    const auto dot = view.find('.');
    const std::string mailbox = view.substr(0, dot);
    const std::vector<std::string>* types = nullptr;
    if (dot != std::string::npos && !(types = ViewsByClass.Find(view.substr(dot + 1)))) {
        throw Refusal("Unknown kind of event");
    }
    call.db.Run("DELETE FROM mail WHERE expires_at < ?1", {call.now});
    Data::List events;
    for (const Data& row :
         call.db.Run("SELECT * FROM mail WHERE to_uid = ?1 AND mailbox = ?2 ORDER BY id", {call.uid, mailbox})) {
        const std::string type = row["event_type"].AsString();
        if (types && std::ranges::find(*types, type) == types->end()) continue;
        const std::string from = row["from_uid"].AsString();
        const OrderedMap<std::string, std::string> sender = ProfileOf(call.db, from);
        Data event = Data::FromJson(row["record"].AsString()).value_or(Data::Map());
        auto& fields = event.AsMap();
        fields["uid"] = fmt::format("{}:{}.{}.{}", call.uid, mailbox, type, from);
        fields["type"] = type;
        fields["from_uid"] = from;
        fields["created_at"] = row["created_at"];
        for (const char* key : SenderKeys) {
            const std::string known = sender.GetOr(std::string_view(key).substr(5));
            if (!known.empty() || !fields.contains(key)) fields[key] = known;
        }
        events.push_back(std::move(event));
    }
    if (params["delete"].IsBool() && params["delete"].AsBool()) {
        Data::List names;
        for (const Data& event : events) names.push_back(event["uid"]);
        RemoveEvents(call, Data::Map{{"message_uids", std::move(names)}});
    }
    return events;
}

/// The pack that a friend's gift gives, or an empty text for an event that gives none.
std::string PackOf(std::string_view type, const Data& record) {
    if (type != "GiftReceived" && type != KeptGift) return {};
    const Data custom = Data::FromJson(record["data"].ToText()).value_or(Data::Map());
    if (type == KeptGift) return custom["iap_uid"].ToText();
    return IsLife(custom) ? std::string() : custom["gift_pack_id"].ToText();
}

/// An event is named "uid:MAILBOX.Type.sender", and every event of that sender and type goes. A friend's pack leaves
/// the mailbox as a grant of the ledger, which the reply lists, and which each saved game of the player's takes once;
/// so does each life of a friend or a team mate, for a game that says it takes lives so, which the reply confirms.
/// An older game, which credits the pack of its own card or the lives that it removes, asks for no such grants: it is
/// given none, which its next version would credit again.
Data RemoveEvents(Call& call, const Data& params) {
    const auto isAsked = [&](const char* key) { return params[key].IsBool() && params[key].AsBool(); };
    const bool takesGrants = isAsked("takes_grants"), takesLives = isAsked("takes_lives");
    Data::List grants;
    for (const Data& id : params["message_uids"].IsList() ? params["message_uids"].AsList() : Data::List()) {
        const std::string name = id.ToText();
        const auto colon = name.find(':'), first = name.find('.', colon), second = name.find('.', first + 1);
        if (colon == std::string::npos || first == std::string::npos || second == std::string::npos) continue;
        if (name.substr(0, colon) != call.uid) continue;
        const std::string type = name.substr(first + 1, second - first - 1), sender = name.substr(second + 1);
        for (const Data& row :
             call.db.Run("DELETE FROM mail WHERE to_uid = ?1 AND mailbox = ?2 AND event_type = ?3 AND from_uid = ?4 "
                         "RETURNING record",
                         {call.uid, name.substr(colon + 1, first - colon - 1), type, sender})) {
            const std::string pack = PackOf(type, Data::FromJson(row["record"].AsString()).value_or(Data::Map()));
            if (takesGrants && !pack.empty())
                grants.push_back(Codec::ToData(IssueGrant(call, {.Kind = "friend", .Item = pack, .Detail = sender})));
            if (takesLives && type == "LifeReceived")
                grants.push_back(
                    Codec::ToData(IssueGrant(call, {.Kind = "life", .Reward = {{"life", 1}}, .Detail = sender})));
        }
    }
    Data::Map answer{{"grants", std::move(grants)}};
    if (takesLives) answer["lives_granted"] = true;
    return answer;
}

void HandleLoadAppleData(Call& call, RPC::Core::LoadAppleData& load) {
    const Data row = call.db.First("SELECT * FROM apple_data WHERE apple_id = ?1", {load.AppleId});
    if (row.IsNull()) throw Refusal("Nothing is known of this Apple account");
    load.AppleGivenName = row["given_name"].ToText();
    load.AppleFamilyName = row["family_name"].ToText();
    load.AppleEmail = row["email"].ToText();
}

/// Only the device that Apple signed in with the account may describe it.
void HandleSaveAppleData(Call& call, RPC::Core::SaveAppleData& save) {
    if (!IsSignedIn(call, "apple", save.AppleId, save.AppleIdToken)) throw Refusal("Not signed in with this account");
    call.db.Run("INSERT OR REPLACE INTO apple_data VALUES (?1, ?2, ?3, ?4)",
                {save.AppleId, save.AppleGivenName, save.AppleFamilyName, save.AppleEmail});
    save.AppleIdToken = {};
}

}  // namespace

void AddMailHandlers(Handlers& handlers) {
    handlers.methods["social.sendEvents"] = SendEvents;
    handlers.methods["social.getInbox"] = GetInbox;
    handlers.methods["social.removeEvents"] = RemoveEvents;
    handlers.methods["social.giveBuddyGift"] = GiveBuddyGift;
    handlers.Add(HandleLoadAppleData);
    handlers.Add(HandleSaveAppleData);
}

}  // namespace QFN::Server
