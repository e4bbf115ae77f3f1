// The server's own files in its data folder.
#include "StandIn.h"

namespace QFN {
namespace {

namespace fs = std::filesystem;

// A link where the database or its log belongs would have the server write wherever it points: it is set aside as a
// damaged database is, and what it points at keeps its bytes.
TEST_F(StandIn, WritesThroughNoLinkWhereItsDatabaseBelongs) {
    const TemporaryFolder elsewhere;
    const Path target = elsewhere.path / "precious";
    for (const char* part : {"server.db", "server.db-wal", "server.db-shm"}) {
        SCOPED_TRACE(part);
        server.reset();
        for (const auto& entry : fs::directory_iterator(data.path)) fs::remove_all(entry.path());
        files.Write(target, AsBytes("precious"));
        fs::create_symlink(target, data.path / part);

        server.emplace(StandInServer::Options{data.path, content.path});
        Backend().Query("CREATE TABLE IF NOT EXISTS scratch (value TEXT)");
        Backend().Query("INSERT INTO scratch VALUES (?1)", {std::string(64 << 10, 'x')});
        EXPECT_EQ(AsText(files.Read(target)), "precious");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data.path / "server.db")));
        const auto kept = std::ranges::count_if(fs::directory_iterator(data.path), [&](const auto& entry) {
            return entry.path().filename().string().starts_with(std::string(part) + ".damaged-");
        });
        EXPECT_EQ(kept, 1);
    }
}

}  // namespace
}  // namespace QFN
