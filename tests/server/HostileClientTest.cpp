#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <zlib.h>

#include "server/ConnectionGate.h"
#include "server/StandInServer.h"
#include "server/handlers/FaceService.h"
#include "server/handlers/Handlers.h"
#include "support/SpooledRequest.h"

namespace QFN {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A raw connection, for clients that no library would be, from 127.0.0.1 or another loopback address.
class Connection {
public:
    /// With a receive buffer of so many bytes, when not 0.
    explicit Connection(int port, const char* from = nullptr, int receiveBuffer = 0)
        : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) ::setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (from) {
            sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
            ::inet_pton(AF_INET, from, &source.sin_addr);
            if (::bind(_socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0)
                throw std::runtime_error("cannot bind");
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~Connection() { ::close(_socket); }
    Connection(const Connection&) = delete;

    /// False once the server has closed its end.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    /// What the server answers within the time, up to its close.
    std::string Answer(std::chrono::milliseconds within) {
        std::string answer;
        const auto deadline = Clock::now() + within;
        for (char bytes[4096];;) {
            pollfd polled{.fd = _socket, .events = POLLIN, .revents = 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || ::poll(&polled, 1, static_cast<int>(left)) <= 0) return answer;
            const ssize_t read = ::recv(_socket, bytes, sizeof bytes, 0);
            if (read <= 0) return answer;
            answer.append(bytes, static_cast<size_t>(read));
        }
    }

private:
    int _socket;
};

/// A PNG of so many black pixels a side, which takes a few hundred kilobytes however large it is: its rows are
/// compressed one at a time.
std::string LargePng(uint32_t side) {
    const auto bigEndian = [](std::string& to, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<char>(value >> shift & 0xff));
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    const auto chunk = [&](std::string_view type, std::string_view data) {
        bigEndian(png, static_cast<uint32_t>(data.size()));
        const std::string typed = std::string(type) + std::string(data);
        png += typed;
        bigEndian(png, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    };
    std::string header;
    bigEndian(header, side);
    bigEndian(header, side);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", header);

    std::string compressed;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string row(1 + size_t{side} * 4, '\0');
    char out[1 << 16];
    for (uint32_t y = 0; y <= side; ++y) {
        const bool isLast = y == side;
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = isLast ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, isLast ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    chunk("IDAT", compressed);
    chunk("IEND", "");
    return png;
}

class HostileClients : public testing::Test {
protected:
    /// How long an ordinary request takes to be answered.
    std::chrono::milliseconds TimeOfARequest() {
        const auto start = Clock::now();
        httplib::Client client("127.0.0.1", server->Port());
        const auto answer = client.Get("/nothing");
        EXPECT_TRUE(answer && answer->status == 404);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    static size_t StatusBytes(std::string_view field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field)) return std::stoul(line.substr(field.size())) << 10;
        }
        return 0;
    }
    static size_t ResidentBytes() { return StatusBytes("VmRSS:"); }
    /// The most that the process has held since `ForgetThePeak`.
    static size_t PeakBytes() { return StatusBytes("VmHWM:"); }
    static void ForgetThePeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

    /// Ann of the team owls, signed in to the chat.
    void SignAnnInToTheChat() {
        Server::Backend& backend = server->GetBackend();
        for (const char* uid : {"ann", "bob"}) {
            backend.Query("INSERT INTO players (uid, first_seen, profile) VALUES (?1, 0, '{}')", {uid});
            backend.Query("INSERT INTO chat_members VALUES ('owls', ?1, 0)", {uid});
            backend.Query("INSERT INTO chat_tokens VALUES (?1, ?2)", {uid, fmt::format("{}-token", uid)});
            // As the player's first login bound the phone's key.
            backend.Query("INSERT INTO player_keys VALUES (?1, ?2, 'phone', 0)",
                          {uid, Server::DigestOfKey(fmt::format("{:-<40}", uid))});
        }
        backend.Query("INSERT INTO chat_channels VALUES ('owls', 'team_chat', 0)");
    }

    /// Sends Ann's upload of a file of so many zeros, a piece at a time as a phone would, without its whole body in
    /// memory at once; after `head`, which takes the request's head, only if it answers true.
    static bool SendUpload(Connection& connection, size_t fileBytes,
                           const std::function<bool(const std::string& head)>& head = {}) {
        const std::string before =
            R"({"api_key":"tsp7q2mk4x9r","user_id":"ann","token":"ann-token","type":"team_chat","id":"owls",)"
            R"("name":"clip.gif","data":")";
        const std::string after = R"("})";
        const size_t whole = fileBytes / 3 * 4;
        const std::string_view tail = std::array<std::string_view, 3>{"", "AA==", "AAA="}[fileBytes % 3];
        const size_t coded = whole + tail.size();
        const std::string request = fmt::format(
            "POST /chat/files/upload HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
            "Chat-Api-Key: tsp7q2mk4x9r\r\nChat-User-Id: ann\r\nChat-Token: ann-token\r\nDevice-Key: {}\r\n"
            "Content-Length: {}\r\n\r\n",
            fmt::format("{:-<40}", "ann"), before.size() + coded + after.size());
        if (!connection.Send(request)) return false;
        if (head && !head(request)) return true;
        if (!connection.Send(before)) return false;
        const std::string piece(1 << 20, 'A');
        for (size_t sent = 0; sent < whole; sent += piece.size()) {
            if (!connection.Send(std::string_view(piece).substr(0, std::min(piece.size(), whole - sent)))) return false;
        }
        return connection.Send(tail) && connection.Send(after);
    }

    TemporaryFolder data, content;
    std::optional<StandInServer> server{StandInServer::Options{data.path, content.path}};
};

