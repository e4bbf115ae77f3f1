#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>

#include "server/Backend.h"

namespace httplib {
class Server;
}

namespace QFN {

/// The game's server on a free port, with a way in for a test of what a lost reply or a death costs: the requests of
/// every game that names its address are carried out by a backend of its own, and the reply to one command or form
/// method, named as a batch names it ("FetchAdminGiftsCommand") or as the form channel does ("social.getInbox"), or
/// of a request of the team chat by its path ("chat/reactions/send"), can be lost, or the server or the game killed
/// just after the server has carried it out.
class ServerProxy {
public:
    enum class Fault {
        /// The server carries the request out, and the reply leaves out what it answered to that name.
        LoseReply,
        /// Carried out, and then the server dies with its connections; it starts again at once on the same data, as a
        /// supervisor would start it.
        KillServer,
        /// Carried out, and the game dies before the reply reaches it: `gameKilled` runs while the game still waits for
        /// it, and from then on nothing that game sends arrives, until `Revive`.
        KillGame,
    };

    ServerProxy(Path dataDir, Path contentDir);
    ~ServerProxy();

    /// The base address, with its last slash.
    [[nodiscard]] std::string Url() const;
    /// The backend of the moment: a killed server leaves a new one in its place.
    [[nodiscard]] Server::Backend& Backend();

    /// The next request that carries `name` meets `fault`.
    void Arm(std::string name, Fault fault);
    /// Whether the armed fault has struck, since it was armed.
    [[nodiscard]] bool HasStruck() const;
    /// Nothing that the game sends arrives from now on, as when it is killed, until `Revive`.
    void CutOffGame();
    /// A game that starts on the folder of a killed one is heard again.
    void Revive();
    /// Throws the database away, as an operator who lost it would, and starts the server on an empty one.
    void ResetDatabase();
    /// Writes a copy of the database as it stands to `copy`, as a backup.
    void CopyDatabase(const Path& copy);
    /// Puts back the database that `copy` holds, or none for an empty one, and starts the server on it. What the
    /// server keeps beside its database stays.
    void PutBack(const Path& copy);

    /// Runs on the server's thread when a game is killed, with the game's frame waiting for the reply: a test copies
    /// there what the game has left on its disk.
    std::function<void()> gameKilled;

private:
    struct Answer;
    [[nodiscard]] Answer Carry(const std::string& method, const std::string& path, const std::string& body,
                               const OrderedMap<std::string, std::string>& headers);
    void Restart();

    const Path _dataDir, _contentDir;
    mutable std::mutex _faultMutex;
    std::optional<std::pair<std::string, Fault>> _armed;
    bool _hasStruck = false, _isGameDead = false;
    /// Requests share it; a restart of the server takes it alone.
    std::shared_mutex _backendMutex;
    std::unique_ptr<Server::Backend> _backend;
    std::unique_ptr<httplib::Server> _http;
    int _port = 0;
    std::thread _listener;
};

}  // namespace QFN
