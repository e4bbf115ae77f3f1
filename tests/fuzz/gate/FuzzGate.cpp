// However a request is formed or cut into pieces, the gate hands on a whole request with a sound head and as much body
// as it announced, or answers it, or closes on it, and never leaves a client that has finished waiting.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/ConnectionGate.h"
#include "support/SpooledRequest.h"

using namespace QFN;

namespace {

struct Outcome {
    std::mutex mutex;
    std::optional<std::string> request;
};

Outcome& TheOutcome() {
    static Outcome outcome;
    return outcome;
}

Server::ConnectionGate& TheGate() {
    static Server::ConnectionGate gate(
        [](int socket, Server::ConnectionGate::Request request) {
            std::string bytes = ReadWhole(std::move(request));
            Outcome& outcome = TheOutcome();
            {
                const std::scoped_lock lock(outcome.mutex);
                outcome.request = std::move(bytes);
            }
            ::close(socket);
        },
        [](const Server::ConnectionGate::Head& head) {
            return Server::ConnectionGate::Verdict{.status = head.path == "/busy" ? 503 : 0,
                                                   .retryAfterSeconds = 1,
                                                   .largestBody = head.path == "/small" ? 16u : 4096u};
        },
        {.headSeconds = 2, .bodySeconds = 2});
    return gate;
}

/// The length that a sound head announces, if any; aborts on one that is not sound.
std::optional<size_t> CheckHead(std::string_view head) {
    if (!head.ends_with("\r\n\r\n")) std::abort();
    const std::vector<std::string_view> lines = Split(head.substr(0, head.size() - 4), '\n');
    if (Split(lines[0], ' ').size() != 3) std::abort();
    std::optional<size_t> length;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        if (!line.ends_with('\r') && index + 1 < lines.size()) std::abort();
        if (EqualsIgnoreCase(line.substr(0, 15), "Content-Length:")) length = ParseNumber<size_t>(line.substr(15));
    }
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Server::ConnectionGate& gate = TheGate();
    Outcome& outcome = TheOutcome();
    {
        const std::scoped_lock lock(outcome.mutex);
        outcome.request.reset();
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
    gate.Take(ends[1]);
    const size_t piece = 1 + data[0] % 32;
    const std::string_view request = AsText(ByteSpan(data + 1, size - 1));
    for (size_t at = 0; at < request.size(); at += piece) {
        const std::string_view part = request.substr(at, piece);
        if (::send(ends[0], part.data(), part.size(), MSG_NOSIGNAL) < 0) break;
    }
    ::shutdown(ends[0], SHUT_WR);

    // The gate ends the connection within a moment of the client's end: it has handed it on, answered, or closed.
    std::string answer;
    for (char bytes[4096];;) {
        pollfd polled{.fd = ends[0], .events = POLLIN, .revents = 0};
        if (::poll(&polled, 1, 5000) <= 0) std::abort();
        const ssize_t read = ::recv(ends[0], bytes, sizeof bytes, 0);
        if (read <= 0) break;
        answer.append(bytes, static_cast<size_t>(read));
    }
    ::close(ends[0]);

    std::unique_lock lock(outcome.mutex);
    if (outcome.request) {
        if (!answer.empty()) std::abort();
        const size_t end = outcome.request->find("\r\n\r\n");
        if (end == std::string::npos) std::abort();
        const std::optional<size_t> length = CheckHead(std::string_view(*outcome.request).substr(0, end + 4));
        const size_t body = outcome.request->size() - end - 4;
        if (length ? body != *length : body > 0 && !outcome.request->ends_with("\n")) std::abort();
    } else if (!answer.empty() && (!answer.starts_with("HTTP/1.1 ") || !answer.ends_with("\r\n\r\n"))) {
        std::abort();
    }
    return 0;
}
