#include "server/StandInServer.h"

#include <arpa/inet.h>
#include <poll.h>

#include <httplib.h>

#include "server/ConnectionGate.h"

namespace QFN {
namespace {

/// Answer one request at a time each; a connection reaches them only once its head has come in whole.
constexpr size_t Threads = 8;
/// The library is built with a queue of five, and a connection that finds it full waits a whole second.
constexpr int WaitingConnections = 512;
constexpr int ReadSeconds = 5;
/// However slowly it comes, a request may take this long, and longer by a second for each `BytesASecond` it brings.
constexpr double RequestSeconds = 30;
constexpr double BytesASecond = 128 << 10;
/// Of the bodies larger than the common limit, so many bytes may be read at once, whoever sends them.
constexpr size_t LargeBodiesAtOnce = 160 << 20;

/// The library calls a task queue's jobs on the thread that accepts: each job only hands its socket to the gate.
class OnTheSpot final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override {}
};

/// A connection's socket, that first gives back the bytes that the gate has read of it. A read waits at most
/// `ReadSeconds`, and none is served once the request has overrun its time.
class GatedStream final : public httplib::Stream {
public:
    GatedStream(int socket, std::string head)
        : _socket(socket), _head(std::move(head)), _start(std::chrono::steady_clock::now()) {}

    bool is_readable() const override { return _offset < _head.size() || Waits(POLLIN); }
    bool is_writable() const override { return Waits(POLLOUT); }

    ssize_t read(char* bytes, size_t size) override {
        if (_offset < _head.size()) {
            const size_t taken = std::min(size, _head.size() - _offset);
            std::memcpy(bytes, _head.data() + _offset, taken);
            _offset += taken;
            return static_cast<ssize_t>(taken);
        }
        if (HasOverrun() || !Waits(POLLIN)) return -1;
        const ssize_t read = ::recv(_socket, bytes, size, 0);
        if (read > 0) _received += static_cast<size_t>(read);
        return read;
    }

