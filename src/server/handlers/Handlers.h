// One handler for each command and each JSON method that the server serves. A handler runs in a transaction of its
// own: what it throws undoes its changes.
#pragma once

#include "rpc/CommandBase.h"
#include "rpc/RaceMessages.h"
#include "rpc/TeamMessages.h"
#include "saved_game/EconomyRecords.h"
#include "saved_game/LedgerMark.h"
#include "server/Database.h"
#include "server/ServedContent.h"
#include "util/PlayerText.h"

namespace PBGame {
struct PBPlayer;
}

namespace RPC::Social {
struct PublicUserInfo;
}

namespace QFN::Server {

class LedgerSeal;

/// Who asks, and what a handler has to work with. The table `players` has a row for `uid`.
struct Call {
    Database& db;
    const ServedContent& content;
    std::string uid;
    /// The device as `DeviceOf` knows it.
    std::string deviceUid;
    /// The digest of the key that the device proved `uid` with; empty for the operator's own requests.
    std::string keyDigest;
    int64_t now;
    /// The same moment in microseconds, which the ledger's ids never fall below: a database made in place of a lost one
    /// within the same second still issues ids above the lost one's.
    int64_t micros;
    /// Signs what the ledger issues, and keeps its highest id beside the database. None for no ledger at all.
    LedgerSeal* seal = nullptr;
};

/// A settings config's one record, which the content keeps as "default" (or "Default"), as the game reads it.
template <class Dict>
[[nodiscard]] auto DefaultRecord(const Dict& records) {
    auto found = records.GetOr("default");
    return found ? found : records.GetOr("Default");
}

/// The longest id that the game gives an order of the store or of merchandise, an exchange for VIP coins or a team
/// mate's help, which the server keeps to answer a repeat as the first.
constexpr size_t LongestOrderId = 64;

/// The request cannot be granted. With a code the client sees an exception, and otherwise a Failure.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const std::string& reason, RPC::Command::ServerError code = {})
        : runtime_error(reason), code(code) {}

    RPC::Command::ServerError code;
};

struct Handlers {
    /// The handler turns the request into the reply, less its status.
    template <class Message>
    void Add(void (*handler)(Call&, Message&)) {
        commands[typeid(Message)] = [handler](Call& call, RPC::Command::CommandBase& message) {
            handler(call, static_cast<Message&>(message));
        };
    }

    std::unordered_map<std::type_index, std::function<void(Call&, RPC::Command::CommandBase&)>> commands;
    /// By name; each answers its result.
    OrderedMap<std::string, Data (*)(Call&, const Data& params)> methods;
    /// The team chat's operations by name, for a caller whose credentials hold; each answers its result.
    OrderedMap<std::string, Data (*)(Call&, const Data& params)> chat;
};

void AddAccountHandlers(Handlers& handlers);
void AddServiceHandlers(Handlers& handlers);
void AddLevelHandlers(Handlers& handlers);
void AddLeaderboardHandlers(Handlers& handlers);
void AddVIPHandlers(Handlers& handlers);
void AddStoreHandlers(Handlers& handlers);
/// The store id under which the pack whose config uid is `packUid` is sold; empty when it is not sold.
[[nodiscard]] std::string StoreIdOfPack(const ServedContent& content, std::string_view packUid);
/// Keeps again, as credited, the purchase of an order of the ledger that a saved game handed back.
void ReenterPurchase(const Call& call, const PBGame::PBGrant& order);
void AddEventHandlers(Handlers& handlers);
/// The end of a competition's season as the client writes it, "yyyy-MM-dd" or "yyyy-MM-dd-HH-mm" in UTC, in seconds
/// since the epoch; none when it is neither.
[[nodiscard]] std::optional<int64_t> SeasonEnd(std::string_view season);
void AddRaceHandlers(Handlers& handlers);
/// The races that the player has joined, each as a fetch of its standings answers it.
[[nodiscard]] std::vector<RPC::Social::RaceRemoteDataDto> JoinedRacesOf(const Call& call);
void AddIdentityHandlers(Handlers& handlers);
void AddMailHandlers(Handlers& handlers);
void AddFriendHandlers(Handlers& handlers);
void AddPoiHandlers(Handlers& handlers);
/// The pushes' tokens and plans, and the players' feedback.
void AddPushHandlers(Handlers& handlers);
/// The player whose device has that push token, or an empty text.
[[nodiscard]] std::string PushOwner(Database& db, std::string_view token);
/// The player's pushes whose time has come, each as the data that reaches the device; they are sent once.
[[nodiscard]] Data TakeDuePushes(const Call& call);

