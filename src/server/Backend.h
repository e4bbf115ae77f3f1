#pragma once

#include <atomic>
#include <mutex>

#include "base/Repeats.h"
#include "rpc/CommandBatch.h"
#include "server/AdNetwork.h"
#include "server/LedgerSeal.h"
#include "server/ServerClock.h"
#include "server/handlers/FaceService.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {

struct Reply {
    int status = 200;
    Bytes body;
    std::string contentType = "application/octet-stream";
    /// When not 0, when the request may be sent again, as its header "Retry-After" tells.
    int retryAfterSeconds = 0;
    /// When not empty, the file whose bytes are the body, sent as it is read.
    Path file;
};

/// Hands each piece of a request's body to the function that it is given, until that answers false; false if the body
/// did not come whole.
using BodyReader = std::function<bool(const std::function<bool(ByteSpan)>& take)>;

/// Who a request says it comes from: the player it speaks for, its device, and the key that proves it.
struct Caller {
    std::string uid;
    std::string deviceUid;
    std::string key;
};

/// All that the stand-in server does, less the sockets. It serves a player only to a device that proves them with its
/// key (see `Proves`). Owned by a StandInServer, or by a program that only changes its data. Safe on any thread.
class Backend {
public:
    static constexpr size_t LargestRequest = 4 << 20;
    /// The chat's file upload carries the whole file in base64: one as large as a player may pick in the game, with
    /// room for the rest of the request.
    static constexpr size_t LargestUpload = (104'857'600 + 2) / 3 * 4 + (1 << 20);

    /// What a request to the path may hold at most: `LargestUpload` for the chat's file upload, `LargestRequest` for
    /// every other path.
    [[nodiscard]] static size_t LargestRequestTo(std::string_view path);

    /// The chat's file upload names its sender in these headers as well as in its body, so that the server can turn
    /// away a stranger's before reading it.
    static constexpr const char* ChatKeyHeader = "Chat-Api-Key";
    static constexpr const char* ChatUserHeader = "Chat-User-Id";
    static constexpr const char* ChatTokenHeader = "Chat-Token";
    /// The device's key, on every request but the batches and the forms, whose payloads carry it.
    static constexpr const char* DeviceKeyHeader = "Device-Key";
    /// The player that a request of the faces service speaks for, whom the device's key must prove.
    static constexpr const char* UserHeader = "User-Id";

    /// Touches no file: the database is opened by the first request that needs it.
    Backend(Path dataDir, const Path& contentDir);

    /// Never throws. A request that is malformed or too large gets an error status and changes nothing.
    [[nodiscard]] Reply Handle(std::string_view method, std::string_view path, ByteSpan body,
                               const OrderedMap<std::string, std::string>& headers = {});

    /// Whether a request to the path may bring its body: the chat's file upload only from a member signed in to the
    /// chat, named by the headers above, whose device proves them.
    [[nodiscard]] bool MaySend(std::string_view path, const OrderedMap<std::string, std::string>& headers);
    /// The bytes of files that the chat's member named by the headers above may still upload today.
    [[nodiscard]] int64_t UploadRoom(const OrderedMap<std::string, std::string>& headers);
    /// The chat's file upload, whose body is read as it comes and its file decoded to disk on the way, so that it
    /// takes a piece of memory at a time. Never throws; a file past what a day allows its sender or team is 413.
    /// `deviceKey` is the sender's, from the header `DeviceKeyHeader`.
    [[nodiscard]] Reply HandleUpload(const BodyReader& read, std::string_view deviceKey);

    /// From now on the server tells this time in place of its clock's.
    void SetTime(double unixSeconds) { _time = unixSeconds; }
    /// The clock that it tells otherwise, which never runs backwards and is kept in the database across runs.
    [[nodiscard]] ServerClock& Clock() { return _clock; }

    // What an operator can do to a player. Each throws Refusal for one that the server does not know.