/// Clients that each hold a connection to a route: some send their head slowly, some their body, some nothing at
/// all. Each comes from an address of its own among a few dozen, as the players of a server do.
class SlowClients {
public:
    SlowClients(int port, size_t onEachRoute) {
        size_t index = 0;
        const auto next = [&] {
            const std::string from = fmt::format("127.0.{}.{}", 1 + index / 200, 1 + index % 200);
            ++index;
            return std::make_unique<Connection>(port, from.c_str());
        };
        for (const std::string_view route : {"/rpc", "/rpc/v2", "/chat/connect"}) {
            const std::string_view method = route == "/rpc/v2" ? "PUT" : "POST";
            for (size_t client = 0; client < onEachRoute; ++client) {
                _bodies.push_back(next());
                _bodies.back()->Send(
                    fmt::format("{} {} HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n", method, route));
                _heads.push_back(next());
                _heads.back()->Send(fmt::format("{} {} HTTP/1.1\r\n", method, route));
                _silent.push_back(next());
            }
        }
    }

    /// A byte of each body, and a line of each head.
    void Trickle() {
        for (const auto& client : _bodies) client->Send("{");
        for (const auto& client : _heads) client->Send("X-Slow: yes\r\n");
    }

private:
    std::vector<std::unique_ptr<Connection>> _bodies, _heads, _silent;
};

TEST_F(HostileClients, AnswerOthersAtOnceWhileManyHangOnSlowOrSilent) {
    SlowClients slow(server->Port(), 30);
    for (int round = 0; round < 4; ++round) {
        slow.Trickle();
        EXPECT_LT(TimeOfARequest(), 1000ms) << "round " << round;
        std::this_thread::sleep_for(300ms);
    }
}

// Clients that ask for a download and take nothing of it hold no thread that answers: what they do not take waits
// for them apart, and is theirs when they come for it.
TEST_F(HostileClients, AnswerOthersAtOnceWhileManyTakeNothingOfTheirAnswers) {
    const std::string picture(3 << 20, 'p');
    FileSystem{{}, {}}.Write(content.path / "Served/images/large.png", AsBytes(picture));
    std::vector<std::unique_ptr<Connection>> takers;
    for (int index = 0; index < 16; ++index) {
        takers.push_back(
            std::make_unique<Connection>(server->Port(), fmt::format("127.0.5.{}", index + 1).c_str(), 4096));
        takers.back()->Send("GET /images/large.png HTTP/1.1\r\nHost: x\r\n\r\n");
    }
    std::this_thread::sleep_for(300ms);
    for (int round = 0; round < 3; ++round) EXPECT_LT(TimeOfARequest(), 1000ms) << "round " << round;
    const std::string answer = takers.front()->Answer(5s);
    EXPECT_THAT(answer.substr(0, 12), testing::Eq("HTTP/1.1 200"));
    EXPECT_TRUE(answer.ends_with(picture)) << "the whole picture, of " << answer.size() << " bytes with the head";
}

