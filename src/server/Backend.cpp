/*
 * Serves the game's requests: Handle routes by method and path to the command batch, the form, the
 * chat, the pushes, the links, the ads, the faces or the content files. Work for a player goes
 * through Run, which holds the mutex, checks the device's key and does the work in one
 * transaction. The database is opened at its first use, and Open expects its caller to hold the
 * mutex. A failure leaves as an exception: RunCommand and RunMethod turn a refusal into the answer
 * of one entry, and FailureReply turns the rest into an HTTP status.
 */
#include "server/Backend.h"

#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "server/handlers/ChatUpload.h"
#include "server/handlers/FaceService.h"

#include "base/Log.h"
#include "codec/Schema.h"
#include "currency/Currencies.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Digest.h"
#include "rpc/CoreMessages.h"
#include "rpc/FormChecksum.h"
#include "rpc/RpcSerializer.h"
#include "server/Schema.h"
#include "util/RewardsUtility.h"
#include "util/UriBuilderExtensions.h"

namespace QFN::Server {
namespace {

/// More than the game has names for.
constexpr size_t LargestBatch = 64;
constexpr size_t LongestUid = 256;
constexpr std::string_view ChatPrefix = "/chat/";
constexpr std::string_view UploadOperation = "files/upload";
/// In the data folder.
constexpr std::string_view ChatFilesFolder = "chat-files";
/// Where a device's push service asks for what is due to it, by its token.
constexpr std::string_view PushPath = "/push/due";
/// Where the dynamic links are shortened, and where a short link's key is looked up by any device.
constexpr std::string_view LinksPath = "/links";
constexpr size_t LongestLink = 8192;
/// Room for the "_" and the user id that the game writes after a gift link's id.
constexpr size_t LongestGiftId = 128;

Reply Error(int status, std::string_view reason) { return {status, ToBytes(reason), "text/plain"}; }

/// The request's key does not prove the player that it names: it is answered 401 and changes nothing.
class Unproven : public std::runtime_error {
public:
    // Derives from runtime_error and not from Refusal, so RunCommand and RunMethod let it through
    // and the whole request is answered 401, not a single entry of it.
    Unproven() : runtime_error("The device's key does not prove the player") {}
};

std::string HeaderOr(const OrderedMap<std::string, std::string>& headers, const char* name) {
    const std::string* value = headers.Find(name);
    return value ? *value : std::string();
}

// Shared by the batch and the form: 256 bytes of uid and 64 entries still pass, 257 or 65 do not.
void CheckBatch(std::string_view uid, size_t size) {
    if (uid.empty() || uid.size() > LongestUid) throw Refusal("The payload has no valid user id");
    if (size > LargestBatch) throw Refusal("The batch has too many entries");
}

// Takes the first field of that name. "+" is turned into a space before the unescaping, so an
// escaped plus survives: "a%2Bb+c" gives "a+b c", where the other order would give "a b c".
// Matching with the "=" keeps "data" from finding a field called "database".
std::string FormField(std::string_view form, std::string_view name) {
    for (const std::string_view field : Split(form, '&')) {
        if (field.starts_with(fmt::format("{}=", name)))
            return UnescapeURL(ReplaceAll(field.substr(name.size() + 1), "+", " "));
    }
    throw Refusal(fmt::format("The form has no field {}", name));
}

// `changed` holds the rows that a SELECT or a RETURNING clause gave back; no row means that the
// uid matched nothing.
void ExpectPlayer(const std::vector<Database::Row>& changed, std::string_view uid, std::string_view what) {
    if (changed.empty()) throw Refusal(fmt::format("The server has no {} {}", what, uid));
}

}  // namespace

// The seal is built from the member, as the parameter has been moved from by then. The films are
// looked for beside the content folder: "build/content" leads to "build/films".
Backend::Backend(Path dataDir, const Path& contentDir)
    : _dataDir(std::move(dataDir)),
      _seal(_dataDir),
      _content(contentDir),
      _ads((contentDir / ".." / "films").lexically_normal()) {
    AddAccountHandlers(_handlers);
    AddServiceHandlers(_handlers);
    AddLevelHandlers(_handlers);
    AddLeaderboardHandlers(_handlers);
    AddVIPHandlers(_handlers);
    AddStoreHandlers(_handlers);
    AddLedgerHandlers(_handlers);
    AddEventHandlers(_handlers);
    AddRaceHandlers(_handlers);
    AddIdentityHandlers(_handlers);
    AddMailHandlers(_handlers);
    AddFriendHandlers(_handlers);
    AddTeamHandlers(_handlers);
    AddChatHandlers(_handlers);
    AddPoiHandlers(_handlers);
    AddStealHandlers(_handlers);
    AddPushHandlers(_handlers);
}

// Only the exact path "/chat/files/upload" gets the larger limit. Handle and MaySend recognise an
// upload by comparing this result with LargestRequest.
size_t Backend::LargestRequestTo(std::string_view path) {
    return path.starts_with(ChatPrefix) && path.substr(ChatPrefix.size()) == UploadOperation ? LargestUpload
                                                                                             : LargestRequest;
}

// The try covers the whole function, so whatever a route throws becomes a reply. The routes are
// tried in order, and the content files come last, for paths that nothing above has claimed.
Reply Backend::Handle(std::string_view method, std::string_view path, ByteSpan body,
                      const OrderedMap<std::string, std::string>& headers) try {
    if (body.size() > LargestRequestTo(path)) return Error(413, "The request is too large");
    if (method == "POST" && LargestRequestTo(path) > LargestRequest)
        return HandleUpload(
            [body](const std::function<bool(ByteSpan)>& take) {
                // The body is already in memory here, so it is handed over as one piece and
                // reported as whole.
                take(body);
                return true;
            },
            HeaderOr(headers, DeviceKeyHeader));
    if (method == "PUT" && path == fmt::format("/{}", RpcSerializer::RpcServiceName)) return HandleBatch(body);
    if (method == "POST" && path == "/rpc") return HandleForm(AsText(body));
    if (path.starts_with(ChatPrefix)) return HandleChat(method, path.substr(ChatPrefix.size()), body, headers);
    if (method == "POST" && path == PushPath) return HandlePushes(body, headers);
    // "/links/abc" gives the key "abc". For the bare "/links" the std::min matters: the position 7
    // lies beyond its 6 characters, and substr would throw.
    if (path == LinksPath || path.starts_with(fmt::format("{}/", LinksPath)))
        return HandleLinks(method, path.substr(std::min(path.size(), LinksPath.size() + 1)), body);
    if (path.starts_with(AdNetwork::Prefix)) return _ads.Handle(method, path.substr(AdNetwork::Prefix.size()));
    if (path.starts_with(Faces::Prefix)) {
        const std::string_view operation = path.substr(Faces::Prefix.size());
        // A portrait is given out without a bound key; the other face operations need one.
        if (!Faces::IsPortrait(method, operation)) AdmitBound(headers);
        return Faces::Handle(_content, _decoding, method, operation, body, headers);
    }
    std::optional<Bytes> file = method == "GET" ? _content.Download(path) : std::nullopt;
    return file ? Reply{.body = std::move(*file)} : Error(404, "Not found");
} catch (...) {
    return FailureReply();
}

// Has to be called from within a catch block: the bare throw raises the current exception again to
// sort it by type, and without one it would end the program. The std::exception clause must stay
// last, as it would also catch Unproven.
Reply Backend::FailureReply() {
    try {
        throw;
    } catch (const Unproven& unproven) {
        return Error(401, unproven.what());
    } catch (const TeamChat::OverQuota& refusal) {
        return Error(413, refusal.what());
    } catch (const Refusal& refusal) {
        return Error(400, refusal.what());
    } catch (const Codec::CodecError& error) {
        return Error(400, error.what());
    } catch (const DataError& error) {
        // A field of the request that has another type than its method expects.
        return Error(400, error.what());
    } catch (const std::exception& error) {
        // A full disk or an unwritable database fails every request alike.
        if (const auto line = _failures.Filter(error.what(), fmt::format("[Server] {}", error.what())))
            Log::Error("{}", *line);
        // The caller gets a fixed text, while the cause goes to the log, and there only when the
        // filter yields a line.
        return Error(500, "The server failed");
    }
}

Reply Backend::HandlePushes(ByteSpan body, const OrderedMap<std::string, std::string>& headers) {
    const auto request = Data::FromJson(AsText(body));
    if (!request || !request->IsMap() || !(*request)["token"].IsString()) throw Refusal("A push request names a token");
    std::string uid;
    {
        // Held just for the lookup, as RunAs below takes the same mutex itself.
        const std::scoped_lock lock(_mutex);
        uid = PushOwner(Open(), (*request)["token"].AsString());
    }
    Data pushes = Data::List{};
    // A token without an owner is answered with an empty list. With an owner, the device's key
    // must still prove that player before the pushes are taken.
    if (!uid.empty())
        RunAs({uid, "", HeaderOr(headers, DeviceKeyHeader)}, [&](Call& call) { pushes = TakeDuePushes(call); });
    return {.body = ToBytes(pushes.ToJson()), .contentType = "application/json"};
}

Reply Backend::HandleLinks(std::string_view method, std::string_view key, ByteSpan body) {
    if (method == "POST" && key.empty()) {
        const auto request = Data::FromJson(AsText(body));
        if (!request || !request->IsMap() || !(*request)["link"].IsString()) throw Refusal("A short link needs a link");
        const std::string& link = (*request)["link"].AsString();
        if (link.empty() || link.size() > LongestLink) throw Refusal("The link is empty or too long");
        // The same long link always has the same short one.
        const std::string made = ToHex(Digest::Sha1(AsBytes(link))).substr(0, 12);
        {
            const std::scoped_lock lock(_mutex);
            // Posting a link again meets its own row, which stays with its first time, and the
            // reply carries the same key as before.
            Open().Run("INSERT INTO short_links VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING", {made, link, Now()});
        }
        return {.body = ToBytes(Data(Data::Map{{"key", made}}).ToJson()), .contentType = "application/json"};
    }
    if (method != "GET" || key.empty()) return Error(404, "Not found");
    std::vector<Database::Row> rows;
    {
        const std::scoped_lock lock(_mutex);
        rows = Open().Run("SELECT link FROM short_links WHERE key = ?1", {std::string(key)});
    }
    if (rows.empty()) return Error(404, "No such link");
    return {.body = ToBytes(Data(Data::Map{{"link", rows.front()["link"]}}).ToJson()),
            .contentType = "application/json"};
}

// Admission is settled for the caller and for the players named by logins before a command runs,
// so a request that fails there has run none of them. The deserialized batch is itself the reply:
// each message gets its ResponseStatus in place and goes back under its name.
Reply Backend::HandleBatch(ByteSpan body) {
    RPC::Batch::CommandBatch batch = RpcSerializer::Deserialize(body);
    // Takes the payload out of the batch, which is sent back as the answer: the device's key in it
    // is not repeated there.
    const RPC::Batch::Payload payload = std::exchange(batch.Payload, {}).value_or(RPC::Batch::Payload());
    CheckBatch(payload.Uid, batch.Commands.size());
    // The loops below dereference each message, so a missing one is refused up front.
    if (std::ranges::any_of(batch.Commands, [](const auto& entry) { return !entry.second; })) {
        throw Refusal("An entry has no message");
    }
    // The payload's session is the device's key.
    const Caller caller{payload.Uid, payload.DeviceUid, payload.Session};
    const RPC::Core::Login* login = nullptr;
    // Keeps the first login found, whose proof then supports the caller's own admission.
    for (const auto& [name, message] : batch.Commands)
        if (!login) login = dynamic_cast<const RPC::Core::Login*>(message.get());
    const ByteSpan proof = login ? ByteSpan(login->SaveProof) : ByteSpan();
    Admit(caller, proof);
    // A login speaks for the player that it names, who must be proven as well.
    for (const auto& [name, message] : batch.Commands) {
        const auto* named = dynamic_cast<const RPC::Core::Login*>(message.get());
        // A login for another uid must pass with the same device and key but with its own proof;
        // one without a uid, or with the caller's, is covered by the admission above.
        if (named && !named->Uid.empty() && named->Uid != caller.uid)
            Admit({named->Uid, caller.deviceUid, caller.key}, named->SaveProof);
    }
    if (!payload.Country.empty()) RunAs(caller, [&](Call& call) { NoteCountry(call, payload.Country); });
    // Each command runs in a transaction of its own. A refused one notes its failure in its
    // status, and the next still runs.
    for (const auto& [name, message] : batch.Commands) message->ResponseStatus = RunCommand(caller, *message);
    {
        const std::scoped_lock lock(_lostRepliesMutex);
        // The commands have already run: only their answers are removed. A name that was found is
        // used up, and one that this batch does not contain waits for a later batch.
        std::erase_if(_lostReplies, [&batch](const std::string& name) { return batch.Commands.erase(name) > 0; });
    }
    // This status is for the batch as a whole and says nothing of the single commands, whose own
    // status may be a failure.
    batch.ResponseStatus = {.Status = RPC::Command::ResultType::Success, .ServerTime = Now()};
    return {.body = RpcSerializer::Serialize(batch)};
}

// Naming a command twice loses two replies: the first entry removes the answer from one batch, the
// second finds nothing there and stays for the next. The list has its own mutex, apart from the
// one that guards the database.
void Backend::LoseNextReplyTo(std::string command) {
    const std::scoped_lock lock(_lostRepliesMutex);
    _lostReplies.push_back(std::move(command));
}

RPC::Command::Response Backend::RunCommand(const Caller& caller, RPC::Command::CommandBase& message) try {
    // typeid of a reference to a polymorphic object gives its actual type, so the handler is found
    // by the message's class and not by its name in the batch.
    const auto handler = _handlers.commands.find(typeid(message));
    if (handler == _handlers.commands.end()) throw Refusal("The command is not served");
    RunAs(caller, [&](Call& call) { handler->second(call, message); });
    return {.Status = RPC::Command::ResultType::Success, .ServerTime = Now()};
} catch (const Refusal& refusal) {
    // A refusal with a server error code is reported as an RpcException, one without as a plain
    // Failure with its text.
    const bool hasCode = refusal.code != RPC::Command::ServerError::NoError;
    return {hasCode ? RPC::Command::ResultType::RpcException : RPC::Command::ResultType::Failure, refusal.what(),
            refusal.code, Now()};
} catch (const Codec::CodecError& error) {
    return {RPC::Command::ResultType::Failure, error.what(), RPC::Command::ServerError::NoError, Now()};
}

Reply Backend::HandleForm(std::string_view body) {
    const std::string text = FormField(body, "data");
    // The checksum is taken over the unescaped text, just as it will be parsed, and is compared
    // before the JSON is looked at.
    if (!EqualsIgnoreCase(FormField(body, "cksum"), FormChecksum::Of(text))) throw Refusal("The checksum is wrong");
    // Text that is no JSON becomes an empty value here and is refused just below as no batch.
    const Data request = Data::FromJson(text).value_or(Data());
    const Data &methods = request["rpc"], &payload = request["payload"];
    if (!methods.IsMap() || !payload["uid"].IsString()) throw Refusal("The data is no batch");
    CheckBatch(payload["uid"].AsString(), methods.AsMap().size());
    const Caller caller{payload["uid"].AsString(), payload["device_uid"].ToText(), payload["device_key"].ToText()};
    Admit(caller);

    if (payload["country"].IsString())
        RunAs(caller, [&](Call& call) { NoteCountry(call, payload["country"].AsString()); });
    Data::Map results;
    // The results stand under the methods' names. RunMethod turns a refusal into an "error" entry,
    // so the other methods still get their answers.
    for (const auto& [name, params] : methods.AsMap()) results[name] = RunMethod(caller, name, params);
    const std::string data = Data(std::move(results)).ToJson();
    // The results travel as JSON text inside JSON, so the checksum covers exactly the characters
    // that the receiver unpacks.
    const Data answer = Data::Map{{"data", data}, {"cksum", FormChecksum::Of(data)}};
    return {.body = ToBytes(answer.ToJson()), .contentType = "application/json"};
}

Reply Backend::HandleChat(std::string_view method, std::string_view operation, ByteSpan body,
                          const OrderedMap<std::string, std::string>& headers) {
    if (method == "GET" && operation.starts_with("files/")) {
        const std::scoped_lock lock(_mutex);
        // Cuts off "files/", which has six characters, and looks the file up by the rest.
        std::optional<TeamChat::StoredFile> file = TeamChat::File(Open(), operation.substr(6));
        if (!file) return Error(404, "Not found");
        // A stored file without a name on disk has its bytes in the database and is sent from
        // memory; otherwise the reply just names the file in the chat folder.
        if (file->keptAs.empty()) return Reply{.body = std::move(file->bytes)};
        return Reply{.file = _dataDir / ChatFilesFolder / file->keptAs};
    }
    const auto handler = _handlers.chat.GetOr(operation);
    if (method != "POST" || !handler) return Error(404, "Not found");
    const Data request = Data::FromJson(AsText(body)).value_or(Data());
    if (!request.IsMap()) return Error(400, "The request is no JSON object");
    // Checked before Admits sees the request, and user_id is read as text again further down.
    for (const char* credential : {"api_key", "user_id", "token"})
        if (!request[credential].IsString()) return Error(400, fmt::format("The chat's {} is no text", credential));
    {
        const std::scoped_lock lock(_mutex);
        if (!TeamChat::Admits(Open(), request)) return Error(401, "The chat's credentials do not hold");
    }
    Data result;
    // Two checks apply: the chat's credentials above, and here the device's key, which must prove
    // the same user_id. The lock above has ended by then, as RunAs takes it anew.
    RunAs({request["user_id"].AsString(), "", HeaderOr(headers, DeviceKeyHeader)},
          [&](Call& call) { result = handler(call, request); });
    return {.body = ToBytes(result.ToJson()), .contentType = "application/json"};
}

Data Backend::RunMethod(const Caller& caller, std::string_view name, const Data& params) try {
    const auto method = _handlers.methods.GetOr(name);
    if (!method) throw Refusal("The method is not served");
    Data result;
    RunAs(caller, [&](Call& call) { result = method(call, params); });
    return result;
} catch (const Refusal& refusal) {
    return Data::Map{{"error", refusal.what()}};
} catch (const DataError& error) {
    return Data::Map{{"error", error.what()}};
}

// Settles whether the caller's key proves the player, without running a command. Run makes the
// check again for each piece of work, but without a proof, so a proof from a login has its effect
// here.
void Backend::Admit(const Caller& caller, ByteSpan proof) {
    const std::scoped_lock lock(_mutex);
    Database& db = Open();
    try {
        // The try encloses the whole transaction, so a refused proof is noted after the
        // transaction has failed and is not part of it.
        db.Transact([&] {
            const std::string digest = DigestOfKey(caller.key);
            // Called for its effect alone: Run uses the id that it returns, whereas the check
            // below takes the id as the device named itself.
            std::ignore = DeviceOf(db, caller.deviceUid, digest);
            // The device's id as it names itself: a player known before there were keys is bound to the device that
            // brought their save, by the proof that it holds that game, though another key named that id first.
            if (!Proves(db, caller.uid, caller.deviceUid, digest, Now(), proof)) throw Unproven();
        });
    } catch (const Unproven&) {
        // Only a proof that was weighed counts: one from a device that never brought the save uses up none of the
        // phone's tries, or a stranger who knows no more than the uid would shut out a later save of its game.
        if (!proof.empty() && IsAKnownKeylessPlayer(db, caller.uid, caller.deviceUid)) NoteRefusedProof(db, caller.uid);
        throw;
    }
}

// A narrower check than Admit: it takes the user from a header, asks whether the key is already
// bound to them, and offers no way to bind it by a proof.
void Backend::AdmitBound(const OrderedMap<std::string, std::string>& headers) {
    const std::string digest = DigestOfKey(HeaderOr(headers, DeviceKeyHeader));
    const std::scoped_lock lock(_mutex);
    if (!IsBound(Open(), HeaderOr(headers, UserHeader), digest)) throw Unproven();
}

void Backend::RunAs(const Caller& caller, const std::function<void(Call&)>& work) {
    Run(caller.uid, caller.deviceUid, DigestOfKey(caller.key), work);
}

// Passing no key digest makes Run skip the device and the proof, so this is for the server's own
// actions, such as GrantGift, and not for a request that names its player.
void Backend::RunForOperator(std::string uid, const std::function<void(Call&)>& work) {
    Run(std::move(uid), "", std::nullopt, work);
}

// The lock is held until the work has ended, so one player's work waits for another's. Work must
// therefore use the Call's database and not go back through Query or RunAs, which take the lock
// themselves.
void Backend::Run(std::string uid, std::string deviceUid, std::optional<std::string> keyDigest,
                  const std::function<void(Call&)>& work) {
    const std::scoped_lock lock(_mutex);
    // The time is read once, so both forms name the same instant: 12.5 gives 12 seconds and
    // 12500000 microseconds.
    const double moment = Moment();
    const auto seconds = static_cast<int64_t>(moment), micros = static_cast<int64_t>(moment * 1e6);
    Call call{Open(), _content, std::move(uid), std::move(deviceUid), keyDigest.value_or(""), seconds, micros, &_seal};
    try {
        call.db.Transact([&] {
            if (keyDigest) {
                // The device's id is settled first, since the proof below and the work itself both
                // go by it.
                call.deviceUid = DeviceOf(call.db, call.deviceUid, *keyDigest);
                if (!Proves(call.db, call.uid, call.deviceUid, *keyDigest, call.now)) throw Unproven();
            }
            // Comes after the proof, so an unproven caller does not get as far as this.
            EnsurePlayer(call);
            work(call);
            // What it told is kept, so that a later run never tells less.
            call.db.Run("INSERT INTO server_clock VALUES (0, ?1) ON CONFLICT DO UPDATE SET latest = max(latest, ?1)",
                        {call.now});
        });
    } catch (...) {
        // The seal follows the database: it forgets when the transaction failed, and keeps at the
        // end, once Transact has returned.
        _seal.Forget();
        throw;
    }
    _seal.Keep();
}

void Backend::GrantGift(std::string_view uid, std::string_view item, int amount) {
    // The game credits only what its admin gifts take: any other item would settle in the saved game and pay nothing.
    if (item != "vip" && !InventoryBoosters::IsCreditedAsAdminGift(item))
        throw Refusal(fmt::format("The game takes no gift of {}: a gift is VIP coins (vip) or one of {}", item,
                                  fmt::join(InventoryBoosters::AdminGiftUids(), ", ")));
    // The game passes over a gift of less than one, and VIP coins below one would take the player's away.
    if (amount < 1)
        throw Refusal(fmt::format("The game takes no gift of {} {}: a gift gives at least one", amount, item));
    // Looked up first because Run goes on to EnsurePlayer: a mistyped uid has to be refused before
    // that.
    ExpectPlayer(Query("SELECT uid FROM players WHERE uid = ?1", {uid}), uid, "player");
    // VIP coins are counted on the server's own ledger, which each login tells the game.
    RunForOperator(std::string(uid), [&](Call& call) {
        if (item == "vip") {
            AddVIPCoins(call, amount);
            return;
        }
        IssueGrant(call, {.Kind = "gift", .Reward = {{std::string(item), amount}}});
    });
}

// Returns the id under which the gift was stored: the one given, or a made one if it was empty. An
// unreadable, empty or invalid reward is refused before an id is made.
std::string Backend::IssueGiftLink(std::string_view reward, std::string id) {
    const std::optional<RewardMap> paid = RewardsUtility::RewardStringToDict(reward);
    if (!paid || paid->empty() || !RewardsUtility::IsRewardValid(*paid))
        throw Refusal(fmt::format("The reward {} pays nothing", reward));
    if (id.empty()) {
        std::random_device random;
        // Two random numbers of eight hex digits each after the "g" make an id of 17 characters,
        // which also meets the rule for ids below.
        id = fmt::format("g{:08x}{:08x}", random(), random());
    }
    // Friends' links claim their keys apart, and the game writes a "_" and its user id after the gift's.
    if (id.size() > LongestGiftId || id.starts_with("bgift.") || std::ranges::any_of(id, [](char c) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char may hold. "_" is not allowed, so the first "_" in what the game writes ends the
            // gift's id.
            return !std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.';
        }))
        throw Refusal(fmt::format("A gift's id is at most {} letters, digits, '-' and '.': {}", LongestGiftId, id));
    // RETURNING gives a row only if one was inserted, so this one statement both reserves the id
    // and tells whether it was taken.
    if (Query("INSERT INTO gift_links VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING RETURNING id", {id, reward, Now()})
            .empty())
        throw Refusal(fmt::format("A gift was issued under {} already", id));
    return id;
}

