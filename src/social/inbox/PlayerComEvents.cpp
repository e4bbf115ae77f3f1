/*
 * Turns mailbox records into typed events, and events back into records to send. Reading picks a
 * class by the record's type, fills the fields common to all events and then lets the class read
 * its custom data. It is lenient: a missing or ill-typed field falls back to a default, and only a
 * missing or unknown type yields no event. Custom data travels as JSON text inside the record,
 * read by DeserializeData and supplied for writing by CustomData.
 */
#include "social/inbox/PlayerComEvents.h"

#include "log/BDebug.h"

namespace QFN {
namespace {

using Factory = std::shared_ptr<PlayerComEventBase> (*)();

// Gives every event class a creator of one signature, so that a single map can hold them all.
template <class Event>
std::shared_ptr<PlayerComEventBase> Make() {
    return std::make_shared<Event>();
}

// LifeReceived and GiftReceived make the same class, whose EventType then follows the gift type in
// the custom data. A GiftReceived record without a gift type keeps the default, Life, and so
// reports LifeReceived.
const OrderedMap<std::string, Factory>& EventStringToTypeMap() {
    static const OrderedMap<std::string, Factory> map{
        {"Invite", Make<FriendshipRequestedEvent>},          {"FriendshipAccepted", Make<FriendshipAcceptedEvent>},
        {"MatchInvitation", Make<MatchInvitationEvent>},     {"LifeReceived", Make<GiftReceivedEvent>},
        {"GiftReceived", Make<GiftReceivedEvent>},           {"GiftRequest", Make<GiftRequestEvent>},
        {"BuddyGiftReceived", Make<BuddyGiftReceivedEvent>},
    };
    return map;
}

/// A value of another kind than text reads as none.
std::string TextOf(const Data::Map& record, std::string_view key) {
    const Data* value = record.Find(std::string(key));
    return value && value->IsString() ? value->AsString() : "";
}

// Accepts null and data that is no map, so the readers below need no check of their own before a
// lookup.
const Data* Member(const Data* data, std::string_view key) { return data && data->IsMap() ? data->Find(key) : nullptr; }

std::string TextOf(const Data* data, std::string_view key) {
    const Data* value = Member(data, key);
    return value && value->IsString() ? value->AsString() : "";
}

int64_t TimeOf(const Data::Map& record) {
    const Data* value = record.Find(std::string(SocialRequestKeys::CreatedAt));
    if (!value) return 0;
    if (value->IsNumber()) return static_cast<int64_t>(value->AsDouble());
    // Stays zero when the text has no leading digits or the number overflows, since from_chars
    // then leaves it untouched. Trailing characters are ignored: 1700x gives 1700.
    int64_t time = 0;
    const std::string text = value->ToText();
    std::from_chars(text.data(), text.data() + text.size(), time);
    return time;
}

}  // namespace

std::shared_ptr<PlayerComEventBase> PlayerComEventBase::DeserializeEvent(const Data::Map& eventDict) {
    std::shared_ptr<PlayerComEventBase> event = GetEventClassType(eventDict);
    if (!event) return nullptr;
    // The result does not stop the reading: an incomplete record is logged and still becomes an
    // event, with defaults for what it lacks.
    ValidateEventData(eventDict);
    DeserializeBaseFields(eventDict, *event);
    DesiralizeCustomDataInEvent(eventDict, *event);
    return event;
}

std::shared_ptr<PlayerComEventBase> PlayerComEventBase::GetEventClassType(const Data::Map& eventDict) {
    const Data* type = eventDict.Find(std::string(SocialRequestKeys::Type));
    const Factory* make = type && type->IsString() ? EventStringToTypeMap().Find(type->AsString()) : nullptr;
    if (make) return (*make)();
    BDebug::LogError(LogCat::Social, "Event type {} not found", type ? type->ToText() : "null");
    return nullptr;
}

bool PlayerComEventBase::ValidateEventData(const Data::Map& eventDict) {
    namespace Keys = SocialRequestKeys;
    // Tests presence, not kind, and stops at the first gap, so a record logs at most one line
    // here. Country, title and message may be absent without a log.
    for (const std::string_view required : {Keys::FromUid, Keys::CreatedAt, Keys::FromAvatar, Keys::FromName}) {
        if (eventDict.contains(std::string(required))) continue;
        BDebug::LogError(LogCat::Social, "[PlayerComEventBase] Not all required fields are received");
        return false;
    }
    return true;
}

void PlayerComEventBase::DeserializeBaseFields(const Data::Map& eventDict, PlayerComEventBase& instance) {
    namespace Keys = SocialRequestKeys;
    instance.FromPlayerId = TextOf(eventDict, Keys::FromUid);
    instance.CreationTimestamp = TimeOf(eventDict);
    instance.FromAvatar = TextOf(eventDict, Keys::FromAvatar);
    instance.FromName = TextOf(eventDict, Keys::FromName);
    instance.FromCountry = TextOf(eventDict, Keys::FromCountry);
    instance.Title = TextOf(eventDict, Keys::Title);
    instance.Message = TextOf(eventDict, Keys::Message);
}

void PlayerComEventBase::DesiralizeCustomDataInEvent(const Data::Map& eventDict, PlayerComEventBase& instance) {
    // Anything but a JSON object reaches the class as null. The parsed data lives only until this
    // method returns, so a class must copy what it keeps.
    const std::optional<Data> data = Data::FromJson(TextOf(eventDict, SocialRequestKeys::DataKey));
    instance.DeserializeData(data && data->IsMap() ? &*data : nullptr);
}

// Neither type nor sender is in this record. SendEvents passes the type beside it, and
// BuddyGiftReceivedEvent adds the sender in its override.
Data::Map PlayerComEventBase::Serialize() const {
    const std::optional<Data::Map> custom = CustomData();
    return {{"data", custom ? Data(*custom).ToJson() : ""}, {"title", Title}, {"message", Message}};
}

// Also serves FriendshipAcceptedEvent, which inherits it. A missing flag, or one that is not a
// boolean, reads as false.
void FriendshipRequestedEvent::DeserializeData(const Data* data) {
    const Data* recruited = Member(data, "recruited");
    Recruited = recruited && recruited->IsBool() && recruited->AsBool();
}

void GiftEvent::DeserializeData(const Data* data) {
    // The type may come as a number, a name or a number in a text: 2, Gift and the text 2 all mean
    // Gift. When it is missing or unreadable, the value set at construction stays.
    const Data* type = Member(data, "gift_type");
    if (type && type->IsInt()) {
        GiftType = static_cast<QFN::GiftType>(type->AsInt());
    } else if (const auto named = type ? ParseEnum<QFN::GiftType>(type->ToText()) : std::nullopt) {
        GiftType = *named;
    } else if (type) {
        int number = 0;
        const std::string text = type->ToText();
        if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc())
            GiftType = static_cast<QFN::GiftType>(number);
    }
    GiftPackId = TextOf(data, "gift_pack_id");
}

std::optional<Data::Map> GiftEvent::CustomData() const {
    return Data::Map{{"gift_type", fmt::format("{}", GiftType)}, {"gift_pack_id", GiftPackId}};
}

void BuddyGiftReceivedEvent::DeserializeData(const Data* data) { IapPackUid = TextOf(data, "iap_uid"); }

Data::Map BuddyGiftReceivedEvent::Serialize() const {
    Data::Map record = PlayerComEventBase::Serialize();
    // The id is sent as JSON in a text, so a1 goes with quotes around it and an empty id as null.
    // Name, avatar and country go as plain text.
    record["from_uid"] = FromPlayerId.empty() ? "null" : Data(FromPlayerId).ToJson();
    // Only the link knew who shared it: a server that never saw the sender names them from these.
    record["from_name"] = FromName;
    record["from_avatar"] = FromAvatar;
    record["from_country"] = FromCountry;
    return record;
}

}  // namespace QFN