/// Opens so many connections from another process, each from one of many loopback addresses, and holds them without a
/// word until `Release`. The machine lets a process open only so many files.
class IdleCrowd {
public:
    IdleCrowd(int port, int connections, int crowd) {
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
        _pid = ::fork();
        if (_pid < 0) throw std::runtime_error("no fork");
        if (_pid > 0) {
            ::close(ends[0]);
            _release = ends[1];
            return;
        }
        // The child makes only calls that take no lock that another thread of its parent might hold, and keeps none of
        // its parent's files, of which another crowd's pipe would keep it waiting.
        ::dup2(ends[0], 3);
        ::close_range(4, ~0U, 0);
        for (int index = 0; index < connections; ++index) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (socket < 0) break;
            const int address = index / 40;
            sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
            source.sin_addr.s_addr =
                htonl(0x7f000000u | static_cast<uint32_t>(crowd + 10) << 16 |
                      static_cast<uint32_t>(address / 250) << 8 | static_cast<uint32_t>(address % 250 + 1));
            sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
            target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) ::_exit(2);
            ::connect(socket, reinterpret_cast<sockaddr*>(&target), sizeof target);
        }
        char byte;
        while (::read(3, &byte, 1) != 0) {
        }
        ::_exit(0);
    }
    ~IdleCrowd() { Release(); }

    void Release() {
        if (_release < 0) return;
        ::close(std::exchange(_release, -1));
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }

private:
    pid_t _pid = -1;
    int _release = -1;
};