void Backend::ForceSync(std::string_view uid) {
    // The update and the check for the player are one statement: no returned row means that there
    // is no save to mark.
    ExpectPlayer(Query("UPDATE saves SET is_forced = 1 WHERE uid = ?1 RETURNING uid", {uid}), uid, "save of");
}

void Backend::DemandRestart(std::string_view uid) {
    ExpectPlayer(Query("UPDATE players SET must_restart = 1 WHERE uid = ?1 RETURNING uid", {uid}), uid, "player");
}

// The lock lasts for one statement, so two queries in a row are not one unit, and other work may
// come between them.
std::vector<Database::Row> Backend::Query(const char* sql, std::initializer_list<Database::Argument> arguments) {
    const std::scoped_lock lock(_mutex);
    return Open().Run(sql, arguments);
}

// The keys live in a file of their own, attached to the main connection under the name "keys", so
// that one connection reaches both.
void Backend::AttachKeys(Database& database) {
    const Path file = _dataDir / "keys.db";
    std::error_code error;
    const auto kind = std::filesystem::symlink_status(file, error).type();
    // A missing file is fine, as attaching creates it. symlink_status does not follow links, so a
    // link shows as a link and is set aside like a damaged file, before anything opens it.
    if (kind != std::filesystem::file_type::not_found &&
        (kind != std::filesystem::file_type::regular || !Database::IsSound(file)))
        SetAside(file, "failed its integrity check or is no regular file");
    database.Run("ATTACH DATABASE ?1 AS keys", {file.string()});
    database.Transact([&] {
        for (const char* statement : KeysSchema) database.Run(statement);
    });
}

