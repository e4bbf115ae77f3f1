#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/runtime/Runtime.h"
#include "engine/system/Compression.h"
#include "engine/system/Digest.h"
#include "engine/system/Http.h"
#include "engine/system/LaunchChannel.h"
#include "engine/system/Settings.h"

namespace QFN {
namespace {

TEST(FileSystem, ReplaceKeepsTheOldBytesWhicheverStepFails) {
    const TemporaryFolder folder;
    FileSystem files({}, folder.path);
    const Path file = folder.path / "deep/file";
    files.Write(file, AsBytes("old"));

    using enum FileSystem::Operation;
    for (const auto failing : {Open, Write, Sync, Rename}) {
        files.beforeOperation = [failing](auto operation, const Path&) {
            if (operation == failing) throw FileError("No space left");
        };
        EXPECT_THROW(files.Replace(file, AsBytes("new bytes")), FileError);
        EXPECT_EQ(AsText(files.Read(file)), "old");
        EXPECT_THAT(files.List(folder.path, true), testing::ElementsAre(file));
    }
}

TEST(FileSystem, RefusesNamesThatLeaveTheFolderAndASecondClaim) {
    EXPECT_TRUE(FileSystem::IsSafeRelative("cities/new..york"));
    for (const char* name : {"", "/etc/x", "../x", "a/../../x", "a/", "a\\b"}) {
        EXPECT_FALSE(FileSystem::IsSafeRelative(name)) << name;
    }
    const TemporaryFolder folder;
    const FolderLock first(folder.path);
    EXPECT_THROW(FolderLock second(folder.path), FolderInUse);
}

TEST(LaunchChannel, HandsEachLaterStartsLinkToTheGameOfItsDataFolderOnly) {
    const TemporaryFolder runtime;
    std::filesystem::permissions(runtime.path, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    const Path socket = LaunchChannel::SocketFor("/data/a");
    EXPECT_EQ(LaunchChannel::SocketFor("/data/b/../a/"), socket) << "one folder, however it is written";
    EXPECT_NE(LaunchChannel::SocketFor("/data/b"), socket);
    EXPECT_EQ(socket.parent_path(), runtime.path / "tamsprig");
    EXPECT_FALSE(LaunchChannel::Send(socket, "tamsprig://gift")) << "no game listens yet";
    {
        LaunchChannel channel(socket);
        EXPECT_THAT(channel.Receive(), testing::IsEmpty());
        ASSERT_TRUE(LaunchChannel::Send(socket, "tamsprig://modal?action=open_store"));
        ASSERT_TRUE(LaunchChannel::Send(socket, ""));
        EXPECT_THAT(channel.Receive(), testing::ElementsAre("tamsprig://modal?action=open_store", ""));
        EXPECT_THAT(channel.Receive(), testing::IsEmpty());
        // A game that ended without a word left its socket behind: the next one takes it over.
        LaunchChannel next(socket);
        ASSERT_TRUE(LaunchChannel::Send(socket, "tamsprig://promo"));
        EXPECT_THAT(next.Receive(), testing::ElementsAre("tamsprig://promo"));
    }
    EXPECT_FALSE(std::filesystem::exists(socket));

    std::filesystem::permissions(runtime.path / "tamsprig", std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    EXPECT_THROW((void)LaunchChannel::SocketFor("/data/a"), FileError) << "a folder that others may open";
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
        files.Write(fresh.path / "moved/a.bin", AsBytes("new a"));

        files.MoveOver(from, fresh.path / "moved");
        EXPECT_EQ(AsText(files.Read(fresh.path / "moved/a.bin")), "new a") << "what is at the new place stays";
        EXPECT_EQ(AsText(files.Read(from / "a.bin")), "old a") << "and so does the old one then";
        EXPECT_EQ(AsText(files.Read(fresh.path / "moved/deep/b.bin")), "old b");
        EXPECT_FALSE(files.Exists(from / "deep")) << "an emptied folder goes";

        files.MoveOver(from, fresh.path / "moved");
        files.MoveOver(old.path / "nothing", fresh.path / "nothing");
        EXPECT_EQ(files.List(fresh.path / "moved", true).size(), 2u);
        EXPECT_FALSE(files.Exists(fresh.path / "nothing"));
        files.Remove(from);
        files.Remove(fresh.path / "moved");
    }
}

TEST(Settings, SurviveARestartAndSetADamagedFileAside) {
    const TemporaryFolder folder;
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
        EXPECT_EQ(settings.GetInt("name", 7), 7);
        System<FileSystem>().Write(folder.path / "settings.json", AsBytes("{\"name\":"));
    });
    run([](Settings& settings) { EXPECT_FALSE(settings.HasKey("name")); });
    EXPECT_TRUE(std::filesystem::exists(folder.path / "settings.json.damaged"));
}

TEST(Digest, MatchesThePublishedVectors) {
    EXPECT_EQ(ToHex(Digest::Sha1(AsBytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(Digest::HmacMd5(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "750c783e6ab0b503eaa86e310a5db738");
}

TEST(Compression, RoundTripsWithinItsLimit) {
    using namespace Compression;
    for (const Bytes& bytes : {Bytes{}, Bytes(100'000, 7), Digest::RandomBytes(5000)}) {
        EXPECT_EQ(Inflate(Deflate(bytes)), bytes);
        EXPECT_EQ(UnpackLzf(PackLzf(bytes)), bytes);
    }
    const Bytes packed = Deflate(Bytes(1000, 7));
    EXPECT_EQ(Inflate(packed, 999), std::nullopt);
    EXPECT_EQ(Inflate(ByteSpan(packed).first(packed.size() - 1)), std::nullopt);
    EXPECT_EQ(UnpackLzf(PackLzf(Bytes(1000, 7)), 999), std::nullopt);
}

TEST(Http, TellsAnswersFromFailures) {
    httplib::Server server;
    server.Post("/form", [](const auto& in, auto& out) { out.set_content(in.get_param_value("a b"), "text/plain"); });
    server.Put("/echo", [](const auto& in, auto& out) { out.set_content(in.body, "text/plain"); });
    server.Get("/slow", [](const auto&, auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
    const std::string base = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    const std::jthread serving([&] { server.listen_after_bind(); });

    {
        Runtime runtime;
        const auto fetch = [&](HttpRequest request) {
            const HttpTransfer transfer = runtime.Get<Http>().Send(std::move(request));
            runtime.Step();
            return transfer.response.Value();
        };
        EXPECT_EQ(AsText(fetch(HttpRequest::Form(base + "/form", {{"a b", "x&y=é"}})).body), "x&y=é");
        EXPECT_EQ(fetch({.url = base + "/echo", .method = "PUT", .body = {1, 0, 2}}).body, (Bytes{1, 0, 2}));
        EXPECT_EQ(fetch({.url = base + "/missing"}).error, "HTTP status 404");
        EXPECT_TRUE(fetch({.url = base + "/slow", .timeoutSeconds = 0.05}).IsNetworkError());
        EXPECT_TRUE(fetch({.url = "file:///etc/hostname"}).IsNetworkError());
    }
    server.stop();
}

}  // namespace
}  // namespace QFN