// Two processes of ten thousand connections each, as the machine's limit of open files allows a process.
TEST_F(HostileClients, AnswerWithinASecondUnderSlowClientsOnEveryRouteAndTwentyThousandIdle) {
    SlowClients slow(server->Port(), 100);
    std::vector<std::unique_ptr<IdleCrowd>> crowds;
    for (int crowd = 0; crowd < 2; ++crowd)
        crowds.push_back(std::make_unique<IdleCrowd>(server->Port(), 10'000, crowd));
    std::chrono::milliseconds slowest{};
    for (int round = 0; round < 12; ++round) {
        slow.Trickle();
        slowest = std::max(slowest, TimeOfARequest());
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_LT(slowest, 1000ms);
    std::cout << "The slowest of the plain requests took " << slowest.count() << " ms\n";
}

TEST_F(HostileClients, TellAnAddressThatHoldsTooManyConnectionsToComeBack) {
    std::vector<std::unique_ptr<Connection>> held;
    for (size_t index = 0; index < Server::ConnectionGate::MostFromOneAddress; ++index)
        held.push_back(std::make_unique<Connection>(server->Port(), "127.0.9.1"));
    Connection oneTooMany(server->Port(), "127.0.9.1"), another(server->Port(), "127.0.9.2");
    const std::string answer = oneTooMany.Answer(1s);
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(answer, testing::HasSubstr("Retry-After: "));
    EXPECT_EQ(another.Answer(200ms), "") << "another address still waits for its request";
    EXPECT_LT(TimeOfARequest(), 1000ms);
}

TEST_F(HostileClients, AnswerAMalformedOrOverlongHeadRatherThanCloseOnIt) {
    for (const auto& [request, status] : std::vector<std::pair<std::string, std::string_view>>{
             {"GET / HTTP/1.1\r\nX-Long: " + std::string(20 << 10, 'a') + "\r\n\r\n", "431"},
             {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", "400"},
             {"GARBAGE\r\n\r\n", "400"},
             {"PUT /rpc/v2 HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello", "400"},
         }) {
        Connection connection(server->Port());
        connection.Send(request);
        EXPECT_THAT(connection.Answer(2s), testing::StartsWith(fmt::format("HTTP/1.1 {}", status)))
            << request.substr(0, 40);
    }
    // A chunked body still comes through whole.
    Connection chunked(server->Port());
    chunked.Send("POST /links HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"lin\r\n");
    chunked.Send("1c\r\nk\": \"https://example.org/a\"}\r\n0\r\n\r\n");
    EXPECT_THAT(chunked.Answer(2s), testing::StartsWith("HTTP/1.1 200"));
}

// The largest file that a player may pick, three at once: one is taken, a piece at a time, and kept on disk; the
// others hear that the server is busy, and when to come back.
TEST_F(HostileClients, TakeTheLargestUploadInBoundedMemoryAndAnswerThoseThatItRefuses) {
    SignAnnInToTheChat();
    constexpr size_t Largest = 104'857'600;
    ForgetThePeak();
    const size_t before = ResidentBytes();
    std::vector<std::unique_ptr<Connection>> senders;
    std::vector<std::thread> threads;
    std::vector<std::string> answers(3);
    std::atomic<int> headsSent = 0;
    for (size_t index = 0; index < answers.size(); ++index)
        senders.push_back(std::make_unique<Connection>(server->Port()));
    for (size_t index = 0; index < answers.size(); ++index) {
        threads.emplace_back([&, index] {
            // Every head is in before any body.
            SendUpload(*senders[index], Largest, [&](const std::string&) {
                ++headsSent;
                while (headsSent < 3) std::this_thread::yield();
                std::this_thread::sleep_for(100ms);
                return true;
            });
            answers[index] = senders[index]->Answer(60s);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_LT(PeakBytes(), before + (64 << 20));

    std::vector<std::string> statuses;
    for (const std::string& answer : answers) statuses.push_back(answer.substr(0, 12));
    EXPECT_THAT(statuses, testing::UnorderedElementsAre("HTTP/1.1 200", "HTTP/1.1 503", "HTTP/1.1 503"));
    for (const std::string& answer : answers)
        if (answer.starts_with("HTTP/1.1 503")) EXPECT_THAT(answer, testing::HasSubstr("Retry-After: "));

    const auto taken =
        std::ranges::find_if(answers, [](const auto& answer) { return answer.starts_with("HTTP/1.1 200"); });
    ASSERT_NE(taken, answers.end());
    const std::string address =
        Data::FromJson(taken->substr(taken->find("\r\n\r\n") + 4)).value_or(Data())["file"].AsString();
    ASSERT_FALSE(address.empty()) << *taken;
    httplib::Client client("127.0.0.1", server->Port());
    client.set_read_timeout(60);
    size_t received = 0;
    bool isAllZero = true;
    ForgetThePeak();
    const auto download = client.Get(fmt::format("/chat/{}", address), [&](const char* bytes, size_t size) {
        received += size;
        isAllZero = isAllZero && std::all_of(bytes, bytes + size, [](char byte) { return byte == 0; });
        return true;
    });
    ASSERT_TRUE(download);
    EXPECT_EQ(download->status, 200);
    EXPECT_EQ(received, Largest);
    EXPECT_TRUE(isAllZero);
    EXPECT_LT(PeakBytes(), before + (64 << 20)) << "the file is sent as it is read";
}

TEST_F(HostileClients, RefuseAnUploadPastWhatADayAllowsThePlayerOrTheTeam) {
    SignAnnInToTheChat();
    // What a run that ended during an upload left.
    const Path left = data.path / "chat-files" / ".incoming-AbCdEf";
    FileSystem{{}, {}}.Write(left, AsBytes("part of a file"));
    Server::Backend& backend = server->GetBackend();
    const int64_t today = static_cast<int64_t>(backend.Clock().Now());
    struct Case {
        const char* uid;
        int64_t bytes, time;
        std::string_view expected;
    };
    for (const Case& test : {Case{"ann", Server::TeamChat::PlayerBytesADay - 1000, today, "413"},
                             Case{"ann", Server::TeamChat::PlayerBytesADay - 1000, today - 2 * 86400, "200"},
                             Case{"bob", Server::TeamChat::TeamBytesADay - 1000, today, "413"},
                             Case{"bob", Server::TeamChat::PlayerBytesADay, today, "200"}}) {
        backend.Query("DELETE FROM chat_file_uploads");
        backend.Query("INSERT INTO chat_file_uploads VALUES (0, 'owls', ?1, ?2, ?3)",
                      {test.uid, test.bytes, test.time});
        Connection connection(server->Port());
        SendUpload(connection, 3000);
        EXPECT_THAT(connection.Answer(5s), testing::StartsWith(fmt::format("HTTP/1.1 {}", test.expected)))
            << test.uid << " " << test.bytes;
    }

    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(data.path / "chat-files")), 2)
        << "the two files taken, and nothing of those refused";

    // A player who has sent all that a day allows is turned away before the body comes.
    backend.Query("INSERT INTO chat_file_uploads VALUES (1, 'owls', 'ann', ?1, ?2)",
                  {Server::TeamChat::PlayerBytesADay, today});
    Connection full(server->Port());
    SendUpload(full, 3000, [](const std::string&) { return false; });
    EXPECT_THAT(full.Answer(2s), testing::StartsWith("HTTP/1.1 413"));

    // A file that an older server kept in its database is still served.
    backend.Query("INSERT INTO chat_files (id, channel, name, key, data) VALUES (99, 'owls', 'a.gif', 'k', X'616263')");
    EXPECT_EQ(httplib::Client("127.0.0.1", server->Port()).Get("/chat/files/99/k/a.gif")->body, "abc");
}

TEST_F(HostileClients, TurnAwayABodyBeforeReadingPastTheLimitOfItsPath) {
    struct Case {
        std::string_view path;
        size_t announced;
        std::string_view expected;
    };
    const size_t before = ResidentBytes();
    for (const Case& test : {Case{"/chat/files/upload", 130 << 20, "401"}, Case{"/rpc/v2", 5 << 20, "413"},
                             Case{"/chat/messages/send", 130 << 20, "413"}}) {
        // Six at once, each of which sends only a little of what it announced.
        std::vector<std::unique_ptr<Connection>> senders;
        for (int index = 0; index < 6; ++index) {
            auto& sender = senders.emplace_back(std::make_unique<Connection>(server->Port()));
            sender->Send(
                fmt::format("POST {} HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                            "Content-Length: {}\r\n\r\n",
                            test.path, test.announced));
            sender->Send(std::string(256 << 10, 'A'));
        }
        for (const auto& sender : senders) {
            EXPECT_THAT(sender->Answer(3s), testing::StartsWith(fmt::format("HTTP/1.1 {}", test.expected)))
                << test.path;
        }
    }
    EXPECT_LT(ResidentBytes(), before + (64 << 20));
}

TEST_F(HostileClients, SetADamagedDatabaseAsideAndStartAnew) {
    server.reset();
    FileSystem files{{}, {}};
    files.Write(data.path / "server.db", ToBytes(std::string(8192, 'x')));
    server.emplace(StandInServer::Options{data.path, content.path});

    EXPECT_THAT(server->GetBackend().Query("SELECT * FROM players"), testing::IsEmpty());
    const auto kept = std::ranges::count_if(std::filesystem::directory_iterator(data.path), [](const auto& entry) {
        return entry.path().filename().string().starts_with("server.db.damaged-");
    });
    EXPECT_EQ(kept, 1) << "the damaged file is kept for its operator";
}

TEST_F(HostileClients, DecodesNoPhotoLargerThanItsBoundAndSoManyAtOnce) {
    const std::string png = LargePng(8192);
    ASSERT_LT(png.size(), 512u << 10);
    const size_t before = ResidentBytes();
    httplib::Client client("127.0.0.1", server->Port());
    client.set_read_timeout(60);
    const std::string key = fmt::format("{:-<40}", "ann");
    server->GetBackend().Query("INSERT INTO player_keys VALUES ('ann', ?1, 'phone', 0)", {Server::DigestOfKey(key)});
    const httplib::Headers keys{
        {"app_id", "tamsprig"}, {"app_key", "tamsprig-local-faces"}, {"User-Id", "ann"}, {"Device-Key", key}};
    const std::string request = Data(Data::Map{{"image", ToBase64(AsBytes(png))}}).ToJson();
    const auto answer = client.Post("/faces/recognize", keys, request, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413) << answer->body;
    EXPECT_LT(ResidentBytes(), before + (64 << 20));

    Server::Faces::Decoding decoding(100ms);
    std::vector<std::unique_ptr<Server::Faces::Decoding::Room>> rooms;
    for (int photo = 0; photo < Server::Faces::Decoding::AtOnce + 1; ++photo)
        rooms.push_back(std::make_unique<Server::Faces::Decoding::Room>(decoding, 1 << 20));
    EXPECT_TRUE(rooms[0]->IsTaken() && rooms[1]->IsTaken());
    EXPECT_FALSE(rooms[2]->IsTaken()) << "a third waits, and is turned away after a while";
    rooms.erase(rooms.begin());
    EXPECT_TRUE(Server::Faces::Decoding::Room(decoding, 1 << 20).IsTaken()) << "until one is done";
    EXPECT_FALSE(Server::Faces::Decoding::Room(decoding, Server::Faces::Decoding::MostBytes).IsTaken())
        << "nor may the bytes of those at once exceed the bound";
}

/// A pair of connected sockets, the client's end first.
std::pair<int, int> SocketPair() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("no socket pair");
    return {ends[0], ends[1]};
}

std::string ReadAll(int socket) {
    std::string read;
    char bytes[4096];
    for (ssize_t got; (got = ::recv(socket, bytes, sizeof bytes, MSG_DONTWAIT)) > 0;)
        read.append(bytes, static_cast<size_t>(got));
    return read;
}

/// What the gate handed on: each request's bytes, the body's file read whole.
struct Admitted {
    std::mutex mutex;
    std::map<int, std::string> requests;

    Server::ConnectionGate::Admit Admit() {
        return [this](int socket, Server::ConnectionGate::Request request) {
            std::string bytes = ReadWhole(std::move(request));
            const std::scoped_lock lock(mutex);
            requests[socket] = std::move(bytes);
        };
    }
    ~Admitted() {
        for (const auto& [socket, request] : requests) ::close(socket);
    }
};

TEST(ConnectionGate, HandsOnAWholeRequestAndAnswersOneThatTakesTooLong) {
    Admitted admitted;
    TemporaryFolder spool;
    Server::ConnectionGate gate(admitted.Admit(),
                                [](const auto&) { return Server::ConnectionGate::Verdict{.largestBody = 1 << 20}; },
                                {.headSeconds = 0.3, .bodySeconds = 0.3, .spoolFolder = spool.path});
    const std::string large(Server::ConnectionGate::BodyInMemory * 3, 'b');
    struct Case {
        std::vector<std::string> pieces;
        /// Empty for one that must not be handed on.
        std::string expected, answer;
    };
    const std::vector<Case> cases{
        {{"GET / HTTP/1.1\r\n", "Host: x\r\n\r\nafter"}, "GET / HTTP/1.1\r\nHost: x\r\n\r\n", ""},
        {{"\r\nPOST /a HTTP/1.1\nContent-Length: 4\n\nbo", "dy"},
         "POST /a HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody",
         ""},
        {{"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", "0\r\n\r\nafter"},
         "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         ""},
        {{fmt::format("PUT /a HTTP/1.1\r\nContent-Length: {}\r\n\r\n", large.size()), large},
         fmt::format("PUT /a HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}", large.size(), large),
         ""},
        {{"GET / HTTP/1.1\r\n"}, "", "HTTP/1.1 408"},
        {{"POST / HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc"}, "", "HTTP/1.1 408"},
        {{}, "", ""},
    };
    std::vector<std::pair<int, int>> sockets;
    for (const Case& test : cases) {
        sockets.push_back(SocketPair());
        gate.Take(sockets.back().second);
        for (const std::string& piece : test.pieces) {
            ASSERT_GT(::send(sockets.back().first, piece.data(), piece.size(), 0), 0);
            std::this_thread::sleep_for(30ms);
        }
    }
    std::this_thread::sleep_for(700ms);
    const std::scoped_lock lock(admitted.mutex);
    for (size_t index = 0; index < cases.size(); ++index) {
        const auto& [ours, theirs] = sockets[index];
        const auto found = admitted.requests.find(theirs);
        if (cases[index].expected.empty()) {
            EXPECT_EQ(found, admitted.requests.end()) << index;
            EXPECT_THAT(ReadAll(ours), testing::StartsWith(cases[index].answer)) << index;
            char byte;
            EXPECT_EQ(::recv(ours, &byte, 1, MSG_DONTWAIT), 0) << index << " is closed";
        } else {
            ASSERT_NE(found, admitted.requests.end()) << index;
            EXPECT_EQ(found->second, cases[index].expected) << index;
        }
        ::close(ours);
    }
}

TEST(ConnectionGate, AnswersAMalformedOrOverlongHeadAndABodyThatItMayNotTake) {
    Admitted admitted;
    Server::ConnectionGate gate(admitted.Admit(), [](const Server::ConnectionGate::Head& head) {
        return Server::ConnectionGate::Verdict{
            .status = head.path == "/busy" ? 503 : 0, .retryAfterSeconds = 3, .largestBody = 8};
    });
    const std::vector<std::pair<std::string, std::string_view>> cases{
        {"GET / HTTP/1.1\r\nX-Long: " + std::string(Server::ConnectionGate::LongestHead, 'a'), "431"},
        {"GET\r\n\r\n", "400"},
        {"GET / HTTP/9.9\r\n\r\n", "400"},
        {"GET /a b HTTP/1.1\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nNo colon\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nX: a\r\n folded\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nX: a\rb\r\n\r\n", "400"},
        {std::string("GET / HTTP/1.1\r\nX: a\0b\r\n\r\n", 27), "400"},
        {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", "501"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "400"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n", "413"},
        {"POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n", "413"},
        {"POST /busy HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", "503 Service Unavailable\r\nRetry-After: 3"},
    };
    std::vector<int> ours;
    for (const auto& [request, status] : cases) {
        const auto [client, server] = SocketPair();
        ours.push_back(client);
        gate.Take(server);
        ASSERT_GT(::send(client, request.data(), request.size(), 0), 0);
    }
    std::this_thread::sleep_for(300ms);
    for (size_t index = 0; index < cases.size(); ++index) {
        EXPECT_THAT(ReadAll(ours[index]), testing::StartsWith(fmt::format("HTTP/1.1 {}", cases[index].second)))
            << cases[index].first.substr(0, 60);
        ::close(ours[index]);
    }
    const std::scoped_lock lock(admitted.mutex);
    EXPECT_THAT(admitted.requests, testing::IsEmpty());
}

// When too many wait, none is let go unanswered: a connection whose request has come is served, one still waiting for
// its own is told to come back.
TEST(ConnectionGate, AnswersEveryConnectionThatItMakesRoomFor) {
    constexpr size_t Room = 4;
    Admitted admitted;
    Server::ConnectionGate gate(admitted.Admit(), {}, {.headSeconds = 5, .mostWaiting = Room});
    struct Client {
        int ours, theirs;
        bool hasSent;
    };
    std::vector<Client> clients;
    for (int index = 0; index < 12; ++index) {
        const auto [ours, theirs] = SocketPair();
        // Every third has sent its whole request by the time that it is taken; the others send nothing.
        const bool hasSent = index % 3 == 0;
        constexpr std::string_view Request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
        if (hasSent) ASSERT_GT(::send(ours, Request.data(), Request.size(), 0), 0);
        clients.push_back({ours, theirs, hasSent});
        gate.Take(theirs);
    }
    std::this_thread::sleep_for(300ms);
    const std::scoped_lock lock(admitted.mutex);
    size_t refused = 0, waiting = 0;
    for (const Client& client : clients) {
        const bool isAdmitted = admitted.requests.contains(client.theirs);
        char answer[256] = {};
        const ssize_t read = ::recv(client.ours, answer, sizeof answer - 1, MSG_DONTWAIT);
        if (client.hasSent) EXPECT_TRUE(isAdmitted) << "a whole request is served";
        if (isAdmitted) continue;
        if (read == -1 && errno == EAGAIN) {
            ++waiting;
            continue;
        }
        EXPECT_THAT(std::string(answer), testing::StartsWith("HTTP/1.1 503")) << "none is closed unanswered";
        EXPECT_THAT(std::string(answer), testing::HasSubstr("Retry-After: "));
        ++refused;
    }
    EXPECT_LE(waiting, Room);
    EXPECT_GT(refused, 0u);
    for (const Client& client : clients) ::close(client.ours);
}

}  // namespace
}  // namespace QFN
