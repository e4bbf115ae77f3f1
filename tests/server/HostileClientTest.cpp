#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <zlib.h>

#include "server/ConnectionGate.h"
#include "server/StandInServer.h"
#include "server/handlers/FaceService.h"

namespace QFN {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A raw connection, for clients that no library would be.
class Connection {
public:
    explicit Connection(int port) : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~Connection() { ::close(_socket); }
    Connection(const Connection&) = delete;

    /// False once the server has closed its end.
    bool Send(std::string_view bytes) { return ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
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

    static size_t ResidentBytes() {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6)) << 10;
        }
        return 0;
    }

    TemporaryFolder data, content;
    std::optional<StandInServer> server{StandInServer::Options{data.path, content.path}};
};

TEST_F(HostileClients, AnswerOthersAtOnceWhileManyHangOnSlowOrSilent) {
    std::vector<std::unique_ptr<Connection>> slow, silent;
    for (int index = 0; index < 50; ++index) {
        slow.push_back(std::make_unique<Connection>(server->Port()));
        slow.back()->Send("PUT /rpc/v2 HTTP/1.1\r\n");
        silent.push_back(std::make_unique<Connection>(server->Port()));
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto& client : slow) client->Send("X-Slow: yes\r\n");
        EXPECT_LT(TimeOfARequest(), 1000ms) << "round " << round;
        std::this_thread::sleep_for(300ms);
    }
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
    const httplib::Headers keys{{"app_id", "tamsprig"}, {"app_key", "tamsprig-local-faces"}};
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

TEST(ConnectionGate, HandsOnAWholeHeadAndClosesOneThatTakesTooLong) {
    std::mutex mutex;
    std::vector<std::string> admitted;
    std::vector<int> sockets;
    Server::ConnectionGate gate(
        [&](int socket, std::string head) {
            const std::scoped_lock lock(mutex);
            admitted.push_back(std::move(head));
            sockets.push_back(socket);
        },
        0.3);
    int whole[2], slow[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, whole), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, slow), 0);
    gate.Take(whole[1]);
    gate.Take(slow[1]);
    ASSERT_GT(::send(whole[0], "GET / HTTP/1.1\r\n", 16, 0), 0);
    ASSERT_GT(::send(slow[0], "GET / HTTP/1.1\r\n", 16, 0), 0);
    std::this_thread::sleep_for(50ms);
    ASSERT_GT(::send(whole[0], "Host: x\r\n\r\nbody", 15, 0), 0);

    std::this_thread::sleep_for(600ms);
    char byte;
    EXPECT_EQ(::recv(slow[0], &byte, 1, MSG_DONTWAIT), 0) << "the slow one is closed";
    const std::scoped_lock lock(mutex);
    ASSERT_EQ(admitted.size(), 1u);
    EXPECT_EQ(admitted[0], "GET / HTTP/1.1\r\nHost: x\r\n\r\nbody");
    for (const int socket : sockets) ::close(socket);
    ::close(whole[0]);
    ::close(slow[0]);
}

// When too many wait, none is let go unanswered: a connection whose request has come is served, one still waiting for
// its own is told to come back.
TEST(ConnectionGate, AnswersEveryConnectionThatItMakesRoomFor) {
    constexpr size_t Room = 4;
    std::mutex mutex;
    std::vector<int> admitted;
    Server::ConnectionGate gate(
        [&](int socket, std::string) {
            const std::scoped_lock lock(mutex);
            admitted.push_back(socket);
        },
        5, Room);
    struct Client {
        int ours, theirs;
        bool hasSent;
    };
    std::vector<Client> clients;
    for (int index = 0; index < 12; ++index) {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        // Every third has sent its whole request by the time that it is taken; the others send nothing.
        const bool hasSent = index % 3 == 0;
        constexpr std::string_view Request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
        if (hasSent) ASSERT_GT(::send(ends[0], Request.data(), Request.size(), 0), 0);
        clients.push_back({ends[0], ends[1], hasSent});
        gate.Take(ends[1]);
    }
    std::this_thread::sleep_for(300ms);
    const std::scoped_lock lock(mutex);
    size_t refused = 0, waiting = 0;
    for (const Client& client : clients) {
        const bool isAdmitted = std::ranges::count(admitted, client.theirs) > 0;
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
    for (const int socket : admitted) ::close(socket);
    for (const Client& client : clients) ::close(client.ours);
}

}  // namespace
}  // namespace QFN
