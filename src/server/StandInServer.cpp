#include "server/StandInServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <httplib.h>

#include "server/ConnectionGate.h"

namespace QFN {
namespace {

/// Answer one request at a time each; a connection reaches them only once its request has come in whole.
constexpr size_t Threads = 8;
/// The library is built with a queue of five, and a connection that finds it full waits a whole second: under a crowd
/// that connects at once, a queue as long as the system allows.
constexpr int WaitingConnections = 4096;
constexpr int WriteSeconds = 5;
/// However slowly it is read, an answer may take this long, and longer by a second for each `BytesASecond` it sends.
constexpr double AnswerSeconds = 30;
constexpr double BytesASecond = 128 << 10;
/// Of the bodies larger than the common limit, so many bytes may come at once, whoever sends them.
constexpr size_t LargeBodiesAtOnce = 160 << 20;
/// A file is sent in pieces of this size.
constexpr size_t FilePiece = 256 << 10;
/// What of an answer that a client does not take at once may wait for it apart from the threads that answer, for each
/// answer and for all at once; past that, a thread waits for the client.
constexpr size_t HeldOfAnAnswer = 4 << 20;
constexpr size_t HeldOfAllAnswers = 64 << 20;

/// The library calls a task queue's jobs on the thread that accepts: each job only hands its socket to the gate.
class OnTheSpot final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override { job(); }
    void shutdown() override {}
};

/// A connection whose request the gate has read whole: its reads give back those bytes, and then those of the file
/// that holds the rest of the body, and never wait on the socket. What the client does not take of the answer at once
/// is kept for the gate to send, within `HeldOfAnAnswer` and `HeldOfAllAnswers`; past them a write waits at most
/// `WriteSeconds`, and none is made once the answer has overrun its time.
class GatedStream final : public httplib::Stream {
public:
    GatedStream(int socket, Server::ConnectionGate::Request request, std::atomic<size_t>& held)
        : _socket(socket), _request(std::move(request)), _start(std::chrono::steady_clock::now()), _allHeld(held) {}
    ~GatedStream() override {
        if (_request.spool >= 0) ::close(_request.spool);
        _allHeld -= _held;
    }
    GatedStream(const GatedStream&) = delete;
    GatedStream& operator=(const GatedStream&) = delete;

    /// What the client has not taken yet, and what gives its room back once it has gone.
    std::pair<std::string, std::shared_ptr<void>> TakeUnsent() {
        std::shared_ptr<void> room(nullptr, [&all = _allHeld, held = std::exchange(_held, 0)](void*) { all -= held; });
        return {std::exchange(_unsent, {}), std::move(room)};
    }

    bool is_readable() const override { return _offset < _request.bytes.size() || _request.spool >= 0; }
    bool is_writable() const override { return !HasOverrun() && (_unsent.size() < HeldOfAnAnswer || Waits(POLLOUT)); }

    ssize_t read(char* bytes, size_t size) override {
        if (_offset < _request.bytes.size()) {
            const size_t taken = std::min(size, _request.bytes.size() - _offset);
            std::memcpy(bytes, _request.bytes.data() + _offset, taken);
            _offset += taken;
            return static_cast<ssize_t>(taken);
        }
        if (_request.spool < 0) return 0;
        ssize_t read;
        while ((read = ::read(_request.spool, bytes, size)) < 0 && errno == EINTR) {
        }
        return read;
    }

