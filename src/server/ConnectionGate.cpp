#include "server/ConnectionGate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Log.h"

namespace QFN::Server {
namespace {

bool HasWholeHead(std::string_view bytes) {
    return bytes.find("\r\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos;
}

void Close(int socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

/// Tells a connection that there is no room for it now, and when to try again. What it has sent is read first, since a
/// socket closed on unread bytes is reset, and its answer lost with it.
void Refuse(int socket) {
    char drained[4096];
    while (::recv(socket, drained, sizeof drained, MSG_DONTWAIT) > 0) {
    }
    static constexpr std::string_view Busy =
        "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] const ssize_t sent = ::send(socket, Busy.data(), Busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

}  // namespace

ConnectionGate::ConnectionGate(Admit admit, double headSeconds, size_t mostWaiting)
    : _admit(std::move(admit)), _headTime(headSeconds), _mostWaiting(mostWaiting) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("The server cannot make its wake-up pipe");
    _wakeRead = ends[0];
    _wakeWrite = ends[1];
    _thread = std::thread([this] { Run(); });
}

ConnectionGate::~ConnectionGate() {
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
    }
    Wake();
    _thread.join();
    for (const int socket : _arrived) Close(socket);
    ::close(_wakeRead);
    ::close(_wakeWrite);
}

void ConnectionGate::Take(int socket) {
    {
        const std::scoped_lock lock(_mutex);
        if (!_isStopping) {
            _arrived.push_back(socket);
            socket = -1;
        }
    }
    if (socket >= 0) return Close(socket);
    Wake();
}

void ConnectionGate::Wake() {
    const char byte = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(_wakeWrite, &byte, 1);
}

void ConnectionGate::Run() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> polled;
    for (;;) {
        {
            const std::scoped_lock lock(_mutex);
            if (_isStopping) break;
            const auto deadline = std::chrono::steady_clock::now() +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(_headTime);
            for (const int socket : std::exchange(_arrived, {})) waiting.push_back({socket, deadline, {}});
        }
        if (waiting.size() > _mostWaiting) {
            // The oldest make room: each is handed on if its head has come meanwhile, else told to come back.
            const auto oldest = waiting.end() - static_cast<std::ptrdiff_t>(_mostWaiting);
            for (auto it = waiting.begin(); it != oldest; ++it) {
                for (size_t had = SIZE_MAX; had != it->head.size();) {
                    had = it->head.size();
                    if (ReadFrom(*it)) break;
                    if (had == it->head.size()) Refuse(it->socket);
                }
            }
            waiting.erase(waiting.begin(), oldest);
        }

        const auto now = std::chrono::steady_clock::now();
        std::erase_if(waiting, [&](const Waiting& entry) {
            if (entry.deadline > now) return false;
            Close(entry.socket);
            return true;
        });
        auto nearest = now + std::chrono::seconds(60);
        for (const Waiting& entry : waiting) nearest = std::min(nearest, entry.deadline);

        polled.assign(1, {.fd = _wakeRead, .events = POLLIN, .revents = 0});
        for (const Waiting& entry : waiting) polled.push_back({.fd = entry.socket, .events = POLLIN, .revents = 0});
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(nearest - now).count();
        if (::poll(polled.data(), polled.size(), static_cast<int>(std::max<int64_t>(timeout, 0))) < 0) {
            if (errno == EINTR) continue;
            Log::Error("[Server] The connection gate cannot wait: {}", std::strerror(errno));
            break;
        }
        if (polled[0].revents) {
            char drained[64];
            while (::read(_wakeRead, drained, sizeof drained) > 0) {
            }
        }
        // The entries after the first are in the order of `waiting`.
        size_t index = 1;
        std::erase_if(waiting, [&](Waiting& entry) { return polled[index++].revents && ReadFrom(entry); });
    }
    for (const Waiting& entry : waiting) Close(entry.socket);
}

bool ConnectionGate::ReadFrom(Waiting& waiting) {
    char bytes[4096];
    const size_t room = std::min(sizeof bytes, LongestHead - waiting.head.size());
    const ssize_t read = ::recv(waiting.socket, bytes, room, MSG_DONTWAIT);
    if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    if (read <= 0) {
        Close(waiting.socket);
        return true;
    }
    waiting.head.append(bytes, static_cast<size_t>(read));
    if (HasWholeHead(waiting.head)) {
        _admit(waiting.socket, std::move(waiting.head));
        return true;
    }
    if (waiting.head.size() < LongestHead) return false;
    Close(waiting.socket);
    return true;
}

}  // namespace QFN::Server