// Opens the database once and returns the same one from then on. The order counts: the files are
// checked before they are opened, the keys are attached before the seal is compared, and the clock
// learns the latest time told before the server goes by it.
Database& Backend::Open() {
    if (_database) return *_database;
    std::filesystem::create_directories(_dataDir);
    const Path file = _dataDir / "server.db";
    // A pipe where a file belongs would keep its opening waiting for ever, and a link would have the server write
    // wherever it points.
    const bool isFile = std::ranges::all_of(std::array{"", "-wal", "-shm"}, [&](const char* part) {
        std::error_code error;
        const auto kind = std::filesystem::symlink_status(file.string() + part, error).type();
        // Missing parts are accepted: on a first start there is no file yet, and SQLite's "-wal"
        // and "-shm" come and go.
        return kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::regular;
    });
    // Tested before IsSound, so the integrity check is not run on a pipe or a link.
    if (!isFile) {
        SetAside(file, "is no regular file, or is reached through a link");
    } else if (!Database::IsSound(file)) {
        SetAside(file, "failed its integrity check");
    }
    Database& database = _database.emplace(file, Schema);
    AttachKeys(database);
    CatchUpWithTheSeal(database, _seal);
    // Restores the time that Run stored. A new database has no such row, and the clock is left as
    // it is.
    if (const Data kept = database.First("SELECT latest FROM server_clock"); kept.IsMap())
        _clock.Keep(static_cast<double>(kept["latest"].AsInt()));
    return database;
}

