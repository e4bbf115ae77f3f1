/*
 * Passes a link from a later start of the game to the running one over a Unix socket. Both sides
 * get the same path from SocketFor. The later start calls Send, which connects, writes the link
 * and closes; the running game holds a LaunchChannel and collects what came with Receive. A
 * message carries no length: the closing of the connection is its end, so a connection that closes
 * without a byte is an empty link.
 */
#include "engine/system/LaunchChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "base/Log.h"
#include "engine/system/Digest.h"

namespace QFN {
namespace {

/// How long a start that connected may take to write its link.
constexpr int LinkPatienceMilliseconds = 500;

[[noreturn]] void FailOnSocket(std::string_view verb, const Path& path) {
    throw FileError(fmt::format("Cannot {} {}: {}", verb, path.string(), std::strerror(errno)));
}

/// A folder that only this user can reach, made if it is missing.
Path PrivateFolder(const Path& folder) {
    // An existing folder is accepted here and then has to pass the checks below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) FailOnSocket("make the folder", folder);
    struct stat status{};
    // lstat does not follow a link, so a link in the folder's place fails the test for a folder.
    if (lstat(folder.c_str(), &status) != 0) FailOnSocket("look at", folder);
    // The mask picks the rights of the group and of others: 0700 leaves 0 and passes, 0750 leaves
    // 050 and is refused.
    if (!S_ISDIR(status.st_mode) || status.st_uid != getuid() || (status.st_mode & 077) != 0) {
        throw FileError(fmt::format("{} must be a folder of this user's that no one else may open", folder.string()));
    }
    return folder;
}

sockaddr_un AddressOf(const Path& socket) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal is too long as well, since one byte must remain for the closing zero, which the zeroed
    // address supplies.
    if (socket.native().size() >= sizeof(address.sun_path)) {
        throw FileError(fmt::format("The socket's path {} is too long", socket.string()));
    }
    std::ranges::copy(socket.native(), address.sun_path);
    return address;
}

}  // namespace

Path LaunchChannel::SocketFor(const Path& dataFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is ignored, as it would depend on where the game was started.
    const Path folder = runtime && *runtime == '/' ? PrivateFolder(Path(runtime) / "tamsprig")
                                                   : PrivateFolder(fmt::format("/tmp/tamsprig-{}", getuid()));
    // Links, "." and ".." are resolved, so each spelling of a folder leads to the same socket. The
    // folder need not exist yet.
    Path data = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder)).lexically_normal();
    // "/data/" ends in an empty name, and its parent is "/data", the same as without the slash.
    if (!data.has_filename()) data = data.parent_path();
    // A digest of fixed length keeps the socket's path within the short limit of an address,
    // however long the data folder's path is.
    const std::string name = ToHex(Digest::Sha256(AsBytes(data.native()))).substr(0, 24);
    return folder / fmt::format("game-{}.socket", name);
}

bool LaunchChannel::Send(const Path& socket, std::string_view link) {
    if (link.size() > LongestMessage) throw FileError("The link is too long to hand over");
    const sockaddr_un address = AddressOf(socket);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) FailOnSocket("open a socket for", socket);
    // A failed connect is an answer and not an error: no socket there, or one that nobody listens
    // at.
    bool sent = connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    for (size_t written = 0; sent && written < link.size();) {
        // MSG_NOSIGNAL turns a peer that has closed into an error here, where SIGPIPE would end
        // the process. A partial send goes on from `written`.
        const ssize_t count = ::send(descriptor, link.data() + written, link.size() - written, MSG_NOSIGNAL);
        sent = count > 0;
        written += sent ? size_t(count) : 0;
    }
    close(descriptor);
    return sent;
}

LaunchChannel::LaunchChannel(Path socket) : _socket(std::move(socket)) {
    const sockaddr_un address = AddressOf(_socket);
    // Non-blocking, so that accept4 in Receive returns at once when nobody waits.
    _descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (_descriptor < 0) FailOnSocket("open a socket for", _socket);
    // bind fails if the path exists, even when nobody listens there any more.
    unlink(_socket.c_str());
    if (bind(_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(_descriptor, 8) != 0) {
        close(_descriptor);
        FailOnSocket("listen at", _socket);
    }
}

LaunchChannel::~LaunchChannel() {
    close(_descriptor);
    unlink(_socket.c_str());
}

std::vector<std::string> LaunchChannel::Receive() {
    std::vector<std::string> links;
    // The close stands in the loop's step, so a `continue` closes the peer too.
    for (int peer; (peer = accept4(_descriptor, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; close(peer)) {
        ucred credentials{};
        socklen_t length = sizeof(credentials);
        // The kernel supplies these credentials, so they do not rest on what the peer says.
        if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || credentials.uid != getuid()) {
            Log::Warning("A start of another user was not heard");
            continue;
        }
        // The start writes its link at once and closes; one that stalls is not waited for long.
        std::string link;
        bool complete = false;
        // A link of exactly LongestMessage bytes gets one more round, in which the end is read;
        // any byte beyond ends the loop with `complete` still false.
        for (char buffer[4096]; link.size() <= LongestMessage;) {
            pollfd ready{.fd = peer, .events = POLLIN};
            // A timeout gives 0 and a failure -1, and either leaves the link incomplete.
            if (poll(&ready, 1, LinkPatienceMilliseconds) <= 0) break;
            const ssize_t count = recv(peer, buffer, sizeof(buffer), 0);
            if (count < 0) break;
            if (count == 0) {
                complete = true;
                break;
            }
            link.append(buffer, size_t(count));
        }
        if (complete) {
            links.push_back(std::move(link));
        } else {
            Log::Warning("A later start's link was cut short, and is not opened");
        }
    }
    return links;
}

}  // namespace QFN
