#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/system/FileSystem.h"

namespace QFN::Server {

/// Holds each new connection on one thread of its own until its whole request has come in, head and body, and only
/// then hands it on, so that a client that sends slowly, or nothing at all, never holds a thread that answers.
///
/// A head must come whole within `headSeconds` of the connection and within `LongestHead` bytes (else 431); one that
/// is malformed is answered 400. The server's `Judge` then says whether its body may come: a refusal is answered at
/// once, and what the sender still sends of its body is read and dropped for a moment so that it hears why. A body
/// may take `bodySeconds`, and longer by a second for each `BytesASecond` that it has brought; it is kept in memory
/// up to `BodyInMemory` bytes, and in a file of `spoolFolder` past that.
///
/// When more than `mostWaiting` wait, the oldest whose head has not come is told to come back later (503 with the time
/// to try again); a body that is coming, or an answer that is going, is never dropped for room. Nor may more than
/// `mostFromOneAddress` wait from one address: the one past them is told to come back. Owned by the server's listener.
class ConnectionGate {
public:
    static constexpr double HeadSeconds = 10;
    static constexpr double BodySeconds = 30;
    static constexpr double BytesASecond = 128 << 10;
    static constexpr size_t LongestHead = 16 << 10;
    static constexpr size_t BodyInMemory = 64 << 10;
    static constexpr size_t MostWaiting = 1024;
    static constexpr size_t MostFromOneAddress = 64;
    /// How long a connection that was answered is still read from before it is closed.
    static constexpr double LingerSeconds = 2;
    static constexpr double AnswerSeconds = 30;

    struct Limits {
        double headSeconds = HeadSeconds;
        double bodySeconds = BodySeconds;
        size_t mostWaiting = MostWaiting;
        size_t mostFromOneAddress = MostFromOneAddress;
        /// Where a large body waits; without one, a body larger than `BodyInMemory` is refused.
        Path spoolFolder;
    };

    /// A request's head, as the client sent it.
    struct Head {
        std::string method;
        /// The target without its query.
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        /// Null for a chunked body.
        std::optional<size_t> contentLength;
        bool isChunked = false;

        /// The first header of that name, which is matched without regard to case.
        [[nodiscard]] const std::string* Find(std::string_view name) const;
    };

    /// What the server makes of a head before its body comes.
    struct Verdict {
        /// 0 lets the body come; any other status is answered at once.
        int status = 0;
        /// With a status of 503.
        int retryAfterSeconds = 0;
        /// The bytes that the body may hold.
        size_t largestBody = 0;
        /// Kept until the request has been answered, or refused: what the judge set aside for it.
        std::shared_ptr<void> hold;
    };
    using Judge = std::function<Verdict(const Head& head)>;

    /// A request that has come whole.
    struct Request {
        /// The head, and the body if it is small.
        std::string bytes;
        /// When not -1, a file, read from its start, that holds the rest of the body. Its owner closes it.
        int spool = -1;
        std::shared_ptr<void> hold;
    };
    using Admit = std::function<void(int socket, Request request)>;

    /// Without a judge, any request may bring a body of `BodyInMemory` bytes.
    explicit ConnectionGate(Admit admit, Judge judge = {});
    ConnectionGate(Admit admit, Judge judge, Limits limits);
    /// Closes every connection still waiting.
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// From any thread; the gate owns the socket from now on.
    void Take(int socket);
    /// From any thread, for a socket that was answered, with what of its answer the client has not taken yet, and what
    /// that holds: the gate sends it as the client reads, within `AnswerSeconds` and a second longer for each
    /// `BytesASecond` that it sends. The socket is then read from for a moment, so that nothing that the client still
    /// sends turns the close into a reset that drops the answer, and closed.
    void Close(int socket, std::string unsent = {}, std::shared_ptr<void> hold = {});

private:
    struct Waiting;
    struct Arrival {
        int socket;
        bool isAnswered;
        std::string unsent;
        std::shared_ptr<void> hold;
    };

    void Run();
    void Add(std::vector<Waiting>& waiting, Arrival arrival, std::string address);
    /// Reads what has come; true once the connection is handed on or closed.
    bool ReadFrom(Waiting& waiting);
    bool OnHead(Waiting& waiting);
    bool TakeBody(Waiting& waiting, const char* bytes, size_t size);
    bool HandOn(Waiting& waiting);
    /// Sends what the client can take of an answer; true once the connection is closed.
    bool SendTo(Waiting& waiting);
    /// Answers with the status, and reads what the client still sends, up to `dropping` bytes, for as long as it keeps
    /// sending, so that it hears the answer before the connection is closed.
    void Answer(Waiting& waiting, int status, int retryAfterSeconds = 0, size_t dropping = 64 << 10);
    /// For a body that cannot be kept: answered 503.
    bool CannotKeep(Waiting& waiting, std::string_view why);
    void MakeRoom(std::vector<Waiting>& waiting);
    void Wake();

    const Admit _admit;
    const Judge _judge;
    const Limits _limits;
    std::mutex _mutex;
    std::vector<Arrival> _arrived;
    bool _isStopping = false;
    int _wakeRead = -1, _wakeWrite = -1;
    std::thread _thread;
};

}  // namespace QFN::Server
