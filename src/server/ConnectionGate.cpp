/*
 * Reads HTTP requests from the sockets handed to it on a single thread of its own, and passes each
 * one on only when its head and body have come whole. Take and Close merely queue a socket under
 * the mutex and wake that thread through a pipe; the thread alone touches the waiting connections,
 * so these need no lock. A request goes from head to judge to body to the admit function, its body
 * moving to a file once it outgrows memory. Refused and answered connections linger a while,
 * dropping what still comes, before they are closed. Judge and admit run on the gate's thread, so
 * while either works every other connection stands still.
 */
#include "server/ConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <unordered_map>

#include "base/Log.h"
#include "base/Repeats.h"

namespace QFN::Server {
namespace {

using Clock = std::chrono::steady_clock;

/// Read at once from a body that is coming: so many, a few times a turn.
constexpr size_t ReadPiece = 256 << 10;
// Four pieces of 256 KiB let one connection take at most 1 MiB a turn, so that a fast sender
// cannot keep the gate's one thread from the others. What is left unread makes the next poll
// return at once.
constexpr int PiecesATurn = 4;
/// Of a chunked body, the longest line that frames its chunks.
constexpr size_t LongestChunkLine = 1024;
/// What an answered connection may still send, and a refused one at the least, before it is closed on.
constexpr size_t LingeringBytes = 64 << 10;

// The limits are fractions of a second in a double, which the clock's whole ticks cannot take
// without this cast.
Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The address without its port, so that all connections of one host count together. It is empty
// when the peer has already gone or the socket is of another family, and all such connections then
// share one count in Run.
std::string AddressOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

std::string_view ReasonOf(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Error";
    }
}

// An answer without a body: the zero length and the "close" tell the client that nothing more
// follows. A status of 503 with 1 second gives "HTTP/1.1 503 Service Unavailable", then
// "Retry-After: 1"; with 0 seconds that header is left out.
std::string AnswerOf(int status, int retryAfterSeconds) {
    return fmt::format("HTTP/1.1 {} {}\r\n{}Content-Length: 0\r\nConnection: close\r\n\r\n", status, ReasonOf(status),
                       retryAfterSeconds > 0 ? fmt::format("Retry-After: {}\r\n", retryAfterSeconds) : "");
}

/// Tells a connection that there is no room for it now, and when to try again, and closes it. What it has sent is read
/// first, since a socket closed on unread bytes is reset, and its answer lost with it.
void Refuse(int socket) {
    char drained[4096];
    while (::recv(socket, drained, sizeof drained, MSG_DONTWAIT) > 0) {
    }
    const std::string busy = AnswerOf(503, 1);
    // The send does not wait and its result is dropped: the gate's thread must not stall on a peer
    // that does not read, and the connection is closed either way.
    [[maybe_unused]] const ssize_t sent = ::send(socket, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

// The characters that HTTP allows in a method or a header's name. The cast matters, since isalnum
// is undefined for a negative char, as bytes from 0x80 up may be.
bool IsTokenCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsTokenCharacter); }

// A tab is let through, since HTTP allows one within a header's value.
bool HasControl(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

/// The path as the server routes it: its escapes undone, as the router undoes them, so that both see the same path.
std::string RoutedPath(std::string_view target) {
    // The query is cut off before the escapes are undone, so that an escaped question mark stays
    // part of the path: "/a%3Fb?x=1" becomes "/a?b".
    target = target.substr(0, target.find('?'));
    std::string path;
    for (size_t at = 0; at < target.size(); ++at) {
        const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        // An escape needs two hex digits after its sign; one that is cut short or malformed, as
        // "%4" at the end or "%zz", is kept as it stands. Each escape is undone once only, so
        // "%2541" gives "%41" and not "A".
        if (target[at] == '%' && at + 2 < target.size() && hex(target[at + 1]) && hex(target[at + 2])) {
            path.push_back(static_cast<char>(std::stoi(std::string(target.substr(at + 1, 2)), nullptr, 16)));
            at += 2;
        } else {
            path.push_back(target[at]);
        }
    }
    return path;
}

// What ParseHead makes of a head. When the status is not 0 the other fields may be filled only in
// part, so OnHead looks at the status first.
struct ParsedHead {
    ConnectionGate::Head head;
    // Copies, not views: OnHead writes them into the head that it rebuilds. The target is still
    // escaped and has its query, unlike the path in `head`.
    std::string target, version;
    /// 0 when sound; else the status to answer.
    int status = 0;
    bool expectsContinue = false;
};

/// The lines of a head, each without its line end, up to the empty line that ends it.
ParsedHead ParseHead(std::string_view text) {
    ParsedHead parsed;
    const auto fail = [&](int status) {
        parsed.status = status;
        return parsed;
    };
    if (text.find('\0') != std::string_view::npos) return fail(400);
    std::vector<std::string_view> lines;
    for (std::string_view line : Split(text, '\n')) {
        // A line may end in a bare line feed or in a carriage return and a line feed. A carriage
        // return anywhere else is refused, as another reader might take it for a line's end and
        // see other headers.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) return fail(400);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.empty()) return fail(400);

    const std::vector<std::string_view> words = Split(lines[0], ' ');
    if (words.size() != 3 || !IsToken(words[0]) || words[1].empty() || HasControl(words[1])) return fail(400);
    if (words[2] != "HTTP/1.1" && words[2] != "HTTP/1.0") return fail(400);
    ConnectionGate::Head& head = parsed.head;
    head.method = words[0];
    head.path = RoutedPath(words[1]);
    parsed.target = words[1];
    parsed.version = words[2];

    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        const size_t colon = line->find(':');
        // A line folded onto the one before, or one with no name, is refused, as the standard has it.
        if (colon == std::string_view::npos || !IsToken(line->substr(0, colon))) return fail(400);
        const std::string_view value = Trim(line->substr(colon + 1));
        if (HasControl(value)) return fail(400);
        head.headers.emplace_back(line->substr(0, colon), value);
    }
    for (const auto& [name, value] : head.headers) {
        if (EqualsIgnoreCase(name, "Content-Length")) {
            // Up to 18 digits stay below 10^18, which fits 64 bits, so stoull cannot throw for its
            // range. A sign, a space or a list such as "5, 5" is no run of digits and gets 400.
            const bool isDigits = !value.empty() && value.size() <= 18 &&
                                  std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
            if (!isDigits) return fail(400);
            const size_t length = std::stoull(value);
            // The same length given twice is accepted; two that differ would leave the body's end
            // in doubt.
            if (head.contentLength && *head.contentLength != length) return fail(400);
            head.contentLength = length;
        } else if (EqualsIgnoreCase(name, "Transfer-Encoding")) {
            // Only chunks on their own can be followed to the body's end, so "gzip, chunked" is
            // answered 501 too.
            if (!EqualsIgnoreCase(value, "chunked")) return fail(501);
            head.isChunked = true;
        } else if (EqualsIgnoreCase(name, "Expect")) {
            if (!EqualsIgnoreCase(value, "100-continue")) return fail(400);
            parsed.expectsContinue = true;
        }
    }
    // A length and chunks together could frame the body two ways.
    if (head.isChunked && head.contentLength) return fail(400);
    return parsed;
}

/// Follows the frames of a chunked body, to know where it ends.
class ChunkFrames {
public:
    // More asks for further bytes. After any of the other three the frames are not to be fed
    // again, as the request is then handed on or answered.
    enum class Step { More, Done, Malformed, TooLarge };

    /// Takes what came of the body; `used` tells how much of it the body held, once it is done.
    Step Take(std::string_view bytes, size_t largest, size_t& used) {
        for (size_t at = 0; at < bytes.size();) {
            if (_state == State::Data) {
                const size_t taken = std::min(_left, bytes.size() - at);
                at += taken;
                if ((_left -= taken) == 0) _state = State::DataEnd;
                continue;
            }
            const char c = bytes[at++];
            if (c != '\n') {
                if (_line.size() >= LongestChunkLine) return Step::Malformed;
                _line.push_back(c);
                continue;
            }
            if (_line.ends_with('\r')) _line.pop_back();
            switch (_state) {
                case State::Size: {
                    // What follows the size, such as the extension in "1a;name=x", is passed over;
                    // only "1a", which is 26, counts.
                    const std::string_view digits = std::string_view(_line).substr(0, _line.find_first_of("; \t"));
                    // Fifteen hex digits hold at most 60 bits, so stoull cannot overflow.
                    if (digits.empty() || digits.size() > 15 || !std::ranges::all_of(digits, [](char d) {
                            return std::isxdigit(static_cast<unsigned char>(d)) != 0;
                        }))
                        return Step::Malformed;
                    _left = std::stoull(std::string(digits), nullptr, 16);
                    // The sum counts the chunks' data without their frames, and is checked as soon
                    // as a size is announced, before any of that chunk's data is taken.
                    if ((_total += _left) > largest) return Step::TooLarge;
                    _state = _left == 0 ? State::Trailer : State::Data;
                    break;
                }
                case State::DataEnd:
                    if (!_line.empty()) return Step::Malformed;
                    _state = State::Size;
                    break;
                case State::Trailer:
                    if (_line.empty()) {
                        used = at;
                        return Step::Done;
                    }
                    // A trailer's header line is passed over; only an empty line ends the body.
                    break;
                case State::Data: break;
            }
            _line.clear();
        }
        return Step::More;
    }

private:
    // The order is Size, Data, DataEnd and back to Size, until a size of 0 leads to Trailer. Data
    // is counted in bytes, the others are read as lines.
    enum class State { Size, Data, DataEnd, Trailer };
    State _state = State::Size;
    std::string _line;
    size_t _left = 0, _total = 0;
};

/// A file that no folder lists, which goes when it is closed; -1 if none can be made.
int SpoolFile(const Path& folder) {
    // The error is not looked at: if the folder could not be made, opening a file in it fails too
    // and -1 comes back.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file >= 0) return file;
    // Not every file system knows O_TMPFILE. There a named file is made and its name removed at
    // once, so that it too vanishes when its descriptor is closed, even if the process dies.
    std::string name = (folder / "body-XXXXXX").string();
    const int made = ::mkostemp(name.data(), O_CLOEXEC);
    if (made >= 0) ::unlink(name.c_str());
    return made;
}

// Writes on after a short write or an interrupting signal. On false, part of the bytes may already
// be in the file.
bool WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// One record of failures for all gates of the process, made at the first use.
Log::Repeats& Failures() {
    static Log::Repeats failures;
    return failures;
}

}  // namespace

// The first header of that name, in any case of letters. The pointer leads into `headers`, so it
// holds only while the head lives and its headers are not changed; null if there is none.
const std::string* ConnectionGate::Head::Find(std::string_view name) const {
    for (const auto& [header, value] : headers)
        if (EqualsIgnoreCase(header, name)) return &value;
    return nullptr;
}

// A connection in the gate's care. It has no destructor that closes anything: dropping an entry
// from the list leaves its socket open, which HandOn relies on, so every other way out must call
// Close or Refuse first.
struct ConnectionGate::Waiting {
    // A new connection starts in Head and one with an answer still to be sent in Sending. Body is
    // entered only from Head, by a request that has a body. Lingering is the last phase, after
    // which the socket is closed.
    enum class Phase { Head, Body, Sending, Lingering };