/// Whether the identity service signed this device in as `account` of `provider` ("facebook", "apple", "google",
/// "line"), with `token` as its latest token unless that is empty.
[[nodiscard]] bool IsSignedIn(const Call& call, std::string_view provider, std::string_view account,
                              std::string_view token);
void AddTeamHandlers(Handlers& handlers);
/// Tells the caller's team mates in their team's chat that the caller bought the product whose config uid is
/// `productUid`, for them to claim its shared reward; a player without a team tells no one.
void ShareWithTeam(const Call& call, std::string_view productUid);
/// What a team mate's purchase shares when its product names nothing.
inline constexpr const char* SharedRewardOfAnyPack = "regular=25";
/// The caller claimed the shared reward of a team mate's purchase that `message`, a row of the chat's messages, tells
/// of: a grant of the ledger of kind "team", once for each claimer and message, and only of a purchase that the server
/// charged the buyer, made since the claimer joined the team.
void ClaimSharedPurchase(const Call& call, const Data& message);
void AddChatHandlers(Handlers& handlers);
void AddStealHandlers(Handlers& handlers);

/// A text that a player sent, cleaned as every game shows it. One past its bound is refused, saying that `what` (such
/// as "A team's name") is too long.
[[nodiscard]] std::string TakenText(std::string_view text, PlayerText::Bound bound, std::string_view what);
/// A picture that a player names for others to see: one of the server's own files, or the name of one of the game's
/// pictures. Any other address becomes the empty text, which every game shows as its default picture.
[[nodiscard]] std::string TakenPicture(std::string_view picture);
/// The digest under which the server keeps a device's key; empty for a key too short or too long to be one.
[[nodiscard]] std::string DigestOfKey(std::string_view key);
/// Whether a device that sends the key of this digest may speak for `uid`. A player is bound to the key of the first
/// device that asks for them, or, for a player whose save the server kept before there were keys, of the device that
/// brought that save, once `proof`, the saved game that the device holds, shows that it holds that game; from then on
/// only a key bound to them proves them. A request without a `device` binds no one.
[[nodiscard]] bool Proves(Database& db, std::string_view uid, std::string_view device, std::string_view keyDigest,
                          int64_t now, ByteSpan proof = {});
/// A player whose save the server kept before there were keys, brought by `device`, and whom no key proves yet: the
/// player whose proofs `Proves` weighs for that device, where another device's are refused unread.
[[nodiscard]] bool IsAKnownKeylessPlayer(Database& db, std::string_view uid, std::string_view device);
/// Counts a proof of a save that failed for the player.
void NoteRefusedProof(Database& db, std::string_view uid);
/// Whether the key of this digest is bound to `uid` already.
[[nodiscard]] bool IsBound(Database& db, std::string_view uid, std::string_view keyDigest);
/// The id by which the server knows the device that sends the key of this digest and claims the id `claimed`: that id,
/// unless another key came with it first.
[[nodiscard]] std::string DeviceOf(Database& db, std::string_view claimed, std::string_view keyDigest);
/// Lets the calling device prove `uid` as well, with the key that it proved itself with: for a sign-in that proved
/// that the device's player holds the account whose player `uid` is.
void AdmitDevice(const Call& call, std::string_view uid);

/// Gives the player a row, if they have none.
void EnsurePlayer(const Call& call);
/// The saved game that the server holds of the player, if any.
[[nodiscard]] std::optional<PBGame::PBPlayer> SavedGameOf(const Call& call);
/// Keeps the country that the player's device reports (its requests' "country") as the profile's "country", which
/// the rows of other players show as a flag. Anything but a code of two or three letters is ignored.
void NoteCountry(const Call& call, std::string_view country);
/// The texts of the profile that a player last sent, by key, with the country of their device.
[[nodiscard]] OrderedMap<std::string, std::string> ProfileOf(Database& db, std::string_view uid);
/// The name that other players are shown of the player with this profile: the one chosen in the game, else the one of
/// the sign-in.
[[nodiscard]] std::string ShownNameOf(const OrderedMap<std::string, std::string>& profile);
/// What other players see of the player `uid` with this profile: the shown name, the picture, the country and how far
/// they have come.
void FillPublicInfo(RPC::Social::PublicUserInfo& info, std::string uid,
                    const OrderedMap<std::string, std::string>& profile);
/// Whether the caller counts `other` among their friends.
[[nodiscard]] bool AreFriends(const Call& call, const std::string& other);
/// The player's team as the team commands send it, or none.
/// `now` tells who was active in the last day.
[[nodiscard]] std::optional<RPC::Teams::TeamData> TeamOf(Database& db, std::string_view uid, int64_t now);

