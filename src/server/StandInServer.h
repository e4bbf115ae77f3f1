#pragma once

#include <thread>

#include "server/Backend.h"

namespace httplib {
class Server;
}

namespace QFN {

/// A small game server on threads of its own: the command channel, the JSON form channel, and downloads. It trusts its
/// clients, and is not for the open internet. Owned by the Game, by `tamsprig-server` or by a test.
class StandInServer {
public:
    struct Options {
        /// For the database.
        Path dataDir;
        Path contentDir;
        std::string host = "127.0.0.1";
        /// 0 takes a free one.
        int port = 0;
    };

    /// Listens by the time it returns. Throws, with one line, if it cannot.
    explicit StandInServer(const Options& options);
    /// Answers the requests that it has accepted.
    ~StandInServer();

    /// The base address, with its last slash.
    [[nodiscard]] const std::string& Url() const { return _url; }
    [[nodiscard]] int Port() const { return _port; }
    [[nodiscard]] Server::Backend& GetBackend() { return _backend; }

private:
    Server::Backend _backend;
    std::unique_ptr<httplib::Server> _http;
    int _port = 0;
    std::string _url;
    std::atomic<bool> _hasEnded = false;
    std::thread _listener;
};

}  // namespace QFN