    ssize_t write(const char* bytes, size_t size) override {
        return Waits(POLLOUT) ? ::send(_socket, bytes, size, MSG_NOSIGNAL) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    bool Waits(short event) const {
        pollfd polled{.fd = _socket, .events = event, .revents = 0};
        int ready;
        while ((ready = ::poll(&polled, 1, ReadSeconds * 1000)) < 0 && errno == EINTR) {
        }
        return ready > 0 && (polled.revents & (event | POLLHUP)) != 0;
    }

    bool HasOverrun() const {
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - _start;
        return taken.count() > RequestSeconds + static_cast<double>(_received) / BytesASecond;
    }

    void Address(int (*ask)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        ip.clear();
        port = 0;
        if (ask(_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
            ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
            port = ntohs(v4.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
            ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
            port = ntohs(v6.sin6_port);
        }
        ip = text;
    }

    const int _socket;
    const std::string _head;
    size_t _offset = 0;
    size_t _received = 0;
    const std::chrono::steady_clock::time_point _start;
};

class Listener : public httplib::Server {
public:
    Listener() {
        new_task_queue = [] { return new OnTheSpot; };
        _gate = std::make_unique<QFN::Server::ConnectionGate>([this](int socket, std::string head) {
            _workers.enqueue([this, socket, head = std::move(head)]() mutable { Serve(socket, std::move(head)); });
        });
        // The default options would let a second server share the port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_tcp_nodelay(true);
        // Each path's own limit is checked before its body is read.
        set_payload_max_length(QFN::Server::Backend::LargestUpload);
        // Everything is sent whole: the library does not check a range against the body's size.
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
            const_cast<httplib::Request&>(request).ranges.clear();
            return HandlerResponse::Unhandled;
        });
    }

    ~Listener() override {
        _gate.reset();
        _workers.shutdown();
    }

    /// The port, or -1.
    int Bind(const std::string& host, int port) {
        const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
        if (bound > 0) ::listen(svr_sock_, WaitingConnections);
        return bound;
    }

    /// Reserves room for a large body; false when others take it.
    bool Reserve(size_t size) {
        for (size_t taken = _largeBodies; taken + size <= LargeBodiesAtOnce;) {
            if (_largeBodies.compare_exchange_weak(taken, taken + size)) return true;
        }
        return false;
    }
    void Release(size_t size) { _largeBodies -= size; }

private:
    bool process_and_close_socket(socket_t socket) override {
        _gate->Take(socket);
        return true;
    }

    void Serve(int socket, std::string head) {
        GatedStream stream(socket, std::move(head));
        bool isClosed = false;
        // One request a connection: an idle one would hold a thread.
        process_request(stream, true, isClosed, nullptr);
        ::shutdown(socket, SHUT_WR);
        LetTheSenderHearItsAnswer(socket);
        ::close(socket);
    }

    /// A body that was turned away unread is still on its way, and a socket closed on it would drop the answer too:
    /// what comes within a moment is read and thrown away, up to a bound, so that the sender hears why.
    static void LetTheSenderHearItsAnswer(int socket) {
        constexpr auto Linger = std::chrono::seconds(2);
        constexpr size_t MostDropped = QFN::Server::Backend::LargestRequest * 2;
        const auto deadline = std::chrono::steady_clock::now() + Linger;
        char dropped[64 << 10];
        pollfd polled{.fd = socket, .events = POLLIN, .revents = 0};
        for (size_t total = 0; total < MostDropped;) {
            if (::poll(&polled, 1, 100) <= 0) return;
            const ssize_t read = ::recv(socket, dropped, sizeof dropped, MSG_DONTWAIT);
            if (read <= 0 || std::chrono::steady_clock::now() > deadline) return;
            total += static_cast<size_t>(read);
        }
    }

    httplib::ThreadPool _workers{Threads};
    std::unique_ptr<QFN::Server::ConnectionGate> _gate;
    std::atomic<size_t> _largeBodies = 0;
};

OrderedMap<std::string, std::string> HeadersOf(const httplib::Request& request,
                                               std::initializer_list<const char*> names) {
    OrderedMap<std::string, std::string> headers;
    for (const char* name : names)
        if (request.has_header(name)) headers[name] = request.get_header_value(name);
    return headers;
}

void Answer(QFN::Server::Backend& backend, const httplib::Request& request, ByteSpan body,
            httplib::Response& response) {
    const Server::Reply reply =
        backend.Handle(request.method, request.path, body, HeadersOf(request, {"app_id", "app_key"}));
    response.status = reply.status;
    if (reply.retryAfterSeconds > 0) response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    response.set_content(std::string(AsText(reply.body)), reply.contentType);
}

/// Read by hand, since the library's own limit misses a chunked or compressed body and is too low for a form. A body
/// is turned away before it is read past its path's limit, by a sender who may not send it, or while other large
/// bodies fill their room.
void AnswerUpload(Listener& listener, QFN::Server::Backend& backend, const httplib::Request& request,
                  httplib::Response& response, const httplib::ContentReader& read) {
    const size_t largest = QFN::Server::Backend::LargestRequestTo(request.path);
    const std::optional<size_t> announced = request.has_header("Content-Length")
                                                ? ParseNumber<size_t>(request.get_header_value("Content-Length"))
                                                : std::nullopt;
    if (announced && *announced > largest) {
        response.status = 413;
        return;
    }
    if (!backend.MaySend(request.path,
                         HeadersOf(request, {QFN::Server::Backend::ChatKeyHeader, QFN::Server::Backend::ChatUserHeader,
                                             QFN::Server::Backend::ChatTokenHeader}))) {
        response.status = 401;
        return;
    }
    const size_t room = largest > QFN::Server::Backend::LargestRequest ? announced.value_or(largest) : 0;
    if (room > 0 && !listener.Reserve(room)) {
        response.status = 503;
        return;
    }
    const std::unique_ptr<Listener, std::function<void(Listener*)>> release(
        &listener, [room](Listener* held) { held->Release(room); });

    Bytes body;
    if (announced) body.reserve(*announced);
    bool isTooLarge = false;
    const auto append = [&](const char* data, size_t size) {
        isTooLarge = body.size() + size > largest;
        if (!isTooLarge) body.insert(body.end(), data, data + size);
        return !isTooLarge;
    };
    if (!request.is_multipart_form_data() && read(append)) return Answer(backend, request, body, response);
    response.status = response.status == 413 || isTooLarge ? 413 : 400;
}

}  // namespace

StandInServer::StandInServer(const Options& options) : _backend(options.dataDir, options.contentDir) {
    auto listener = std::make_unique<Listener>();
    _port = listener->Bind(options.host, options.port);
    if (_port < 0)
        throw std::runtime_error(fmt::format("The server cannot listen on {}:{}", options.host, options.port));
    _url = fmt::format("http://{}:{}/", options.host, _port);

    const httplib::Server::HandlerWithContentReader upload =
        std::bind_front(AnswerUpload, std::ref(*listener), std::ref(_backend));
    _http = std::move(listener);
    _http->Put(".*", upload).Post(".*", upload).Get(".*", [this](const auto& request, auto& response) {
        Answer(_backend, request, {}, response);
    });
    _listener = std::thread([this] {
        _http->listen_after_bind();
        _hasEnded = true;
    });
}

StandInServer::~StandInServer() {
    // A stop before the thread has begun to listen would be lost.
    while (!_http->is_running() && !_hasEnded) std::this_thread::yield();
    _http->stop();
    _listener.join();
}

}  // namespace QFN
