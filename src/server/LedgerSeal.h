#pragma once

#include "base/Strings.h"
#include "engine/system/FileSystem.h"

namespace QFN::Server {

/// The server's seal on what its ledger issues: each grant and each order carries a signature, by a key that lives in
/// a file of its own beside the database, so that a game can hand back what it holds to a database that was lost or
/// put back from an older copy, and the server takes back only what it issued itself, for that very player. The file
/// is made at the first need, readable by the server's user alone, and the key is never told or logged.
///
/// It also keeps beside the database the highest id that the ledger ever issued: a database put back from an older
/// copy never issues one of those again, and knows that it is older. Owned by the backend, which uses it from one
/// thread at a time.
class LedgerSeal {
public:
    explicit LedgerSeal(Path dataDir);

    /// The signature of `content` for the player `uid`.
    [[nodiscard]] Bytes Sign(std::string_view uid, ByteSpan content);
    /// Whether `signature` is this server's of `content` for `uid`.
    [[nodiscard]] bool Verifies(std::string_view uid, ByteSpan content, ByteSpan signature);

    /// The highest id that the ledger issued and kept, in this database or an earlier one.
    [[nodiscard]] int64_t HighestIssued();
    /// An id that the ledger issued in the work under way; it is kept by `Keep`, or forgotten by `Forget` when that
    /// work was undone.
    void NoteIssued(int64_t id);
    void Keep();
    void Forget();

private:
    const Bytes& Key();
    void ReadIssued();

    const Path _keyFile, _issuedFile;
    Bytes _key;
    std::optional<int64_t> _issued;
    int64_t _pending = 0;
};

}  // namespace QFN::Server