void Backend::SetAside(const Path& file, std::string_view why) {
    // The players' games keep their own saves, and hand them to the new database at their next login.
    const std::string suffix = fmt::format(".damaged-{}", Now());
    // The write-ahead log and its index go along, so the new database does not start beside the
    // old one's. At time 1700, "server.db-wal" becomes "server.db-wal.damaged-1700".
    for (const char* part : {"", "-wal", "-shm"}) {
        const Path from = file.string() + part;
        std::error_code error;
        // Looks at the entry itself, so a link whose target is gone is moved away too.
        if (std::filesystem::exists(std::filesystem::symlink_status(from, error)))
            std::filesystem::rename(from, from.string() + suffix);
    }
    Log::Error("[Server] The database {} {}: it is kept as {}{}, and the server starts anew", file.string(), why,
               file.string(), suffix);
}

// Decides by the headers alone. Requests of ordinary size are let through here and checked where
// they are handled; an upload needs both the chat's credentials and a key that proves the same
// user.
bool Backend::MaySend(std::string_view path, const OrderedMap<std::string, std::string>& headers) {
    if (LargestRequestTo(path) <= LargestRequest) return true;
    Data::Map credentials;
    for (const auto& [header, field] : {std::pair{ChatKeyHeader, "api_key"}, std::pair{ChatUserHeader, "user_id"},
                                        std::pair{ChatTokenHeader, "token"}}) {
        if (const std::string* value = headers.Find(header)) credentials[field] = *value;
    }
    const std::string key = HeaderOr(headers, DeviceKeyHeader);
    const std::scoped_lock lock(_mutex);
    Database& db = Open();
    const Data request(std::move(credentials));
    bool admits = false;
    db.Transact([&] {
        admits = TeamChat::Admits(db, request) && Proves(db, request["user_id"].ToText(), "", DigestOfKey(key), Now());
    });
    return admits;
}