    int socket;
    std::string address;
    Phase phase = Phase::Head;
    // `since` is when the present phase began, and the deadlines of Body and Sending are reckoned
    // from it anew with each piece, so that progress buys time and mere waiting does not.
    Clock::time_point since, deadline;
    /// The head, then what of the body is kept in memory; or what is still to be sent of an answer.
    std::string bytes;
    /// How far the search for the head's end has come.
    size_t searched = 0;
    ParsedHead parsed;
    /// Of a body, what has come; of an answer, what has gone.
    size_t headSize = 0, largestBody = 0, received = 0;
    /// The bytes of the body still to come, when it has a length.
    size_t left = 0;
    ChunkFrames chunks;
    // The file that holds the body, once it is past BodyInMemory; -1 while it is in memory. The
    // entry owns it until HandOn passes it on.
    int spool = -1;
    // Whatever the judge or the caller of Close wants kept for as long as the request or its
    // answer is under way; the gate never looks into it, only lets it go.
    std::shared_ptr<void> hold;
    /// What may still be read and dropped before the connection is closed.
    size_t dropping = 0;

    // Lets go of the file and the hold but keeps the socket, for a connection that lingers. It may
    // be called twice, as Close does after an Answer, since the descriptor is set to -1.
    void Release() {
        if (spool >= 0) ::close(spool);
        spool = -1;
        hold.reset();
    }
    void Close() {
        Release();
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
    }
};

ConnectionGate::ConnectionGate(Admit admit, Judge judge) : ConnectionGate(std::move(admit), std::move(judge), {}) {}

ConnectionGate::ConnectionGate(Admit admit, Judge judge, Limits limits)
    : _admit(std::move(admit)), _judge(std::move(judge)), _limits(std::move(limits)) {
    int ends[2];
    // Neither end blocks: Run can read the pipe until it is empty, and Wake never waits on a full
    // one.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("The server cannot make its wake-up pipe");
    _wakeRead = ends[0];
    _wakeWrite = ends[1];
    // The thread starts last, since Run uses the pipe and the limits from its first turn; if the
    // pipe cannot be made, no thread is left to join.
    _thread = std::thread([this] { Run(); });
}

ConnectionGate::~ConnectionGate() {
    {
        // The flag must be set before the wake-up, or the thread could look at it too early and go
        // back to sleep. Run closes the connections that it holds as it ends; those still queued
        // are closed here, after the join.
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
    }
    Wake();
    _thread.join();
    for (const Arrival& arrival : _arrived) {
        ::shutdown(arrival.socket, SHUT_RDWR);
        ::close(arrival.socket);
    }
    ::close(_wakeRead);
    ::close(_wakeWrite);
}

// Takes over the socket in every case: it is queued, or closed at once when the gate is stopping.
void ConnectionGate::Take(int socket) {
    {
        const std::scoped_lock lock(_mutex);
        if (!_isStopping) {
            _arrived.push_back({.socket = socket, .isAnswered = false});
            // Marks that the queue owns the socket now, so that the code after the lock does not
            // close it.
            socket = -1;
        }
    }
    if (socket >= 0) {
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return;
    }
    Wake();
}

void ConnectionGate::Close(int socket, std::string unsent, std::shared_ptr<void> hold) {
    // With nothing left to send, the peer is told at once that the answer is complete. With bytes
    // unsent the sending side must stay open, and SendTo shuts it after the last of them.
    if (unsent.empty()) ::shutdown(socket, SHUT_WR);
    {
        const std::scoped_lock lock(_mutex);
        if (!_isStopping) {
            _arrived.push_back(
                {.socket = socket, .isAnswered = true, .unsent = std::move(unsent), .hold = std::move(hold)});
            socket = -1;
        }
    }
    if (socket >= 0) {
        ::close(socket);
        return;
    }
    Wake();
}

void ConnectionGate::Wake() {
    const char byte = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(_wakeWrite, &byte, 1);
}

// Sets the first phase and its deadline. The hold moves into the entry only when an answer is
// still to be sent; otherwise it goes with the arrival when this returns.
void ConnectionGate::Add(std::vector<Waiting>& waiting, Arrival arrival, std::string address) {
    const auto now = Clock::now();
    Waiting& entry =
        waiting.emplace_back(Waiting{.socket = arrival.socket, .address = std::move(address), .since = now});
    if (!arrival.unsent.empty()) {
        entry.phase = Waiting::Phase::Sending;
        entry.bytes = std::move(arrival.unsent);
        entry.hold = std::move(arrival.hold);
        entry.deadline = now + Seconds(AnswerSeconds);
    } else if (arrival.isAnswered) {
        entry.phase = Waiting::Phase::Lingering;
        entry.dropping = LingeringBytes;
        entry.deadline = now + Seconds(LingerSeconds);
    } else {
        entry.deadline = now + Seconds(_limits.headSeconds);
    }
}

// Each turn takes in what arrived, makes room, closes what is overdue, sleeps until the nearest
// deadline or event, and then serves the connections that have one. New arrivals come before the
// deadlines, so that their own deadlines shorten the sleep.
void ConnectionGate::Run() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> polled;
    for (;;) {
        std::vector<Arrival> arrived;
        {
            const std::scoped_lock lock(_mutex);
            if (_isStopping) break;
            // Swapped out under the lock and worked on outside it, so that Take and Close are not
            // kept waiting by the sockets' work.
            arrived = std::exchange(_arrived, {});
        }
        if (!arrived.empty()) {
            std::unordered_map<std::string, size_t> fromAddress;
            // Counted anew for each batch of arrivals, so no tally has to be kept in step as
            // entries leave. With a limit of 8 and 8 waiting, the next one from that address
            // counts as 9 and is refused.
            for (const Waiting& entry : waiting) ++fromAddress[entry.address];
            for (Arrival& arrival : arrived) {
                std::string address = AddressOf(arrival.socket);
                // One that was answered has its place already.
                if (++fromAddress[address] > _limits.mostFromOneAddress && !arrival.isAnswered) {
                    Refuse(arrival.socket);
                    continue;
                }
                Add(waiting, std::move(arrival), std::move(address));
            }
        }
        if (waiting.size() > _limits.mostWaiting) MakeRoom(waiting);

        const auto now = Clock::now();
        std::erase_if(waiting, [&](Waiting& entry) {
            if (entry.deadline > now) return false;
            // One that sent nothing is let go without a word; one that has begun hears why it is closed.
            if (entry.phase == Waiting::Phase::Lingering || entry.phase == Waiting::Phase::Sending ||
                (entry.phase == Waiting::Phase::Head && entry.bytes.empty())) {
                entry.Close();
                return true;
            }
            const std::string answer = AnswerOf(408, 0);
            [[maybe_unused]] const ssize_t sent =
                ::send(entry.socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            entry.Close();
            return true;
        });
        // With no nearer deadline the thread still wakes once a minute.
        auto nearest = now + std::chrono::seconds(60);
        for (const Waiting& entry : waiting) nearest = std::min(nearest, entry.deadline);

        polled.assign(1, {.fd = _wakeRead, .events = POLLIN, .revents = 0});
        for (const Waiting& entry : waiting) {
            const short events = entry.phase == Waiting::Phase::Sending ? POLLOUT : POLLIN;
            polled.push_back({.fd = entry.socket, .events = events, .revents = 0});
        }
        // Rounded up, as a remainder of 0.4 ms cut to 0 would make poll return at once, over and
        // over, until the deadline had passed. A negative timeout would mean to wait for ever,
        // hence the floor of 0.
        const auto timeout = std::chrono::ceil<std::chrono::milliseconds>(nearest - now).count();
        if (::poll(polled.data(), polled.size(), static_cast<int>(std::max<int64_t>(timeout, 0))) < 0) {
            if (errno == EINTR) continue;
            Log::Error("[Server] The connection gate cannot wait: {}", std::strerror(errno));
            break;
        }
        if (polled[0].revents) {
            char drained[64];
            // Emptied before the next turn takes the queue. A socket queued after this writes a
            // new byte, so the next poll returns at once and no arrival is slept over.
            while (::read(_wakeRead, drained, sizeof drained) > 0) {
            }
        }
        // The entries after the first are in the order of `waiting`.
        size_t index = 1;
        std::erase_if(waiting, [&](Waiting& entry) {
            // The index must advance for every entry, also for one without events, or the results
            // would be matched to the wrong connections. SendTo and ReadFrom answer true when the
            // entry is to leave the list.
            return polled[index++].revents &&
                   (entry.phase == Waiting::Phase::Sending ? SendTo(entry) : ReadFrom(entry));
        });
    }
    for (Waiting& entry : waiting) entry.Close();
}

// Brings the list back towards its limit. Connections whose body is coming or whose answer is
// being sent keep their places. A socket of -1 marks an entry as gone until the last line removes
// it, so that the list is not shifted while it is walked.
void ConnectionGate::MakeRoom(std::vector<Waiting>& waiting) {
    size_t excess = waiting.size() - _limits.mostWaiting;
    // Those that were answered go first, then those whose head has not come, the oldest first; each of the latter is
    // handed on if its head has come meanwhile, else told to come back.
    for (auto it = waiting.begin(); excess > 0 && it != waiting.end(); ++it) {
        if (it->phase != Waiting::Phase::Lingering) continue;
        it->Close();
        it->socket = -1;
        --excess;
    }
    for (auto it = waiting.begin(); excess > 0 && it != waiting.end(); ++it) {
        if (it->socket < 0 || it->phase != Waiting::Phase::Head) continue;
        // Reads on while the head grows, since one call of ReadFrom takes only a few pieces.
        // SIZE_MAX, which no size equals, makes sure of the first round.
        for (size_t had = SIZE_MAX; it->socket >= 0 && it->phase == Waiting::Phase::Head && had != it->bytes.size();) {
            had = it->bytes.size();
            if (ReadFrom(*it)) it->socket = -1;
        }
        if (it->socket >= 0 && it->phase == Waiting::Phase::Head) {
            // Refuse is enough here, as an entry gets its file and its hold only after its head.
            Refuse(it->socket);
            it->socket = -1;
        }
        --excess;
    }
    std::erase_if(waiting, [](const Waiting& entry) { return entry.socket < 0; });
}

// Reads what has come, without waiting, and moves the connection through its phases. True means
// that the entry is finished, closed or handed on, and must leave the list; false keeps it, also
// after a refusal, which goes on as Lingering.
bool ConnectionGate::ReadFrom(Waiting& waiting) {
    static thread_local std::vector<char> buffer(ReadPiece);
    for (int piece = 0; piece < PiecesATurn; ++piece) {
        size_t room = buffer.size();
        // Never 0: a head that fills LongestHead without ending is answered 431 below, and a
        // lingering connection is closed when its count reaches 0. A recv with no room would
        // return 0 and look like a peer that has closed.
        if (waiting.phase == Waiting::Phase::Head) room = std::min(room, LongestHead - waiting.bytes.size());
        if (waiting.phase == Waiting::Phase::Lingering) room = std::min(room, waiting.dropping);
        const ssize_t read = ::recv(waiting.socket, buffer.data(), room, MSG_DONTWAIT);
        if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
        // The peer has closed its side or the connection has failed. A request that is not whole
        // by then is dropped unanswered.
        if (read <= 0) {
            waiting.Close();
            return true;
        }
        const auto size = static_cast<size_t>(read);
        switch (waiting.phase) {
            case Waiting::Phase::Sending: break;
            case Waiting::Phase::Lingering:
                if ((waiting.dropping -= size) == 0) {
                    waiting.Close();
                    return true;
                }
                // A sender that keeps on may take a second longer for each `BytesASecond` that it sends.
                waiting.deadline += Seconds(static_cast<double>(size) / BytesASecond);
                break;
            case Waiting::Phase::Head: {
                waiting.bytes.append(buffer.data(), size);
                // The empty lines that may come before a request are passed over.
                if (const size_t first = waiting.bytes.find_first_not_of("\r\n"); first != 0) {
                    // When only line ends have come, this clears them all, so the connection still
                    // counts as one that sent nothing and is closed without a word at its
                    // deadline.
                    waiting.bytes.erase(0, first);
                    if (waiting.bytes.empty()) break;
                }
                size_t end = std::string::npos;
                // Looks for a line feed followed by another, or by a carriage return and a line
                // feed, so heads with either kind of line end are found; `end` is just past the
                // empty line.
                for (size_t at = waiting.bytes.find('\n', waiting.searched); at != std::string::npos;
                     at = waiting.bytes.find('\n', at + 1)) {
                    const size_t next = at + 1;
                    if (next < waiting.bytes.size() && waiting.bytes[next] == '\n') {
                        end = next + 1;
                        break;
                    }
                    if (next + 1 < waiting.bytes.size() && waiting.bytes[next] == '\r' &&
                        waiting.bytes[next + 1] == '\n') {
                        end = next + 2;
                        break;
                    }
                }
                if (end == std::string::npos) {
                    // The mark of the end may be cut between two reads, so the search steps back 3
                    // bytes. If 100 bytes end in "\n\r", that line feed is at 98 and the next
                    // search starts at 97 and finds it.
                    waiting.searched = waiting.bytes.size() > 3 ? waiting.bytes.size() - 3 : 0;
                    if (waiting.bytes.size() < LongestHead) break;
                    Answer(waiting, 431);
                    return false;
                }
                // The first bytes of the body may have come with the head. They are set aside
                // before OnHead, which replaces `bytes` with the head that it rebuilds.
                std::string body = waiting.bytes.substr(end);
                waiting.bytes.resize(end);
                if (OnHead(waiting)) return true;
                if (waiting.phase == Waiting::Phase::Body && TakeBody(waiting, body.data(), body.size())) return true;
                break;
            }
            case Waiting::Phase::Body:
                if (TakeBody(waiting, buffer.data(), size)) return true;
                break;
        }
        // A piece that did not fill its room means that the socket is empty for now, which saves a
        // recv that would find nothing.
        if (size < room) return false;
    }
    return false;
}

bool ConnectionGate::OnHead(Waiting& waiting) {
    waiting.parsed = ParseHead(waiting.bytes);
    if (waiting.parsed.status != 0) {
        Answer(waiting, waiting.parsed.status);
        return false;
    }
    const Head& head = waiting.parsed.head;
    // Without a judge every request is let in, with a body no larger than is kept in memory.
    Verdict verdict = _judge ? _judge(head) : Verdict{.largestBody = BodyInMemory};
    // A declared length that is too large is refused before any of the body is awaited. A chunked
    // body declares none, so ChunkFrames watches its size as it comes.
    if (verdict.status == 0 && head.contentLength && *head.contentLength > verdict.largestBody) verdict.status = 413;
    if (verdict.status != 0) {
        // What a refused sender brings is dropped up to what its path might have held, so that it hears the answer.
        Answer(waiting, verdict.status, verdict.retryAfterSeconds,
               std::min(head.contentLength.value_or(SIZE_MAX), std::max(verdict.largestBody, LingeringBytes)));
        return false;
    }
    waiting.hold = std::move(verdict.hold);
    waiting.largestBody = verdict.largestBody;

    // The head goes on as it came, less a wish for an interim answer, which is given here.
    std::string rebuilt = fmt::format("{} {} {}\r\n", head.method, waiting.parsed.target, waiting.parsed.version);
    for (const auto& [name, value] : head.headers)
        if (!EqualsIgnoreCase(name, "Expect")) rebuilt += fmt::format("{}: {}\r\n", name, value);
    rebuilt += "\r\n";
    waiting.bytes = std::move(rebuilt);
    // Marks where the head ends in `bytes`, so that TakeBody can move the body to a file and leave
    // the head.
    waiting.headSize = waiting.bytes.size();

    // No body is to come, so the request is whole already; anything that followed the head is
    // dropped.
    if (!head.isChunked && head.contentLength.value_or(0) == 0) return HandOn(waiting);
    // Sent only now that the judge has let the request in: a client that asked first hears a
    // refusal without having sent its body.
    if (waiting.parsed.expectsContinue) {
        static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] const ssize_t sent =
            ::send(waiting.socket, Continue.data(), Continue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    waiting.phase = Waiting::Phase::Body;
    waiting.left = head.contentLength.value_or(0);
    waiting.since = Clock::now();
    waiting.deadline = waiting.since + Seconds(_limits.bodySeconds);
    return false;
}

// Adds a piece to the body and hands the request on when it is whole. A chunked body is kept with
// its frames, as the head passed on still says that it is chunked. True only when the request was
// handed on; after a refusal the entry lingers.
bool ConnectionGate::TakeBody(Waiting& waiting, const char* bytes, size_t size) {
    std::string_view piece(bytes, size);
    bool isWhole = false;
    if (waiting.parsed.head.isChunked) {
        size_t used = 0;
        switch (waiting.chunks.Take(piece, waiting.largestBody, used)) {
            case ChunkFrames::Step::More: break;
            case ChunkFrames::Step::Done:
                // Cuts off what came after the body's last chunk, as it is no part of this
                // request.
                piece = piece.substr(0, used);
                isWhole = true;
                break;
            case ChunkFrames::Step::Malformed: Answer(waiting, 400); return false;
            case ChunkFrames::Step::TooLarge:
                Answer(waiting, 413, 0, std::max(waiting.largestBody, LingeringBytes));
                return false;
        }
    } else {
        // What follows the body is no part of this request, and the connection serves no other.
        piece = piece.substr(0, std::min(piece.size(), waiting.left));
        isWhole = (waiting.left -= piece.size()) == 0;
    }

    waiting.received += piece.size();
    // The count includes this piece, but `bytes` does not yet. What came before goes to the file
    // first and the piece after it, which keeps the body in order; from then on `bytes` holds the
    // head alone.
    if (waiting.spool < 0 && waiting.received > BodyInMemory) {
        waiting.spool = _limits.spoolFolder.empty() ? -1 : SpoolFile(_limits.spoolFolder);
        if (waiting.spool < 0 || !WriteAll(waiting.spool, std::string_view(waiting.bytes).substr(waiting.headSize))) {
            return CannotKeep(waiting, std::strerror(errno));
        }
        waiting.bytes.resize(waiting.headSize);
    }
    // Either the file or `bytes` takes the piece. The comma makes the append count as false, that
    // is, as no failure.
    if (waiting.spool >= 0 ? !WriteAll(waiting.spool, piece) : (waiting.bytes.append(piece), false))
        return CannotKeep(waiting, std::strerror(errno));
    // Reckoned from the body's start, so a sender must keep up BytesASecond on average once
    // bodySeconds are used up. If these were 1000 and 10, then 5000 bytes would allow 15 seconds
    // in all.
    waiting.deadline =
        waiting.since + Seconds(_limits.bodySeconds + static_cast<double>(waiting.received) / BytesASecond);
    return isWhole && HandOn(waiting);
}

// Answers 503 with a retry after one second. It returns false, for TakeBody to pass on, since the
// entry stays in the list to linger.
bool ConnectionGate::CannotKeep(Waiting& waiting, std::string_view why) {
    if (const auto line = Failures().Filter("spool", fmt::format("[Server] A request's body cannot be kept: {}", why)))
        Log::Error("{}", *line);
    Answer(waiting, 503, 1, std::max(waiting.largestBody, LingeringBytes));
    return false;
}

bool ConnectionGate::HandOn(Waiting& waiting) {
    // The writes left the file's position at its end; the reader must start at the first byte of
    // the body.
    if (waiting.spool >= 0) ::lseek(waiting.spool, 0, SEEK_SET);
    _admit(waiting.socket,
           Request{.bytes = std::move(waiting.bytes), .spool = waiting.spool, .hold = std::move(waiting.hold)});
    // The file now belongs to the request. The entry leaves the list without Close, so the socket
    // stays open for the one that was handed it.
    waiting.spool = -1;
    return true;
}

// Sends as much as the socket takes, and on a full one waits for the next POLLOUT. `received`
// counts the bytes sent here, and each of them extends the deadline as in TakeBody.
bool ConnectionGate::SendTo(Waiting& waiting) {
    while (waiting.received < waiting.bytes.size()) {
        const ssize_t sent = ::send(waiting.socket, waiting.bytes.data() + waiting.received,
                                    waiting.bytes.size() - waiting.received, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
        if (sent <= 0) {
            waiting.Close();
            return true;
        }
        waiting.received += static_cast<size_t>(sent);
        waiting.deadline =
            waiting.since + Seconds(AnswerSeconds + static_cast<double>(waiting.received) / BytesASecond);
    }
    ::shutdown(waiting.socket, SHUT_WR);
    // The hold is kept until the last byte has been given to the socket, and let go before the
    // lingering, which needs nothing of the request.
    waiting.Release();
    waiting.bytes.clear();
    waiting.phase = Waiting::Phase::Lingering;
    waiting.dropping = LingeringBytes;
    waiting.since = Clock::now();
    waiting.deadline = waiting.since + Seconds(LingerSeconds);
    return false;
}

// Sends a short answer in one attempt and turns the connection to Lingering, without closing it:
// closing on unread bytes would reset it and could lose the answer. The caller must keep the entry
// in the list.
void ConnectionGate::Answer(Waiting& waiting, int status, int retryAfterSeconds, size_t dropping) {
    const std::string answer = AnswerOf(status, retryAfterSeconds);
    [[maybe_unused]] const ssize_t sent =
        ::send(waiting.socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(waiting.socket, SHUT_WR);
    waiting.Release();
    waiting.bytes.clear();
    waiting.phase = Waiting::Phase::Lingering;
    // At least 1, since a count of 0 would leave recv no room and its 0 would pass for the peer's
    // closing. A request refused with "Content-Length: 0" comes here with 0.
    waiting.dropping = std::max<size_t>(dropping, 1);
    waiting.since = Clock::now();
    waiting.deadline = waiting.since + Seconds(LingerSeconds);
}

}  // namespace QFN::Server
