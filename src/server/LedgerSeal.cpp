/*
 * Signs what the ledger issues with a key from a file, and keeps the highest issued id in a second
 * file. Both files are read at first use and then remembered. Ids gather in memory through
 * NoteIssued until Keep writes the highest or Forget drops them, so the caller must end each piece
 * of work with one of the two.
 */
#include "server/LedgerSeal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/system/Digest.h"

namespace QFN::Server {
namespace {

// In bytes before the Base64 encoding; a longer key is accepted when read, a shorter one is
// refused.
constexpr size_t KeySize = 32;

/// Writes a new file that only its owner may read, or nothing when one is there already.
bool WriteOwnersOnly(const Path& file, ByteSpan bytes) {
    const int handle = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (handle < 0) {
        if (errno == EEXIST) return false;
        throw std::system_error(errno, std::generic_category(), fmt::format("Cannot make {}", file.string()));
    }
    // A partial write counts as a failure, and the file is then removed, or the next call would
    // find it and take it for a finished key.
    const bool written = write(handle, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool synced = written && fsync(handle) == 0;
    close(handle);
    if (!synced) {
        std::filesystem::remove(file);
        throw std::runtime_error(fmt::format("Cannot write {}", file.string()));
    }
    return true;
}

}  // namespace

LedgerSeal::LedgerSeal(Path dataDir) : _keyFile(dataDir / "ledger.key"), _issuedFile(dataDir / "ledger.issued") {}

const Bytes& LedgerSeal::Key() {
    if (!_key.empty()) return _key;
    FileSystem files({}, {});
    if (!files.TryRead(_keyFile)) {
        std::filesystem::create_directories(_keyFile.parent_path());
        // The result doesn't matter: if another process made the file in the meantime, its key is
        // the one read below.
        std::ignore = WriteOwnersOnly(_keyFile, AsBytes(ToBase64(Digest::RandomBytes(KeySize))));
    }
    std::error_code error;
    const auto permissions = std::filesystem::status(_keyFile, error).permissions();
    using enum std::filesystem::perms;
    // Mode 0600 passes, while 0640 or 0604 is refused, also for a key file that was put there by
    // hand.
    if (error || (permissions & (group_all | others_all)) != none)
        throw std::runtime_error(
            fmt::format("The ledger's key {} must be readable by the server's user alone", _keyFile.string()));
    const std::optional<Bytes> key = FromBase64(Trim(AsText(files.Read(_keyFile))));
    if (!key || key->size() < KeySize)
        throw std::runtime_error(fmt::format("The ledger's key {} is damaged", _keyFile.string()));
    return _key = *key;
}

Bytes LedgerSeal::Sign(std::string_view uid, ByteSpan content) {
    // For uid "ab" and content "c" the message is ab, 0, c; for "a" and "bc" it is a, 0, bc, so
    // their signatures differ.
    Bytes message(AsBytes(uid).begin(), AsBytes(uid).end());
    // A uid holds no zero byte, so no uid and content run into another's.
    message.push_back(0);
    message.insert(message.end(), content.begin(), content.end());
    return Digest::HmacSha256(Key(), message);
}

bool LedgerSeal::Verifies(std::string_view uid, ByteSpan content, ByteSpan signature) {
    return !signature.empty() && Digest::SameBytes(Sign(uid, content), signature);
}

void LedgerSeal::ReadIssued() {
    if (_issued) return;
    const std::optional<Bytes> text = FileSystem({}, {}).TryRead(_issuedFile);
    int64_t issued = 0;
    if (text) {
        const std::string_view digits = Trim(AsText(*text));
        std::from_chars(digits.data(), digits.data() + digits.size(), issued);
    }
    _issued = issued;
}

int64_t LedgerSeal::HighestIssued() {
    ReadIssued();
    // Counts pending ids too: with 40 kept and 42 noted this gives 42, and 40 again after Forget.
    return std::max(*_issued, _pending);
}

void LedgerSeal::NoteIssued(int64_t id) { _pending = std::max(_pending, id); }

void LedgerSeal::Keep() {
    ReadIssued();
    // The kept number never goes down, and work that issued nothing leaves the file alone.
    if (_pending <= *_issued) return;
    // Not synced: a file behind the database after a crash only leaves an older copy unnoticed until the next grant.
    const Path made = _issuedFile.string() + ".new";
    {
        std::ofstream out(made, std::ios::trunc);
        out << _pending << '\n';
        if (!out.flush()) throw std::runtime_error(fmt::format("Cannot write {}", made.string()));
    }
    // The stream is closed by now, and the rename swaps the whole file at once, so a reader finds
    // the old number or the new one, never half of it.
    std::filesystem::rename(made, _issuedFile);
    // Reached only when the rename worked; after a failure the pending id remains for another
    // Keep.
    _issued = std::exchange(_pending, 0);
}

void LedgerSeal::Forget() { _pending = 0; }

}  // namespace QFN::Server