int64_t Backend::UploadRoom(const OrderedMap<std::string, std::string>& headers) {
    const std::string* uid = headers.Find(ChatUserHeader);
    // Without a user there is nobody whose quota could be looked up, so there is no room.
    if (!uid) return 0;
    const std::scoped_lock lock(_mutex);
    return TeamChat::RoomToday(Open(), *uid, Now());
}

// The upload goes into a temporary file first, and TeamChat::Keep gets its name once the size, the
// completeness and the credentials have been checked. An early return or an exception on the way
// closes and unlinks it.
Reply Backend::HandleUpload(const BodyReader& read, std::string_view deviceKey) try {
    const Path folder = _dataDir / ChatFilesFolder;
    std::filesystem::create_directories(folder);
    // What a run that ended during an upload left behind.
    std::call_once(_uploadsSwept, [&] {
        // Runs once per process, before its first upload makes a file, and other uploads wait for
        // it. A later sweep could delete an upload still under way, which has the same kind of
        // name.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().filename().string().starts_with(".incoming-")) std::filesystem::remove(entry, error);
    });
    std::string incoming = (folder / ".incoming-XXXXXX").string();
    // Replaces the X's in `incoming` with a unique ending, so from here on the string holds the
    // real path.
    const int file = ::mkostemp(incoming.data(), O_CLOEXEC);
    if (file < 0) throw std::runtime_error(fmt::format("A chat file cannot be made: {}", std::strerror(errno)));
    // Gone unless it was kept.
    const std::unique_ptr<const std::string, std::function<void(const std::string*)>> removal(
        &incoming, [file](const std::string* name) {
            ::close(file);
            ::unlink(name->c_str());
        });

    // Declared after the removal guard and so destroyed before it, while the descriptor is still
    // open.
    ChatUploadBody body(file, TeamChat::LargestFile);
    const bool isWhole = read([&](ByteSpan piece) { return body.Add(piece); });
    // The size is asked first: an upload broken off for being too large is not whole either, and
    // should get 413 rather than 400.
    if (body.IsTooLarge()) return Error(413, "The file is too large");
    if (!isWhole) return Error(400, "The upload did not come whole");
    const Data request = body.Finish();
    for (const char* credential : {"api_key", "user_id", "token"})
        if (!request[credential].IsString()) return Error(400, fmt::format("The chat's {} is no text", credential));
    {
        const std::scoped_lock lock(_mutex);
        // The credentials are fields of the upload itself, so they can be checked only now that it
        // has been read.
        if (!TeamChat::Admits(Open(), request)) return Error(401, "The chat's credentials do not hold");
    }
    Data result;
    RunAs({request["user_id"].AsString(), "", std::string(deviceKey)},
          [&](Call& call) { result = TeamChat::Keep(call, request, body.FileBytes(), incoming, folder); });
    return {.body = ToBytes(result.ToJson()), .contentType = "application/json"};
} catch (...) {
    return FailureReply();
}

double Backend::Moment() {
    // Copied once, so the test and the result use the same value. Anything but 0 replaces the
    // clock.
    const double time = _time;
    return time != 0 ? time : _clock.Now();
}

// Drops the fraction of the second.
int64_t Backend::Now() { return static_cast<int64_t>(Moment()); }

}  // namespace QFN::Server
