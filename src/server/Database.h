#pragma once

#include <variant>

#include "base/Data.h"
#include "engine/system/FileSystem.h"

struct sqlite3;

namespace QFN::Server {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An SQLite file. Owned by the backend, which lets one thread use it at a time. Every failure throws DatabaseError.
class Database {
public:
    using Argument = std::variant<int64_t, std::string_view, ByteSpan>;
    /// A map by column name. A blob is a string of its bytes.
    using Row = Data;

    /// Makes the file if it is missing, and runs `schema` on it.
    Database(const Path& file, const char* schema);

    /// Whether the file is missing, or opens as a database that passes SQLite's own quick check. Never throws.
    [[nodiscard]] static bool IsSound(const Path& file);

    /// Runs one statement, whose `?1`, `?2`… stand for the arguments.
    std::vector<Row> Run(const char* sql, std::initializer_list<Argument> arguments = {});
    /// The first row, or null, every member of which is null too.
    Row First(const char* sql, std::initializer_list<Argument> arguments = {});

    /// Keeps all that `work` changes or, if it throws, nothing.
    void Transact(const std::function<void()>& work);

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace QFN::Server