    /// A grant of the server's ledger, handed to each of the player's saved games at its next login or level, until a
    /// save holds it; VIP coins go to the player's count of them at once. Throws Refusal, paying nothing, for an item
    /// or an amount that the game would pass over.
    void GrantGift(std::string_view uid, std::string_view item, int amount);
    /// A gift that pays `reward`, a reward string ("bomb=2,regular=100"), once to every player who opens its link,
    /// under `id`, or an id of its own when that is empty; its id. Throws Refusal for a reward that pays nothing, or an
    /// id that is taken or malformed.
    std::string IssueGiftLink(std::string_view reward, std::string id = {});
    /// Refuses the player's saves until their game has taken the server's, which must exist.
    void ForceSync(std::string_view uid);
    /// The player's game restarts after its next save.
    void DemandRestart(std::string_view uid);

    /// The commands, methods and chat operations that it serves, for a look at them.
    [[nodiscard]] const Handlers& Served() const { return _handlers; }

    /// For a look at the tables.
    std::vector<Database::Row> Query(const char* sql, std::initializer_list<Database::Argument> arguments = {});

    /// For a test of a reply lost on its way: the next command of that name, as a batch names it, is carried out, but
    /// its reply is left out of the batch's answer, as though it had never arrived.
    void LoseNextReplyTo(std::string command);

private:
    [[nodiscard]] Reply HandleBatch(ByteSpan body);
    [[nodiscard]] Reply HandleForm(std::string_view body);
    [[nodiscard]] Reply HandleChat(std::string_view method, std::string_view operation, ByteSpan body,
                                   const OrderedMap<std::string, std::string>& headers);
    [[nodiscard]] Reply HandlePushes(ByteSpan body, const OrderedMap<std::string, std::string>& headers);
    [[nodiscard]] Reply HandleLinks(std::string_view method, std::string_view key, ByteSpan body);
    [[nodiscard]] RPC::Command::Response RunCommand(const Caller& caller, RPC::Command::CommandBase& message);
    [[nodiscard]] Data RunMethod(const Caller& caller, std::string_view name, const Data& params);
    /// Within a handler of any failure, the answer to it: 401 for a key that proves no one, 413 for an upload past
    /// what a day allows, 400 for a request that is refused or malformed, and 500, logged, for a failure of the
    /// server's own, as a full disk. What is no std::exception goes on up.
    [[nodiscard]] Reply FailureReply();

    /// Throws Unproven, before anything is read or changed, unless the caller's key proves their uid; `proof` is the
    /// saved game that a login brought, which `Proves` asks of an upgraded game.
    void Admit(const Caller& caller, ByteSpan proof = {});
    /// Throws Unproven unless the key of the request's header is bound to the uid that it names; binds nothing, as a
    /// request that changes no player's data is never a player's first.
    void AdmitBound(const OrderedMap<std::string, std::string>& headers);
    /// Runs `work` for the caller, who must prove their uid as `Admit` asks.
    void RunAs(const Caller& caller, const std::function<void(Call&)>& work);
    /// The operator's own requests, which speak for the player without a key.
    void RunForOperator(std::string uid, const std::function<void(Call&)>& work);
    void Run(std::string uid, std::string deviceUid, std::optional<std::string> keyDigest,
             const std::function<void(Call&)>& work);
    /// A database that fails its check is set aside, never served.
    [[nodiscard]] Database& Open();
    void AttachKeys(Database& database);
    void SetAside(const Path& file, std::string_view why);
    /// Unix seconds, to the fraction that the clock tells.
    [[nodiscard]] double Moment();
    [[nodiscard]] int64_t Now();

    const Path _dataDir;
    LedgerSeal _seal;
    const ServedContent _content;
    AdNetwork _ads;
    Handlers _handlers;
    std::atomic<double> _time = 0;
    ServerClock _clock;
    Log::Repeats _failures;
    Faces::Decoding _decoding;
    std::mutex _mutex;
    std::optional<Database> _database;
    std::once_flag _uploadsSwept;
    std::mutex _lostRepliesMutex;
    std::vector<std::string> _lostReplies;
};

}  // namespace QFN::Server
