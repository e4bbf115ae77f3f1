#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace QFN::Server {

/// Holds each new connection on one thread of its own until the head of its request has come in whole, and only then
/// hands it on, so that a client that sends its head slowly, or nothing at all, never holds a thread that answers.
/// A head that is not whole within `HeadSeconds` of the connection, or that outgrows `LongestHead`, is closed. When
/// more than `MostWaiting` wait, the oldest is handed on if its head has come whole, or else answered 503 with the time
/// to try again. Owned by the server's listener.
class ConnectionGate {
public:
    static constexpr double HeadSeconds = 10;
    static constexpr size_t LongestHead = 16 << 10;
    static constexpr size_t MostWaiting = 1024;

    /// Takes the socket and the bytes read from it so far, which hold the whole head and maybe part of the body.
    using Admit = std::function<void(int socket, std::string head)>;

    explicit ConnectionGate(Admit admit, double headSeconds = HeadSeconds, size_t mostWaiting = MostWaiting);
    /// Closes every connection still waiting.
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// From any thread; the gate owns the socket from now on.
    void Take(int socket);

private:
    struct Waiting {
        int socket;
        std::chrono::steady_clock::time_point deadline;
        std::string head;
    };

    void Run();
    /// Reads what has come; true once the connection is handed on or closed.
    bool ReadFrom(Waiting& waiting);
    void Wake();

    const Admit _admit;
    const std::chrono::duration<double> _headTime;
    const size_t _mostWaiting;
    std::mutex _mutex;
    std::vector<int> _arrived;
    bool _isStopping = false;
    int _wakeRead = -1, _wakeWrite = -1;
    std::thread _thread;
};

}  // namespace QFN::Server
