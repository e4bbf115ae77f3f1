/*
 * Holds one SQLite connection and turns its error codes into exceptions. Run prepares, binds,
 * steps and finalizes a statement within a single call, and First, Transact and the constructor
 * build on it. The constructor sets the connection up before it runs the schema as one
 * transaction. IsSound stands apart: it opens a connection of its own and answers false where the
 * others throw.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace QFN::Server {
namespace {

constexpr int BusyMilliseconds = 2000;

/// SQLite takes a null pointer for NULL, so an empty value needs an address.
struct Binder {
    int operator()(int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
    int operator()(std::string_view text) const {
        // The null destructor tells SQLite not to copy, so the bytes must stay alive until the
        // statement is finalized; Run does that before it returns, while its caller's arguments
        // still exist.
        return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), nullptr,
                                   SQLITE_UTF8);
    }
    int operator()(ByteSpan bytes) const {
        return sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : AsText(bytes).data(), bytes.size(), nullptr);
    }

    sqlite3_stmt* statement;
    int index;
};

// Whatever is neither NULL nor an integer comes out as bytes; SQLite turns a REAL into text for
// this, so 1.5 gives "1.5".
Data ReadColumn(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) return {};
    if (type == SQLITE_INTEGER) return sqlite3_column_int64(statement, column);
    // The blob must be asked for before its size, since this call may convert the value and so
    // change its length.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return std::string_view(bytes, sqlite3_column_bytes(statement, column));
}

}  // namespace

Database::Database(const Path& file, const char* schema) : _connection(nullptr, &sqlite3_close) {
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Taken over before the check: a failed open usually still yields a handle, which holds the
    // error message and must be closed.
    _connection.reset(connection);
    Check(opened);
    sqlite3_busy_timeout(connection, BusyMilliseconds);
    // With a write-ahead log that outlives the process, neither a commit nor the shutdown waits for the disk.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
    // The schema goes through sqlite3_exec because Run compiles just the first statement of its
    // text.
    Transact([&] { Check(sqlite3_exec(connection, schema, nullptr, nullptr, nullptr)); });
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Argument> arguments) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, &sqlite3_finalize);
    // SQLite numbers parameters from 1, so the first argument fills ?1 and the second ?2.
    for (int index = 1; const Argument& argument : arguments) Check(std::visit(Binder{statement, index++}, argument));

    std::vector<Row> rows;
    for (int result; (result = sqlite3_step(statement)) != SQLITE_DONE;) {
        // SQLITE_ROW is not SQLITE_OK, so it must bypass Check, which throws on any other code
        // that gets here.
        if (result != SQLITE_ROW) Check(result);
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            row.Set(sqlite3_column_name(statement, column), ReadColumn(statement, column));
        }
    }
    return rows;
}

Database::Row Database::First(const char* sql, std::initializer_list<Argument> arguments) {
    std::vector<Row> rows = Run(sql, arguments);
    return rows.empty() ? Row() : std::move(rows.front());
}

void Database::Transact(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock now, so a wait for another writer happens before any work is
    // done. Calls can't nest, as SQLite refuses a BEGIN inside a transaction.
    Run("BEGIN IMMEDIATE");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        // Not through Run: SQLite may have rolled back by itself already, and an exception from
        // here would replace the one that tells what went wrong.
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Database::IsSound(const Path& file) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    // A missing file passes because the constructor will make it.
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (status.type() != std::filesystem::file_type::regular) return false;
    sqlite3* connection = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(connection, &sqlite3_close);
    if (opened != SQLITE_OK) return false;
    sqlite3_busy_timeout(connection, BusyMilliseconds);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) return false;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, &sqlite3_finalize);
    // A sound file answers with one row, "ok"; a damaged one with the faults it found, or with an error.
    if (sqlite3_step(statement) != SQLITE_ROW) return false;
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return answer && std::string_view(answer) == "ok" && sqlite3_step(statement) == SQLITE_DONE;
}

void Database::Check(int result) const {
    // The message is that of the connection's latest failed call, so check a result before making
    // another call.
    if (result != SQLITE_OK) throw DatabaseError(fmt::format("Database error: {}", sqlite3_errmsg(_connection.get())));
}

}  // namespace QFN::Server