/// The team chat, as the team commands change it. A channel's id is its team's uid.
namespace TeamChat {
/// The token that the chat takes from the player, made on the first call.
[[nodiscard]] std::string TokenFor(const Call& call);
/// Whether the request names the chat's key and a user whose token it carries.
[[nodiscard]] bool Admits(Database& db, const Data& request);
/// As large as the game lets a player pick.
inline constexpr size_t LargestFile = 104'857'600;
/// What a player may upload in a day, and a team.
inline constexpr int64_t PlayerBytesADay = 320 << 20;
inline constexpr int64_t TeamBytesADay = int64_t{1} << 30;

/// An upload past what a day allows the player or the team.
class OverQuota : public Refusal {
public:
    using Refusal::Refusal;
};

/// A file of the chat: its bytes, or the name of the file that holds them in the server's folder of chat files.
struct StoredFile {
    Bytes bytes;
    std::string keptAs;
};
/// A file by the address that its upload answered, after "files/".
[[nodiscard]] std::optional<StoredFile> File(Database& db, std::string_view path);
/// The name in the server's folder of chat files of the one of that id and key.
[[nodiscard]] std::string KeptName(int64_t id, std::string_view key);
/// The bytes of files that the player may still upload today.
[[nodiscard]] int64_t RoomToday(Database& db, std::string_view uid, int64_t now);
/// Keeps the file that was decoded into `incoming`, of so many bytes, as one of the channel that the upload's fields
/// name, by moving it into `folder`; the upload's answer. Throws OverQuota past what a day allows.
[[nodiscard]] Data Keep(const Call& call, const Data& params, size_t bytes, const Path& incoming, const Path& folder);
void AddMember(const Call& call, std::string_view channel, std::string_view uid);
void RemoveMember(const Call& call, std::string_view channel, std::string_view uid);
/// A message of the game's, posted by the caller.
void Post(const Call& call, std::string_view channel, std::string_view kind, std::string_view text,
          Data::Map custom = {});
}  // namespace TeamChat

/// Names the day's trivia of a player whose questions the server chooses, or hands the choice over to the device.
void ScheduleTrivia(const Call& call, PBString& currentTrivia, bool& resetTrivia);
/// The balance stays within what the login reply can carry. Each change is an entry of the ledger, under `detail`,
/// of `item` when it is of one, whose id it returns.
int64_t AddVIPCoins(const Call& call, int64_t coins, std::string_view detail = {}, std::string_view item = {});

void AddLedgerHandlers(Handlers& handlers);
/// Enters `grant` into the player's ledger under a new id, which the returned grant holds, with the time.
PBGame::PBGrant IssueGrant(const Call& call, PBGame::PBGrant grant);
/// The player's first grant of that kind and detail, as an order's by its id.
[[nodiscard]] std::optional<PBGame::PBGrant> FindGrant(const Call& call, std::string_view kind,
                                                       std::string_view detail);
/// A stored save holds what `ledger` marks.
void NoteHeld(const Call& call, const PBGame::PBLedger& ledger);
/// The records that a save hands back, as many as a game keeps at most, its latest: a save that holds more is no
/// game's, and costs no more than a game's.
[[nodiscard]] std::span<const PBGame::PBGrant> HandedBack(const PBGame::PBLedger& ledger);
/// Of the records that a save hands back, takes back those that the server signed for the player and lacks, as held,
/// with the orders that they stand for; anything unsigned, altered or another player's is passed over.
void TakeBackRecords(const Call& call, const PBGame::PBLedger& ledger);
/// Whether the server signed the record for the player, as it stands.
[[nodiscard]] bool IsSigned(const Call& call, const PBGame::PBGrant& record);
/// A database that lacks ids which the ledger issued was put back from an older copy, or made in place of a lost one:
/// its count of VIP coins takes a book of its own, so that the games' later counts are taken back from their saves.
void CatchUpWithTheSeal(Database& db, LedgerSeal& seal);
/// The highest id that the server issued to the player or that their game holds; 0 for none.
[[nodiscard]] int64_t LedgerMarkOf(const Call& call);
/// The highest id that the server's count of the player's VIP coins takes in; 0 for none.
[[nodiscard]] int64_t VIPMarkOf(const Call& call);
/// What the server knows of its count of the player's VIP coins.
[[nodiscard]] LedgerMark::VIPBooks VIPBooksOf(const Call& call);

}  // namespace QFN::Server
