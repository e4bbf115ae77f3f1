// The small events that players leave in one another's mailboxes on the server: friendships, lives and gifts, gift
// requests, match invitations and buddy gifts.
#pragma once

#include <memory>

#include "base/Data.h"
#include "base/Enum.h"

namespace QFN {

/// The member names are also the types' names on the wire.
QFN_ENUM(PlayerComEventType, int, Invite, FriendshipAccepted, MatchInvitation, LifeReceived, GiftReceived, GiftRequest,
         BuddyGiftReceived);
QFN_ENUM(GiftType, int, Life, FreeSpin, Gift);

/// The keys of the records of events, links and requests.
namespace SocialRequestKeys {
inline constexpr std::string_view Uid = "uid", FromUid = "from_uid", FromName = "from_name", FromAvatar = "from_avatar",
                                  FromCountry = "from_country", Type = "type", SentTime = "sent_time",
                                  Region = "region", RoomName = "room_name", GameArena = "game_arena", Title = "title",
                                  Message = "message", CreatedAt = "created_at", Recruited = "recruited",
                                  GiftTypeKey = "gift_type", GiftPackId = "gift_pack_id", DataKey = "data",
                                  IapUid = "iap_uid", Reward = "reward", PoiUid = "poi_uid";
}

/// One event, from the mailbox or to be sent. Subclasses add their custom data.
class PlayerComEventBase {
public:
    virtual ~PlayerComEventBase() = default;

    /// The event of a record of the mailbox, or null for one of an unknown type. The four steps follow.
    [[nodiscard]] static std::shared_ptr<PlayerComEventBase> DeserializeEvent(const Data::Map& eventDict);
    /// A new event of the class that the record's type names, or null.
    [[nodiscard]] static std::shared_ptr<PlayerComEventBase> GetEventClassType(const Data::Map& eventDict);
    /// Logs a record that lacks a field that every event has.
    static bool ValidateEventData(const Data::Map& eventDict);
    static void DeserializeBaseFields(const Data::Map& eventDict, PlayerComEventBase& instance);
    static void DesiralizeCustomDataInEvent(const Data::Map& eventDict, PlayerComEventBase& instance);

    [[nodiscard]] virtual PlayerComEventType EventType() const = 0;
    /// Reads the custom data, which is null when the record had none.
    virtual void DeserializeData(const Data* data) {}
    /// The record to send; every value is a text.
    [[nodiscard]] virtual Data::Map Serialize() const;

    int64_t CreationTimestamp = 0;
    std::string FromPlayerId, FromAvatar, FromName, FromCountry, Title, Message;

protected:
    /// The custom data as a JSON object, or nothing.
    [[nodiscard]] virtual std::optional<Data::Map> CustomData() const { return std::nullopt; }
};

class FriendshipRequestedEvent : public PlayerComEventBase {
public:
    FriendshipRequestedEvent() = default;
    explicit FriendshipRequestedEvent(bool recruited) : Recruited(recruited) {}

    PlayerComEventType EventType() const override { return PlayerComEventType::Invite; }
    void DeserializeData(const Data* data) override;

    bool Recruited = false;

protected:
    std::optional<Data::Map> CustomData() const override { return Data::Map{{"recruited", Recruited}}; }
};

class FriendshipAcceptedEvent : public FriendshipRequestedEvent {
public:
    using FriendshipRequestedEvent::FriendshipRequestedEvent;

    PlayerComEventType EventType() const override { return PlayerComEventType::FriendshipAccepted; }
};

class MatchInvitationEvent : public PlayerComEventBase {
public:
    PlayerComEventType EventType() const override { return PlayerComEventType::MatchInvitation; }
};

class GiftEvent : public PlayerComEventBase {
public:
    void DeserializeData(const Data* data) override;

    QFN::GiftType GiftType = QFN::GiftType::Life;
    std::string GiftPackId;

protected:
    GiftEvent() = default;
    GiftEvent(QFN::GiftType giftType, std::string giftPackUid)
        : GiftType(giftType), GiftPackId(std::move(giftPackUid)) {}

    std::optional<Data::Map> CustomData() const override;
};

/// A life, when its gift type says so, and any other gift.
class GiftReceivedEvent : public GiftEvent {
public:
    GiftReceivedEvent() = default;
    GiftReceivedEvent(QFN::GiftType giftType, std::string giftPackUid) : GiftEvent(giftType, std::move(giftPackUid)) {}

    PlayerComEventType EventType() const override {
        return GiftType == QFN::GiftType::Life ? PlayerComEventType::LifeReceived : PlayerComEventType::GiftReceived;
    }
};

class GiftRequestEvent : public GiftEvent {
public:
    GiftRequestEvent() = default;
    GiftRequestEvent(QFN::GiftType giftType, std::string giftPackUid) : GiftEvent(giftType, std::move(giftPackUid)) {}

    PlayerComEventType EventType() const override { return PlayerComEventType::GiftRequest; }
};

/// A store pack that a friend bought for the player and shared through a link.
class BuddyGiftReceivedEvent : public PlayerComEventBase {
public:
    BuddyGiftReceivedEvent() = default;
    explicit BuddyGiftReceivedEvent(std::string iapUid) : IapPackUid(std::move(iapUid)) {}

    PlayerComEventType EventType() const override { return PlayerComEventType::BuddyGiftReceived; }
    void DeserializeData(const Data* data) override;
    Data::Map Serialize() const override;

    std::string IapPackUid;

protected:
    std::optional<Data::Map> CustomData() const override { return Data::Map{{"iap_uid", IapPackUid}}; }
};

}  // namespace QFN
