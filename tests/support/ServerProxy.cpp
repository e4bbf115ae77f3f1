/*
 * Listens on a loopback port and passes each request to a backend in the same process, spoiling
 * the one that carries the armed name. The handler runs on the HTTP server's threads: it takes the
 * fault under `_faultMutex`, has the backend carry out the request under a shared `_backendMutex`,
 * and then applies the fault to the reply, the backend or the game. Replacing the backend takes
 * `_backendMutex` exclusively, so it waits for requests in progress.
 */
#include "support/ServerProxy.h"

#include <httplib.h>

#include "codec/Codec.h"
#include "rpc/FormChecksum.h"
#include "rpc/RpcSerializer.h"

namespace QFN {

struct ServerProxy::Answer {
    Server::Reply reply;
    /// The connection is cut before the reply is written.
    bool isCut = false;
};

namespace {

/// The names that a request carries: the commands of a batch, or the methods of a form.
std::vector<std::string> NamesIn(const std::string& path, const httplib::Request& request) {
    std::vector<std::string> names;
    if (path == fmt::format("/{}", RpcSerializer::RpcServiceName)) {
        try {
            // A body that does not decode yields no names, so it meets no fault but still reaches
            // the backend.
            for (const auto& [name, message] : RpcSerializer::Deserialize(AsBytes(request.body)).Commands)
                names.push_back(name);
        } catch (const Codec::CodecError&) {
        }
    } else if (path.starts_with("/chat/")) {
        // Dropping the first slash turns "/chat/reactions/send" into "chat/reactions/send", the
        // form in which a test arms it.
        names.push_back(path.substr(1));
    } else if (path == "/rpc" && request.has_param("data")) {
        const Data data = Data::FromJson(request.get_param_value("data")).value_or(Data());
        if (data["rpc"].IsMap())
            for (const auto& [name, params] : data["rpc"].AsMap()) names.push_back(name);
    }
    return names;
}

/// The reply without what it answered to `name`.
Bytes WithoutAnswerTo(const std::string& path, const std::string& name, const Bytes& body) {
    if (path != "/rpc") {
        RPC::Batch::CommandBatch batch = RpcSerializer::Deserialize(body);
        batch.Commands.erase(name);
        return RpcSerializer::Serialize(batch);
    }
    const Data answer = Data::FromJson(AsText(body)).value_or(Data());
    // The form's results are JSON text inside a JSON reply, so they are parsed a second time. The
    // checksum covers that text and has to be computed again once an entry is gone.
    Data results = Data::FromJson(answer["data"].ToText()).value_or(Data::Map());
    if (results.IsMap()) results.AsMap().erase(name);
    const std::string data = results.ToJson();
    return ToBytes(Data(Data::Map{{"data", data}, {"cksum", FormChecksum::Of(data)}}).ToJson());
}

}  // namespace

ServerProxy::ServerProxy(Path dataDir, Path contentDir)
    : _dataDir(std::move(dataDir)),
      _contentDir(std::move(contentDir)),
      _backend(std::make_unique<Server::Backend>(_dataDir, _contentDir)),
      _http(std::make_unique<httplib::Server>()) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        OrderedMap<std::string, std::string> headers;
        for (const auto& [name, value] : request.headers) headers[name] = value;
        const std::vector<std::string> names = NamesIn(request.path, request);
        std::optional<Fault> fault;
        std::string struck;
        {
            const std::scoped_lock lock(_faultMutex);
            // Checked before the armed fault, so a request from a dead game neither reaches the
            // backend nor uses the fault up.
            if (_isGameDead) {
                response.status = 503;
                return;
            }
            if (_armed && std::ranges::find(names, _armed->first) != names.end()) {
                struck = _armed->first;
                // Emptying `_armed` under the lock makes the fault strike a single request, even
                // when several arrive together.
                fault = std::exchange(_armed, {})->second;
            }
        }
        Answer answer;
        {
            // The lock ends with this block because `Restart` below takes the same mutex
            // exclusively and would otherwise deadlock.
            const std::shared_lock lock(_backendMutex);
            answer.reply = _backend->Handle(request.method, request.path, AsBytes(request.body), headers);
        }
        // A request of the chat has one answer: losing it loses the whole reply.
        const bool isWhole = request.path.starts_with("/chat/");
        if (fault == Fault::LoseReply && answer.reply.status == 200 && !isWhole)
            answer.reply.body = WithoutAnswerTo(request.path, struck, answer.reply.body);
        if (fault == Fault::KillServer) Restart();
        if (fault == Fault::KillGame) {
            // Runs with neither mutex held and before the game is cut off, while its request is
            // still unanswered.
            if (gameKilled) gameKilled();
            CutOffGame();
        }
        if (fault) {
            const std::scoped_lock lock(_faultMutex);
            // Set after the fault has been carried out, so once `HasStruck` is true the restart or
            // the `gameKilled` callback has finished.
            _hasStruck = true;
        }
        // httplib drops the connection when a content provider returns false, so the announced
        // 1024 bytes are not sent.
        if (fault == Fault::KillServer || fault == Fault::KillGame || (fault == Fault::LoseReply && isWhole)) {
            // Whatever the server did, the game hears of no reply.
            response.set_content_provider(1 << 10, "application/octet-stream",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.status = answer.reply.status;
        response.set_content(std::string(AsText(answer.reply.body)), answer.reply.contentType);
    };
    _http->Get(".*", handle).Put(".*", handle).Post(".*", handle);
    _port = _http->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("The proxy found no port");
    // The port is bound before the thread starts, so `Url` is valid at once. The wait that follows
    // ensures that `stop` later finds a running server.
    _listener = std::thread([this] { _http->listen_after_bind(); });
    while (!_http->is_running()) std::this_thread::yield();
}

ServerProxy::~ServerProxy() {
    // Stopping makes the listening call return, without which the join would not end. Both come
    // before the members that the handler uses are destroyed.
    _http->stop();
    _listener.join();
}

std::string ServerProxy::Url() const { return fmt::format("http://127.0.0.1:{}/", _port); }

// The lock covers the lookup alone. Fetch the reference again after a restart or `PutBack`, which
// destroy the backend it named.
Server::Backend& ServerProxy::Backend() {
    const std::shared_lock lock(_backendMutex);
    return *_backend;
}

void ServerProxy::Arm(std::string name, Fault fault) {
    const std::scoped_lock lock(_faultMutex);
    // Replaces a fault that was armed earlier and has not struck.
    _armed.emplace(std::move(name), fault);
    _hasStruck = false;
}

bool ServerProxy::HasStruck() const {
    const std::scoped_lock lock(_faultMutex);
    return _hasStruck;
}

void ServerProxy::CutOffGame() {
    const std::scoped_lock lock(_faultMutex);
    _isGameDead = true;
}

void ServerProxy::Revive() {
    const std::scoped_lock lock(_faultMutex);
    _isGameDead = false;
}

void ServerProxy::Restart() {
    const std::unique_lock lock(_backendMutex);
    // The old backend is destroyed first so that it lets go of the data; a plain assignment would
    // construct the new one while the old still existed.
    _backend.reset();
    _backend = std::make_unique<Server::Backend>(_dataDir, _contentDir);
}

void ServerProxy::ResetDatabase() { PutBack({}); }

void ServerProxy::CopyDatabase(const Path& copy) {
    const std::shared_lock lock(_backendMutex);
    // SQLite writes a consistent snapshot here, including what is still in the write-ahead log. It
    // refuses a target file that already has content.
    _backend->Query("VACUUM INTO ?1", {copy.string()});
}

void ServerProxy::PutBack(const Path& copy) {
    const std::unique_lock lock(_backendMutex);
    _backend.reset();
    // Removes `server.db`, `server.db-wal` and `server.db-shm`, since a log left by the old
    // database does not belong to the copy. Files that do not exist are no error.
    for (const char* part : {"", "-wal", "-shm"}) std::filesystem::remove(_dataDir / fmt::format("server.db{}", part));
    if (!copy.empty()) std::filesystem::copy_file(copy, _dataDir / "server.db");
    _backend = std::make_unique<Server::Backend>(_dataDir, _contentDir);
}

}  // namespace QFN
