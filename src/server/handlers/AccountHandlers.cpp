// The session, the saved game and the profile.
#include <algorithm>

#include "codec/Codec.h"
#include "rpc/CoreMessages.h"
#include "rpc/SocialMessages.h"
#include "rpc/VIPMessages.h"
#include "saved_game/GameSerializer.h"
#include "saved_game/LedgerMark.h"
#include "saved_game/ProgressMerge.h"
#include "server/LedgerSeal.h"
#include "server/handlers/Handlers.h"
#include "util/PictureAddress.h"

namespace QFN::Server {
namespace {

/// How long a request can be under way, and so overtaken.
constexpr int OvertakingSeconds = 30;
/// The most that a profile may hold, as JSON: many times what a game with hundreds of friends writes.
constexpr size_t LargestProfile = 256 << 10;

/// The bounds of what other players are shown of a profile, by key.
void BoundShownTexts(Data::Map& profile) {
    const std::pair<const char*, PlayerText::Bound> names[] = {{"name", PlayerText::PlayerName},
                                                               {"display_name", PlayerText::DisplayName}};
    for (const auto& [key, bound] : names) {
        if (Data* name = profile.Find(key); name && name->IsString())
            *name = PlayerText::Bounded(name->AsString(), bound);
    }
    if (Data* avatar = profile.Find("avatar"); avatar && avatar->IsString()) *avatar = TakenPicture(avatar->AsString());
}

/// What the client, too, weighs first when it chooses between two saved games.
int64_t StarsOf(const PBGame::PBPlayer& player) {
    int64_t stars = 0;
    for (const auto& [uid, city] : player.Locations) {
        if (!city) continue;
        for (const auto& level : city->LevelStates) stars += level ? level->Stage : 0;
    }
    return stars;
}

/// What a count's signature covers: the count as encoded, under a name of its own, so that no grant's signature
/// stands for a count, nor a count's for a grant.
Bytes CountContent(ByteSpan count) {
    constexpr std::string_view name = "vip count ";
    Bytes content(name.begin(), name.end());
    content.insert(content.end(), count.begin(), count.end());
    return content;
}

/// Signs the count that a login tells the player, with its book and mark.
void SealCount(const Call& call, RPC::VIP::VIPCoinsValidation& validation) {
    validation.Count.clear();
    validation.Signature.clear();
    if (!call.seal) return;
    validation.Count = Codec::Encode(validation);
    validation.Signature = call.seal->Sign(call.uid, CountContent(validation.Count));
}

/// The count that a save's ledger holds, when this server signed it for the player at a login with the ledger's book
/// and mark.
std::optional<RPC::VIP::VIPCoinsValidation> SignedCount(const Call& call, const PBGame::PBLedger& ledger) {
    if (!call.seal || ledger.VIPCount.empty() ||
        !call.seal->Verifies(call.uid, CountContent(ledger.VIPCount), ledger.VIPCountSignature))
        return std::nullopt;
    auto count = Codec::Decode<RPC::VIP::VIPCoinsValidation>(ledger.VIPCount);
    if (count.Book != ledger.VIPBook || count.LedgerMark != ledger.VIPMark) return std::nullopt;
    return count;
}

/// What the server's count of VIP coins took in since it lost its database, and a signed count lacks: each entry of its
/// ledger but the claims of cities and wonders that the count holds, and each VIP entry that the save hands back signed
/// above the count's mark and that the database lacks: a claim, an exchange or an order of merchandise.
int64_t CoinsSinceTheCount(const Call& call, const PBGame::PBLedger& ledger,
                           const RPC::VIP::VIPCoinsValidation& count) {
    // An older copy put back holds the entries up to some time before the game's count: that count holds them.
    const bool isPutBack =
        !call.db.First("SELECT book FROM ledger_restores WHERE book = ?1", {ledger.VIPBook}).IsNull();
    const auto isCounted = [&](const std::string& detail) {
        for (const auto& [kind, subjects] :
             {std::pair{"city ", &count.ClaimedLocations}, std::pair{"wonder ", &count.ClaimedWonders}}) {
            if (!detail.starts_with(kind)) continue;
            if (std::ranges::count(*subjects, detail.substr(std::string_view(kind).size())) > 0) return true;
        }
        return false;
    };
    int64_t coins = 0;
    for (const Data& row :
         call.db.Run("SELECT id, detail, record FROM grants WHERE uid = ?1 AND kind = 'vip'", {call.uid})) {
        if (isPutBack && row["id"].AsInt() <= count.LedgerMark) continue;
        if (isCounted(row["detail"].ToText())) continue;
        coins += Codec::Decode<PBGame::PBGrant>(AsBytes(row["record"].AsString())).Reward.GetOr("vip");
    }
    for (const PBGame::PBGrant& record : HandedBack(ledger)) {
        if (record.Kind != "vip" || record.Id <= count.LedgerMark || !IsSigned(call, record)) continue;
        if (!call.db.First("SELECT id FROM grants WHERE id = ?1", {record.Id}).IsNull()) continue;
        coins += record.Reward.GetOr("vip");
    }
    return coins;
}

/// A save whose game a login counted in a database that the server has lost since knows more than the server: the
/// count that the server signed at that login, with what the server's took in since and the signed entries that the
/// save hands back, and the cities and wonders whose coins it claimed, are the server's again. A save that holds no
/// count signed for the player, as a game's of before the seal, an altered one or another player's, proves nothing:
/// the server keeps its own count and claims, and the count is taken back as the server's, which the game takes at
/// its next login.
void TakeBackVIPCoins(const Call& call, const PBGame::PBPlayer& player) {
    const PBGame::PBLedger ledger = player.Ledger.value_or(PBGame::PBLedger());
    if (!LedgerMark::CountsWhatTheServerLost(ledger, VIPBooksOf(call))) return;
    const std::optional<RPC::VIP::VIPCoinsValidation> count = SignedCount(call, ledger);
    if (count) {
        const int64_t coins = std::clamp<int64_t>(count->VIPCoins + CoinsSinceTheCount(call, ledger, *count), 0,
                                                  std::numeric_limits<int>::max());
        call.db.Run("UPDATE players SET vip_coins = ?2 WHERE uid = ?1", {call.uid, coins});
    }
    // The server's ids go on above the game's, whichever database issued them. A game of before the books counts by
    // its mark, which the server's goes on from.
    const bool hasBook = ledger.VIPBook != 0;
    call.db.Run(
        "INSERT INTO ledger_marks VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET mark = max(mark, ?2), "
        "vip_mark = ?3",
        {call.uid, ledger.VIPMark, hasBook ? VIPMarkOf(call) : std::max(VIPMarkOf(call), ledger.VIPMark)});
    call.db.Run("INSERT OR REPLACE INTO vip_takebacks VALUES (?1, ?2, ?3)", {call.uid, ledger.VIPBook, ledger.VIPMark});
    if (!count) return;
    for (const std::string& city : count->ClaimedLocations)
        call.db.Run("INSERT OR IGNORE INTO vip_claims VALUES (?1, 'city', ?2)", {call.uid, city});
    for (const std::string& wonder : count->ClaimedWonders)
        call.db.Run("INSERT OR IGNORE INTO vip_claims VALUES (?1, 'wonder', ?2)", {call.uid, wonder});
    // The claims after the count whose signed entries the save hands back.
    for (const PBGame::PBGrant& record : HandedBack(ledger)) {
        if (record.Kind != "vip" || record.Id <= count->LedgerMark || !IsSigned(call, record)) continue;
        const std::string_view detail = record.Detail;
        for (const std::string_view kind : {"city", "wonder"})
            if (detail.starts_with(kind) && detail.size() > kind.size() + 1 && detail[kind.size()] == ' ')
                call.db.Run("INSERT OR IGNORE INTO vip_claims VALUES (?1, ?2, ?3)",
                            {call.uid, kind, detail.substr(kind.size() + 1)});
    }
}

/// A sign-in account belongs to the first player who used it, and leads every later device to that player. Only an
/// account that the identity service signed this device in to counts: with its latest token, or where the login
/// carries none (Facebook's), by the device's sign-in alone.
void FollowSignIns(Call& call, const RPC::Core::Login& login) {
    struct Account {
        std::string_view column, provider;
        std::string id, token;
    };
    std::vector<Account> accounts{{"FbId", "facebook", login.FbId, ""},
                                  {"AppleId", "apple", login.AppleId, login.AppleIdToken},
                                  {"LineId", "line", login.LineId, login.LineToken},
                                  {"GoogleId", "google", login.GoogleId, login.GoogleToken}};
    std::erase_if(accounts, [&](const Account& account) {
        return account.id.empty() || !IsSignedIn(call, account.provider, account.id, account.token);
    });
    for (const Account& account : accounts) {
        const Data row = call.db.First("SELECT uid FROM sign_ins WHERE provider = ?1 AND account = ?2",
                                       {account.column, account.id});
        if (row.IsNull()) continue;
        // The sign-in proved that the device's player holds the account: its key proves the account's player too.
        if (row["uid"].AsString() != call.uid) AdmitDevice(call, row["uid"].AsString());
        call.uid = row["uid"].AsString();
        break;
    }
    for (const Account& account : accounts) {
        call.db.Run("INSERT OR IGNORE INTO sign_ins VALUES (?1, ?2, ?3)", {account.column, account.id, call.uid});
    }
}

/// `Wallet` stays out of the reply: it would overwrite what the player bought.
void HandleLogin(Call& call, RPC::Core::Login& login) {
    // The proof did its work before the login ran, and goes back to no one.
    login.SaveProof.clear();
    if (!login.Uid.empty()) call.uid = login.Uid;
    FollowSignIns(call, login);
    EnsurePlayer(call);
    const Data player = call.db.First(
        "SELECT first_seen, vip_coins, coalesce(is_forced, 0) AS is_forced FROM players LEFT JOIN saves USING (uid) "
        "WHERE uid = ?1",
        {call.uid});

    login.CurrentUid = call.uid;
    login.SavedGame = SavedGameOf(call);
    login.ShouldForceSyncUp = player["is_forced"].AsInt() != 0;
    const double savedInstallDate = login.SavedGame ? login.SavedGame->InstallDate : 0;
    login.InstallDate = savedInstallDate > 0 ? savedInstallDate : player["first_seen"].AsDouble();
    login.ProfileData = ProfileOf(call.db, call.uid);
    // A country noted from the device before the game stored a profile is no profile yet: handed back, it would
    // replace the game's own, uid and name included.
    if (login.ProfileData.size() == 1 && login.ProfileData.contains("country")) login.ProfileData.clear();
    if (!login.SavedGame || !login.SavedGame->IsLocalDailyTrivia)
        ScheduleTrivia(call, login.CurrentTrivia, login.ResetTrivia);
    login.TeamData = TeamOf(call.db, call.uid, call.now);
    login.JoinedRaceEventsData = JoinedRacesOf(call);

    const LedgerMark::VIPBooks books = VIPBooksOf(call);
    login.VIPCoinsValidation = {.VIPCoins = static_cast<int>(player["vip_coins"].AsInt()),
                                .LedgerMark = books.mark,
                                .Book = books.book,
                                .TakenBackBook = books.takenBackBook,
                                .TakenBackMark = books.takenBackMark,
                                .FirstEntry = books.firstEntry};
    for (const Data& claim :
         call.db.Run("SELECT kind, subject FROM vip_claims WHERE uid = ?1 ORDER BY rowid", {call.uid})) {
        const std::string& kind = claim["kind"].AsString();
        if (kind == "city") login.VIPCoinsValidation->ClaimedLocations.push_back(claim["subject"].AsString());
        if (kind == "wonder") login.VIPCoinsValidation->ClaimedWonders.push_back(claim["subject"].AsString());
    }
    SealCount(call, *login.VIPCoinsValidation);
}

/// Whether the server holds a later save of the same device, which this one, slow on its way, comes after. A saved game
/// tells when it was made to a fraction of a second, by a time that goes on across runs of the game. Games saved to the
/// whole second tie within a second; the command ids then tell their order, but ids start again with each run of the
/// game, so they order only saves of one run that were made close together.
bool WasOvertaken(const Call& call, const RPC::Core::SaveGame& save, const PBGame::PBPlayer& player, const Data& stored,
                  const std::optional<PBGame::PBPlayer>& kept) {
    const double age = stored["command_time"].AsDouble() - static_cast<double>(save.TimeCreated);
    if (stored["device"].AsString() != call.deviceUid || age < 0 || age > OvertakingSeconds) return false;
    const double keptTime = kept ? kept->SaveTime : 0;
    if (player.SaveTime != keptTime) return player.SaveTime < keptTime;
    return save.Id < stored["command_id"].AsInt();
}

void Store(const Call& call, const RPC::Core::SaveGame& save, const PBGame::PBPlayer& player, const Bytes& data) {
    // The VIP coins that a game spends it spends through the server, which charged them; what its wallet says it spent
    // is no longer read, as each device's wallet counts from its own login and would charge them again.
    call.db.Run("INSERT OR REPLACE INTO saves VALUES (?1, ?2, 0, ?3, ?4, ?5, 0, ?6)",
                {call.uid, StarsOf(player), call.deviceUid, save.Id, save.TimeCreated, data});
    if (player.Ledger) NoteHeld(call, *player.Ledger);
}

void HandleSave(Call& call, RPC::Core::SaveGame& save) {
    const Bytes data = std::exchange(save.Data, {});
    if (data.empty()) throw Refusal("The save is empty");
    PBGame::PBPlayer player = GameSerializer::Deserialize(data);
    EnsurePlayer(call);
    TakeBackVIPCoins(call, player);
    if (player.Ledger) TakeBackRecords(call, *player.Ledger);

    const Data stored = call.db.First(
        "SELECT stars, vip_spent, device, command_id, command_time, is_forced FROM saves WHERE uid = ?1", {call.uid});
    // A save that answers the forced sync replaces the forced game. Once another device has answered it, a late answer
    // weighs as any other save: it must not undo the game played since.
    const bool answersForcedSync = save.IntentionalForceSave && !stored.IsNull() && stored["is_forced"].AsInt();
    if (!stored.IsNull() && !answersForcedSync) {
        if (stored["is_forced"].AsInt()) {
            throw Refusal("The server's save must be taken first", RPC::Command::ServerError::ServerErrorForceSync);
        }
        std::optional<PBGame::PBPlayer> kept = SavedGameOf(call);
        if (WasOvertaken(call, save, player, stored, kept)) return;
        // Another device of the account may have played on from the same game: neither save undoes what the other
        // reached. The one with more stars stays the game, and takes the better progress of the other; the device
        // hears of a game better than its own, and takes it at its next login.
        if (kept && StarsOf(player) < stored["stars"].AsInt()) {
            if (ProgressMerge::TakeBetter(*kept, player)) {
                call.db.Run("UPDATE saves SET stars = ?2, data = ?3 WHERE uid = ?1",
                            {call.uid, StarsOf(*kept), GameSerializer::Serialize(*kept)});
            }
            save.ServerData = std::move(kept);
            return;
        }
        if (kept && ProgressMerge::TakeBetter(player, *kept)) {
            Store(call, save, player, GameSerializer::Serialize(player));
            save.ServerData = player;
            return;
        }
    }
    Store(call, save, player, data);
}

void HandleRestartCheck(Call& call, RPC::Core::CheckForRestart& check) {
    check.ForceRestart =
        !call.db.Run("UPDATE players SET must_restart = 0 WHERE uid = ?1 AND must_restart RETURNING uid", {call.uid})
             .empty();
}

/// The server keeps no sessions; it tells the trivia of the day again, which may have changed since the login.
void HandleResume(Call& call, RPC::Core::Resume& resume) {
    EnsurePlayer(call);
    const auto saved = SavedGameOf(call);
    if (!saved || !saved->IsLocalDailyTrivia) ScheduleTrivia(call, resume.CurrentTrivia, resume.ResetTrivia);
}

/// The server keeps no sessions, so the status and its time are the whole answer.
template <class Message>
void Acknowledge(Call&, Message&) {}

Data StoredProfile(Database& db, std::string_view uid) {
    const Data row = db.First("SELECT profile FROM players WHERE uid = ?1", {uid});
    const auto profile = Data::FromJson(row["profile"].ToText());
    return profile && profile->IsMap() ? *profile : Data(Data::Map());
}

/// The game's profile holds no country: the one its device reported stays.
Data UpdateProfile(Call& call, const Data& params) {
    if (!params["profile"].IsMap()) throw Refusal("The profile is missing");
    Data::Map profile = params["profile"].AsMap();
    BoundShownTexts(profile);
    if (Data(profile).ToJson().size() > LargestProfile)
        throw Refusal(fmt::format("A profile may hold at most {} KB", LargestProfile >> 10));
    const Data country = StoredProfile(call.db, call.uid)["country"];
    if (!profile.contains("country") && country.IsString()) profile["country"] = country;
    call.db.Run("UPDATE players SET profile = ?2 WHERE uid = ?1", {call.uid, Data(std::move(profile)).ToJson()});
    return Data::Map();
}

}  // namespace

std::optional<PBGame::PBPlayer> SavedGameOf(const Call& call) {
    const Data row = call.db.First("SELECT data FROM saves WHERE uid = ?1", {call.uid});
    return row.IsNull() ? std::nullopt : std::optional(GameSerializer::Deserialize(AsBytes(row["data"].AsString())));
}

void EnsurePlayer(const Call& call) {
    call.db.Run("INSERT OR IGNORE INTO players (uid, first_seen) VALUES (?1, ?2)", {call.uid, call.now});
}

void NoteCountry(const Call& call, std::string_view country) {
    const bool isCode = country.size() >= 2 && country.size() <= 3 && std::ranges::all_of(country, [](char c) {
                            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                        });
    if (!isCode) return;
    Data profile = StoredProfile(call.db, call.uid);
    if (profile["country"].IsString() && profile["country"].AsString() == country) return;
    Data::Map fields = profile.AsMap();
    fields["country"] = std::string(country);
    call.db.Run("UPDATE players SET profile = ?2 WHERE uid = ?1", {call.uid, Data(std::move(fields)).ToJson()});
}

std::string TakenText(std::string_view text, PlayerText::Bound bound, std::string_view what) {
    PlayerText::Cleaned cleaned = PlayerText::Clean(text, bound);
    if (!cleaned.isCut) return std::move(cleaned.text);
    if (bound.lines > 1)
        throw Refusal(fmt::format("{} may hold at most {} characters on {} lines", what, bound.units, bound.lines));
    throw Refusal(fmt::format("{} may hold at most {} characters", what, bound.units));
}

std::string TakenPicture(std::string_view picture) {
    if (picture.size() > PictureAddress::Longest) return {};
    if (!PictureAddress::IsAddress(picture)) return PlayerText::Bounded(picture, PlayerText::PlayerName);
    const std::optional<std::string_view> path = PictureAddress::PathOf(picture);
    return path && PictureAddress::IsServedPath(*path) ? std::string(picture) : std::string();
}

OrderedMap<std::string, std::string> ProfileOf(Database& db, std::string_view uid) {
    const Data row = db.First("SELECT profile FROM players WHERE uid = ?1", {uid});
    Data profile = Data::FromJson(row["profile"].ToText()).value_or(Data());
    // A profile stored before names were bounded is shown within them.
    if (profile.IsMap()) BoundShownTexts(profile.AsMap());
    OrderedMap<std::string, std::string> texts;
    for (const auto& [key, value] : profile.AsMap()) {
        if (!value.IsNull()) texts[key] = value.IsString() ? value.AsString() : value.ToJson();
    }
    return texts;
}

std::string ShownNameOf(const OrderedMap<std::string, std::string>& profile) {
    return profile.GetOr("display_name", profile.GetOr("name"));
}

void FillPublicInfo(RPC::Social::PublicUserInfo& info, std::string uid,
                    const OrderedMap<std::string, std::string>& profile) {
    info.Uid = std::move(uid);
    info.Name = ShownNameOf(profile);
    info.Avatar = profile.GetOr("avatar");
    info.Country = profile.GetOr("country");
    info.LastUnlockedLocation = profile.GetOr("last_unlocked_location_id");
    info.HighestPassedLevel = profile.GetOr("highest_passed_level_id");
}

void AddAccountHandlers(Handlers& handlers) {
    handlers.Add(HandleLogin);
    handlers.Add(HandleSave);
    handlers.Add(HandleRestartCheck);
    handlers.Add(HandleResume);
    handlers.Add(Acknowledge<RPC::Core::Logout>);
    handlers.Add(Acknowledge<RPC::Core::LeavingApp>);
    handlers.methods["user.updateProfile"] = UpdateProfile;
}

}  // namespace QFN::Server
