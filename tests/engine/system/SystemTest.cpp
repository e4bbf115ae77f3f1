/*
 * Checks the services next to the operating system: files, the launch channel, settings, digests,
 * compression and HTTP. The tests use real files, sockets and a local server, with temporary
 * folders as data folders. Failures are brought about on purpose, by a hook that throws before a
 * chosen file operation, by odd files put in place of regular ones, by cut data and by a server
 * that is too slow. What counts is both the error reported and the state left behind.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Compression.h"
#include "engine/system/Digest.h"
#include "engine/system/Http.h"
#include "engine/system/LaunchChannel.h"
#include "engine/system/Settings.h"
#include "support/FileDamage.h"

namespace QFN {
namespace {

TEST(FileSystem, ReplaceKeepsTheOldBytesWhicheverStepFails) {
    const TemporaryFolder folder;
    FileSystem files({}, folder.path);
    const Path file = folder.path / "deep/file";
    // Write makes the missing folder "deep" itself.
    files.Write(file, AsBytes("old"));

    using enum FileSystem::Operation;
    for (const auto failing : {Open, Write, Sync, Rename}) {
        // The hook throws before the chosen step is carried out, so the rounds stop Replace at
        // four successive points. It stays set during the checks below, which therefore must not
        // depend on it.
        files.beforeOperation = [failing](auto operation, const Path&) {
            if (operation == failing) throw FileError("No space left");
        };
        EXPECT_THROW(files.Replace(file, AsBytes("new bytes")), FileError);
        EXPECT_EQ(AsText(files.Read(file)), "old");
        // Nothing but the file itself may be left, so a replacement that was given up also removes
        // its temporary file.
        EXPECT_THAT(files.List(folder.path, true), testing::ElementsAre(file));
    }
}

// Below the data folder nothing is reached through a link, and nothing but a regular file is opened: none of these
// waits, reads what a link points at or writes there.
TEST(FileSystem, RefusesWhatIsNoRegularFileInTheDataFolderWithoutWaitingOrFollowingIt) {
    const TemporaryFolder shipped, data;
    FileSystem files(shipped.path, data.path);
    const Path file = data.path / "deep" / "notifications.json";
    for (const FileDamage kind : OddFiles) {
        SCOPED_TRACE(NameOf(kind));
        // Starts each kind afresh, as the round before left its odd file or a replaced one here.
        files.Remove(data.path / "deep");
        files.Write(file, AsBytes("[]"));
        Inflict(kind, file);
        // Reads the far end of a link directly, so that the same reading before and after shows
        // whether anything was written through it.
        const auto target = [&] { return files.TryRead(LinkTargetOf(file)); };
        const auto before = target();

        // Begins after the first reading of the target, so that the count below covers Read and
        // TryRead alone. For the same reason the count is taken before SizeOf and the writes.
        Log::Capture log;
        EXPECT_THROW(std::ignore = files.Read(file), FileError);
        EXPECT_EQ(files.TryRead(file), std::nullopt);
        EXPECT_EQ(log.Count(file.string()), 2) << "each read names it";
        EXPECT_THROW(std::ignore = files.SizeOf(file), FileError);
        EXPECT_THROW(files.Append(file, AsBytes("appended")), FileError);
        EXPECT_THROW(files.Write(file, AsBytes("written")), FileError);
        // Listing leaves the odd file out instead of failing on it.
        EXPECT_THAT(files.List(file.parent_path(), true), testing::Not(testing::Contains(file)));
        EXPECT_EQ(target(), before) << "what a link points at is left as it was";

        // A replace puts a file in place of the link or the pipe; a folder stays.
        if (kind == FileDamage::Folder || kind == FileDamage::LinkToFolder) continue;
        // Replace renames a new file over the name, so a link is itself replaced and its target
        // keeps its bytes.
        files.Replace(file, AsBytes("replaced"));
        EXPECT_EQ(AsText(files.Read(file)), "replaced");
        EXPECT_EQ(target(), before);
    }

    // The content that came with the game may be laid out through links.
    files.Write(data.path / "bytes", AsBytes("shipped"));
    std::filesystem::create_symlink(data.path / "bytes", shipped.path / "linked");
    EXPECT_EQ(AsText(files.Read(shipped.path / "linked")), "shipped");
}

TEST(FileSystem, RefusesNamesThatLeaveTheFolderAndASecondClaim) {
    // Two dots inside a name are harmless; it is ".." as a whole step that leads upwards. An empty
    // name, an absolute path, a trailing slash and a backslash are refused as well.
    EXPECT_TRUE(FileSystem::IsSafeRelative("cities/new..york"));
    for (const char* name : {"", "/etc/x", "../x", "a/../../x", "a/", "a\\b"}) {
        EXPECT_FALSE(FileSystem::IsSafeRelative(name)) << name;
    }
    const TemporaryFolder folder;
    const FolderLock first(folder.path);
    // The claim holds even against a second lock in the same process, for as long as first lives.
    EXPECT_THROW(FolderLock second(folder.path), FolderInUse);
}

TEST(LaunchChannel, HandsEachLaterStartsLinkToTheGameOfItsDataFolderOnly) {
    const TemporaryFolder runtime;
    // Open to the owner alone, because SocketFor refuses a folder that others may open, as the end
    // of this test shows.
    std::filesystem::permissions(runtime.path, std::filesystem::perms::owner_all);
    // Has to come before the first SocketFor, which takes the socket's folder from this variable.
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    const Path socket = LaunchChannel::SocketFor("/data/a");
    EXPECT_EQ(LaunchChannel::SocketFor("/data/b/../a/"), socket) << "one folder, however it is written";
    EXPECT_NE(LaunchChannel::SocketFor("/data/b"), socket);
    EXPECT_EQ(socket.parent_path(), runtime.path / "tamsprig");
    // Without a listener Send returns false and does not throw, so a first start can tell that it
    // is the first.
    EXPECT_FALSE(LaunchChannel::Send(socket, "tamsprig://gift")) << "no game listens yet";
    {
        LaunchChannel channel(socket);
        EXPECT_THAT(channel.Receive(), testing::IsEmpty());
        ASSERT_TRUE(LaunchChannel::Send(socket, "tamsprig://modal?action=open_store"));
        // An empty link is still a message: Receive hands it over as an empty string, distinct
        // from having received nothing.
        ASSERT_TRUE(LaunchChannel::Send(socket, ""));
        EXPECT_THAT(channel.Receive(), testing::ElementsAre("tamsprig://modal?action=open_store", ""));
        EXPECT_THAT(channel.Receive(), testing::IsEmpty());
        // A game that ended without a word left its socket behind: the next one takes it over.
        LaunchChannel next(socket);
        ASSERT_TRUE(LaunchChannel::Send(socket, "tamsprig://promo"));
        EXPECT_THAT(next.Receive(), testing::ElementsAre("tamsprig://promo"));
    }
    // Leaving the block destroyed both channels, and the socket file went with them.
    EXPECT_FALSE(std::filesystem::exists(socket));

    std::filesystem::permissions(runtime.path / "tamsprig", std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    EXPECT_THROW((void)LaunchChannel::SocketFor("/data/a"), FileError) << "a folder that others may open";
    // The folder is removed at the end of this test, so the variable must not go on pointing to
    // it.
    unsetenv("XDG_RUNTIME_DIR");
}

TEST(FileSystem, MovesAnOldFolderOverOnceAndLosesNoFile) {
    // From another disk where there is one, so that the bytes are copied and not renamed.
    const Path shm = "/dev/shm";
    const TemporaryFolder old, fresh;
    for (const Path& from :
         {old.path / "Configs", std::filesystem::is_directory(shm) ? shm / "tamsprig-move-test" : old.path / "other"}) {
        FileSystem files({}, old.path);
        files.Write(from / "a.bin", AsBytes("old a"));
        files.Write(from / "deep/b.bin", AsBytes("old b"));
        // The same name exists at both places, so this file must be neither overwritten nor lost.
        files.Write(fresh.path / "moved/a.bin", AsBytes("new a"));

        files.MoveOver(from, fresh.path / "moved");
        EXPECT_EQ(AsText(files.Read(fresh.path / "moved/a.bin")), "new a") << "what is at the new place stays";
        EXPECT_EQ(AsText(files.Read(from / "a.bin")), "old a") << "and so does the old one then";
        EXPECT_EQ(AsText(files.Read(fresh.path / "moved/deep/b.bin")), "old b");
        EXPECT_FALSE(files.Exists(from / "deep")) << "an emptied folder goes";

        // A second run finds just the a.bin that stayed behind and changes nothing. A source that
        // does not exist is no error, and no empty target is created for it.
        files.MoveOver(from, fresh.path / "moved");
        files.MoveOver(old.path / "nothing", fresh.path / "nothing");
        EXPECT_EQ(files.List(fresh.path / "moved", true).size(), 2u);
        EXPECT_FALSE(files.Exists(fresh.path / "nothing"));
        // The folder in shared memory lies outside the temporary folders, so nothing else would
        // remove it. Clearing the target lets the second round start empty.
        files.Remove(from);
        files.Remove(fresh.path / "moved");
    }
}

TEST(Settings, SurviveARestartAndSetADamagedFileAside) {
    const TemporaryFolder folder;
    // Each call is one run of the game: a new Runtime over the same folder, destroyed at the end,
    // by which time the settings must be on disk. The file system is installed before Settings is
    // asked for, so that it reads from this folder.
    const auto run = [&](auto use) {
        Runtime runtime;
        runtime.Install<FileSystem>(Path(), folder.path);
        use(runtime.Get<Settings>());
    };
    run([](Settings& settings) {
        settings.SetString("name", "Fen");
        settings.SetFloat("volume", 1);
    });
    run([&](Settings& settings) {
        EXPECT_EQ(settings.GetString("name"), "Fen");
        EXPECT_EQ(settings.GetFloat("volume"), 1);
        // Text that is no number gives the default, here 7, and not an error.
        EXPECT_EQ(settings.GetInt("name", 7), 7);
        // JSON cut off in the middle, as after a broken write. This run changes no setting, so its
        // end does not write over the damage.
        System<FileSystem>().Write(folder.path / "settings.json", AsBytes("{\"name\":"));
    });
    // The damaged file counts as no settings at all, and is renamed so that its content is kept.
    run([](Settings& settings) { EXPECT_FALSE(settings.HasKey("name")); });
    EXPECT_TRUE(std::filesystem::exists(folder.path / "settings.json.damaged"));
}

TEST(Digest, MatchesThePublishedVectors) {
    EXPECT_EQ(ToHex(Digest::Sha1(AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Digest::HmacMd5(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "750c783e6ab0b503eaa86e310a5db738");
    // One iteration and 64 bytes of output. SHA-256 yields 32 bytes at a time, so this takes two
    // blocks and covers joining them.
    EXPECT_EQ(ToHex(Digest::Pbkdf2Sha256("passwd", AsBytes("salt"), 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_TRUE(Digest::SameBytes(AsBytes("abc"), AsBytes("abc")));
    // One differs in the last byte, one is a mere beginning, and one is empty.
    for (const char* other : {"abd", "ab", ""})
        EXPECT_FALSE(Digest::SameBytes(AsBytes("abc"), AsBytes(other))) << other;
}

TEST(Compression, RoundTripsWithinItsLimit) {
    using namespace Compression;
    // Nothing at all, a long run that packs well, and random bytes that hardly pack.
    for (const Bytes& bytes : {Bytes{}, Bytes(100'000, 7), Digest::RandomBytes(5000)}) {
        EXPECT_EQ(Inflate(Deflate(bytes)), bytes);
        EXPECT_EQ(UnpackLzf(PackLzf(bytes)), bytes);
    }
    const Bytes packed = Deflate(Bytes(1000, 7));
    // The data unpacks to 1000 bytes, one more than allowed. The answer is nullopt and not the
    // first 999 bytes, and a stream short of its last byte fares the same.
    EXPECT_EQ(Inflate(packed, 999), std::nullopt);
    EXPECT_EQ(Inflate(ByteSpan(packed).first(packed.size() - 1)), std::nullopt);
    EXPECT_EQ(UnpackLzf(PackLzf(Bytes(1000, 7)), 999), std::nullopt);
}

TEST(Http, TellsAnswersFromFailures) {
    httplib::Server server;
    server.Post("/form", [](const auto& in, auto& out) { out.set_content(in.get_param_value("a b"), "text/plain"); });
    server.Put("/echo", [](const auto& in, auto& out) { out.set_content(in.body, "text/plain"); });
    server.Get("/slow", [](const auto&, auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
    // The port is bound before the thread starts, so the address is known and a free port is
    // chosen.
    const std::string base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    const std::jthread serving([&] { server.listen_after_bind(); });

    {
        Runtime runtime;
        const auto fetch = [&](HttpRequest request) {
            const HttpTransfer transfer = runtime.Get<Http>().Send(std::move(request));
            // One step has to deliver the answer, since Value is read straight after it.
            runtime.Step();
            return transfer.response.Value();
        };
        // The space, the ampersand, the equals sign and the accented letter would break the form
        // if they were not encoded. The server decodes them and sends the value back.
        EXPECT_EQ(AsText(fetch(HttpRequest::Form(base + "/form", {{"a b", "x&y=é"}})).body), "x&y=é");
        // The zero in the middle shows that a body is taken by its length and does not end at a
        // zero byte.
        EXPECT_EQ(fetch({.url = base + "/echo", .method = "PUT", .body = {1, 0, 2}}).body, (Bytes{1, 0, 2}));
        EXPECT_EQ(fetch({.url = base + "/missing"}).error, "HTTP status 404");
        // The server takes 400 ms and the request allows 50, so it ends as a network error, unlike
        // the 404 above, which is an answer.
        EXPECT_TRUE(fetch({.url = base + "/slow", .timeoutSeconds = 0.05}).IsNetworkError());
        EXPECT_TRUE(fetch({.url = "file:///etc/hostname"}).IsNetworkError());
    }
    // Must come before the end of the test: the jthread joins as it is destroyed, and would wait
    // for a server still listening.
    server.stop();
}

}  // namespace
}  // namespace QFN
