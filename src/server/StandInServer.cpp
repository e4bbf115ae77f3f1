#include "server/StandInServer.h"

#include <httplib.h>

namespace QFN {
namespace {

using Server::Backend;

constexpr size_t Threads = 6;
/// The library is built with a queue of five, and a connection that finds it full waits a whole second.
constexpr int WaitingConnections = 128;

class Listener : public httplib::Server {
public:
    Listener() {
        new_task_queue = [] { return new httplib::ThreadPool(Threads); };
        // The default options would let a second server share the port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        set_tcp_nodelay(true);
        // An idle connection would hold a thread, and with it the shutdown.
        set_keep_alive_max_count(1);
        // Each path's own limit is checked as its body is read.
        set_payload_max_length(Backend::LargestUpload);
        // Everything is sent whole: the library does not check a range against the body's size.
        set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
            const_cast<httplib::Request&>(request).ranges.clear();
            return HandlerResponse::Unhandled;
        });
    }

    /// The port, or -1.
    int Bind(const std::string& host, int port) {
        const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
        if (bound > 0) ::listen(svr_sock_, WaitingConnections);
        return bound;
    }
};

void Answer(Backend& backend, const httplib::Request& request, ByteSpan body, httplib::Response& response) {
    OrderedMap<std::string, std::string> headers;
    for (const char* name : {"app_id", "app_key"})
        if (request.has_header(name)) headers[name] = request.get_header_value(name);
    const Server::Reply reply = backend.Handle(request.method, request.path, body, headers);
    response.status = reply.status;
    response.set_content(std::string(AsText(reply.body)), reply.contentType);
}

/// Read by hand, since the library's own limit misses a chunked or compressed body and is too low for a form.
void AnswerUpload(Backend& backend, const httplib::Request& request, httplib::Response& response,
                  const httplib::ContentReader& read) {
    Bytes body;
    const size_t largest = Backend::LargestRequestTo(request.path);
    const auto append = [&](const char* data, size_t size) {
        body.insert(body.end(), data, data + size);
        return body.size() <= largest;
    };
    if (!request.is_multipart_form_data() && read(append)) return Answer(backend, request, body, response);
    response.status = response.status == 413 || body.size() > largest ? 413 : 400;
}

}  // namespace

StandInServer::StandInServer(const Options& options) : _backend(options.dataDir, options.contentDir) {
    auto listener = std::make_unique<Listener>();
    _port = listener->Bind(options.host, options.port);
    if (_port < 0)
        throw std::runtime_error(fmt::format("The server cannot listen on {}:{}", options.host, options.port));
    _url = fmt::format("http://{}:{}/", options.host, _port);
    _http = std::move(listener);

    const httplib::Server::HandlerWithContentReader upload = std::bind_front(AnswerUpload, std::ref(_backend));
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