    ssize_t write(const char* bytes, size_t size) override {
        if (HasOverrun()) return -1;
        size_t sent = 0;
        if (_unsent.empty()) {
            const ssize_t now = ::send(_socket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (now < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
            sent = static_cast<size_t>(std::max<ssize_t>(now, 0));
            _sent += sent;
            if (sent == size) return static_cast<ssize_t>(size);
        }
        if (Hold(size - sent)) {
            _unsent.append(bytes + sent, size - sent);
            return static_cast<ssize_t>(size);
        }
        if (sent > 0) return static_cast<ssize_t>(sent);
        // Too much to keep: what waits goes first, as the client takes it.
        for (size_t at = 0; at < _unsent.size();) {
            const ssize_t now = WaitAndSend(_unsent.data() + at, _unsent.size() - at);
            if (now <= 0) return -1;
            at += static_cast<size_t>(now);
            if (at == _unsent.size()) _unsent.clear();
        }
        return WaitAndSend(bytes, size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    bool Waits(short event) const {
        pollfd polled{.fd = _socket, .events = event, .revents = 0};
        int ready;
        while ((ready = ::poll(&polled, 1, WriteSeconds * 1000)) < 0 && errno == EINTR) {
        }
        return ready > 0 && (polled.revents & (event | POLLHUP)) != 0;
    }

    ssize_t WaitAndSend(const char* bytes, size_t size) {
        if (HasOverrun() || !Waits(POLLOUT)) return -1;
        const ssize_t sent = ::send(_socket, bytes, size, MSG_NOSIGNAL);
        if (sent > 0) _sent += static_cast<size_t>(sent);
        return sent;
    }

    bool Hold(size_t size) {
        if (_unsent.size() + size > HeldOfAnAnswer) return false;
        for (size_t all = _allHeld; all + size <= HeldOfAllAnswers;) {
            if (_allHeld.compare_exchange_weak(all, all + size)) {
                _held += size;
                return true;
            }
        }
        return false;
    }

    bool HasOverrun() const {
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - _start;
        return taken.count() > AnswerSeconds + static_cast<double>(_sent) / BytesASecond;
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
    Server::ConnectionGate::Request _request;
    size_t _offset = 0;
    size_t _sent = 0;
    const std::chrono::steady_clock::time_point _start;
    std::atomic<size_t>& _allHeld;
    std::string _unsent;
    size_t _held = 0;
};

/// Only the chat's file upload, which is posted, may be larger than the common limit.
size_t LargestBody(std::string_view method, std::string_view path) {
    return method == "POST" ? Server::Backend::LargestRequestTo(path) : Server::Backend::LargestRequest;
}

OrderedMap<std::string, std::string> HeadersOf(const Server::ConnectionGate::Head& head,
                                               std::initializer_list<const char*> names) {
    OrderedMap<std::string, std::string> headers;
    for (const char* name : names)
        if (const std::string* value = head.Find(name)) headers[name] = *value;
    return headers;
}

class Listener : public httplib::Server {
public:
    Listener(QFN::Server::Backend& backend, const Path& dataDir) : _backend(backend) {
        new_task_queue = [] { return new OnTheSpot; };
        _gate = std::make_unique<QFN::Server::ConnectionGate>(
            [this](int socket, QFN::Server::ConnectionGate::Request request) {
                auto job = std::make_shared<QFN::Server::ConnectionGate::Request>(std::move(request));
                const std::scoped_lock lock(_stopping);
                if (_isStopping) {
                    if (job->spool >= 0) ::close(job->spool);
                    ::close(socket);
                    return;
                }
                _workers.enqueue([this, socket, job] { Serve(socket, std::move(*job)); });
            },
            std::bind_front(&Listener::Judge, this),
            QFN::Server::ConnectionGate::Limits{.spoolFolder = dataDir / "incoming"});
        // The default options would let a second server share the port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_tcp_nodelay(true);
        // Each path's own limit was checked before its body came.
        set_payload_max_length(QFN::Server::Backend::LargestUpload);
        // Everything is sent whole: the library does not check a range against the body's size.
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
            const_cast<httplib::Request&>(request).ranges.clear();
            return HandlerResponse::Unhandled;
        });
    }

    /// The workers answer what they were handed, and then the gate lets go of those that still wait.
    ~Listener() override {
        {
            const std::scoped_lock lock(_stopping);
            _isStopping = true;
        }
        _workers.shutdown();
        _gate.reset();
    }

    /// The port, or -1.
    int Bind(const std::string& host, int port) {
        const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
        if (bound > 0) ::listen(svr_sock_, WaitingConnections);
        return bound;
    }

private:
    /// A body is turned away before it comes past its path's limit, by a sender who may not send it or has sent as
    /// much as a day allows, or while other large bodies fill their room.
    QFN::Server::ConnectionGate::Verdict Judge(const QFN::Server::ConnectionGate::Head& head) {
        using QFN::Server::Backend;
        const size_t largest = LargestBody(head.method, head.path);
        QFN::Server::ConnectionGate::Verdict verdict{.largestBody = largest};
        if (largest <= Backend::LargestRequest) return verdict;
        if (head.contentLength && *head.contentLength > largest) {
            verdict.status = 413;
            return verdict;
        }
        const auto headers = HeadersOf(head, {Backend::ChatKeyHeader, Backend::ChatUserHeader, Backend::ChatTokenHeader,
                                              Backend::DeviceKeyHeader});
        if (!_backend.MaySend(head.path, headers)) {
            verdict.status = 401;
            return verdict;
        }
        // The file is three quarters of its base64, which the rest of the request comes with.
        constexpr size_t Rest = 1 << 20;
        const int64_t room = _backend.UploadRoom(headers);
        const size_t announced = head.contentLength.value_or(0);
        if (room <= 0 || (announced > Rest && static_cast<int64_t>((announced - Rest) / 4 * 3) > room)) {
            verdict.status = 413;
            return verdict;
        }
        const size_t reserved = head.contentLength.value_or(largest);
        if (!Reserve(reserved)) {
            verdict.status = 503;
            verdict.retryAfterSeconds = 5;
            return verdict;
        }
        verdict.hold = std::shared_ptr<void>(nullptr, [this, reserved](void*) { _largeBodies -= reserved; });
        return verdict;
    }

    /// Reserves room for a large body; false when others take it.
    bool Reserve(size_t size) {
        for (size_t taken = _largeBodies; taken + size <= LargeBodiesAtOnce;) {
            if (_largeBodies.compare_exchange_weak(taken, taken + size)) return true;
        }
        return false;
    }

    bool process_and_close_socket(socket_t socket) override {
        _gate->Take(socket);
        return true;
    }

    void Serve(int socket, QFN::Server::ConnectionGate::Request request) {
        GatedStream stream(socket, std::move(request), _answersHeld);
        bool isClosed = false;
        // One request a connection: an idle one would hold a thread.
        process_request(stream, true, isClosed, nullptr);
        auto [unsent, room] = stream.TakeUnsent();
        _gate->Close(socket, std::move(unsent), std::move(room));
    }

    QFN::Server::Backend& _backend;
    std::mutex _stopping;
    bool _isStopping = false;
    httplib::ThreadPool _workers{Threads};
    std::atomic<size_t> _largeBodies = 0, _answersHeld = 0;
    std::unique_ptr<QFN::Server::ConnectionGate> _gate;
};

OrderedMap<std::string, std::string> HeadersOf(const httplib::Request& request,
                                               std::initializer_list<const char*> names) {
    OrderedMap<std::string, std::string> headers;
    for (const char* name : names)
        if (request.has_header(name)) headers[name] = request.get_header_value(name);
    return headers;
}

void Send(Server::Reply reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.retryAfterSeconds > 0) response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    if (reply.file.empty()) return response.set_content(std::string(AsText(reply.body)), reply.contentType);
    // A file is read a piece at a time as it is sent.
    const int file = ::open(reply.file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status{};
    if (file < 0 || ::fstat(file, &status) != 0) {
        if (file >= 0) ::close(file);
        response.status = 404;
        return;
    }
    response.set_content_provider(
        static_cast<size_t>(status.st_size), reply.contentType,
        [file, piece = std::make_shared<std::vector<char>>(FilePiece)](size_t offset, size_t length,
                                                                       httplib::DataSink& sink) {
            const ssize_t read =
                ::pread(file, piece->data(), std::min(length, piece->size()), static_cast<off_t>(offset));
            return read > 0 && sink.write(piece->data(), static_cast<size_t>(read));
        },
        [file](bool) { ::close(file); });
}

void Answer(QFN::Server::Backend& backend, const httplib::Request& request, ByteSpan body,
            httplib::Response& response) {
    Send(backend.Handle(request.method, request.path, body,
                        HeadersOf(request, {"app_id", "app_key", QFN::Server::Backend::DeviceKeyHeader,
                                            QFN::Server::Backend::UserHeader})),
         response);
}

/// Its body has come whole before the request reached a worker, within its path's limit. The chat's file upload is
/// decoded as it is read; any other body is read into memory.
void AnswerBody(QFN::Server::Backend& backend, const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& read) {
    const size_t largest = LargestBody(request.method, request.path);
    if (request.is_multipart_form_data()) {
        response.status = 400;
        return;
    }
    if (largest > QFN::Server::Backend::LargestRequest) {
        return Send(backend.HandleUpload(
                        [&](const std::function<bool(ByteSpan)>& take) {
                            return read([&](const char* data, size_t size) {
                                return take(ByteSpan(reinterpret_cast<const uint8_t*>(data), size));
                            });
                        },
                        request.get_header_value(QFN::Server::Backend::DeviceKeyHeader)),
                    response);
    }
    Bytes body;
    bool isTooLarge = false;
    const auto append = [&](const char* data, size_t size) {
        isTooLarge = body.size() + size > largest;
        if (!isTooLarge) body.insert(body.end(), data, data + size);
        return !isTooLarge;
    };
    if (read(append)) return Answer(backend, request, body, response);
    response.status = response.status == 413 || isTooLarge ? 413 : 400;
}

/// The gate's limit of open connections counts for nothing past the process's own.
void RaiseTheLimitOfOpenFiles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

StandInServer::StandInServer(const Options& options) : _backend(options.dataDir, options.contentDir) {
    RaiseTheLimitOfOpenFiles();
    auto listener = std::make_unique<Listener>(_backend, options.dataDir);
    _port = listener->Bind(options.host, options.port);
    if (_port < 0)
        throw std::runtime_error(fmt::format("The server cannot listen on {}:{}", options.host, options.port));
    _url = fmt::format("http://{}:{}/", options.host, _port);

    const httplib::Server::HandlerWithContentReader upload = std::bind_front(AnswerBody, std::ref(_backend));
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
