/*
 * Wraps OpenSSL's hashes, keyed hashes, key derivation and random source in functions that return
 * their bytes. Check turns a failure reported by the library into an exception, so no caller
 * receives an unfilled buffer.
 */
#include "engine/system/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace QFN::Digest {
namespace {

void Check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("The system's cryptography library failed");
}

Bytes Hash(const EVP_MD* kind, ByteSpan bytes) {
    // The algorithm sets the length: 16 bytes for MD5, 20 for SHA-1 and 32 for SHA-256.
    Bytes digest(EVP_MD_get_size(kind));
    Check(EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, kind, nullptr) == 1);
    return digest;
}

Bytes Hmac(const EVP_MD* kind, ByteSpan key, ByteSpan bytes) {
    Bytes digest(EVP_MD_get_size(kind));
    // HMAC returns a pointer, null on failure, so there is no comparison with 1 here.
    Check(HMAC(kind, key.data(), static_cast<int>(key.size()), bytes.data(), bytes.size(), digest.data(), nullptr));
    return digest;
}

}  // namespace

Bytes Md5(ByteSpan bytes) { return Hash(EVP_md5(), bytes); }
Bytes Sha1(ByteSpan bytes) { return Hash(EVP_sha1(), bytes); }
Bytes Sha256(ByteSpan bytes) { return Hash(EVP_sha256(), bytes); }

Bytes HmacMd5(ByteSpan key, ByteSpan bytes) { return Hmac(EVP_md5(), key, bytes); }
Bytes HmacSha256(ByteSpan key, ByteSpan bytes) { return Hmac(EVP_sha256(), key, bytes); }

Bytes Pbkdf2Sha256(std::string_view password, ByteSpan salt, int rounds, size_t size) {
    Bytes digest(size);
    // Each further 32 bytes of output cost another full run of `rounds`.
    Check(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                            static_cast<int>(salt.size()), rounds, EVP_sha256(), static_cast<int>(size),
                            digest.data()) == 1);
    return digest;
}

bool SameBytes(ByteSpan a, ByteSpan b) {
    // The lengths must match first, as the comparison reads `a.size()` bytes from both. Its time
    // does not depend on where they differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    Check(RAND_bytes(bytes.data(), static_cast<int>(count)) == 1);
    return bytes;
}

std::string NewUuid() {
    Bytes bytes = RandomBytes(16);
    // Marks version 4 in the upper half of the byte: 0xab becomes 0x4b.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    // Sets the top two bits to 10, the standard variant: 0xff becomes 0xbf.
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    std::string text = ToHex(bytes);
    // Working from the back keeps the earlier positions valid, and gives groups of 8, 4, 4, 4 and
    // 12 digits.
    for (const size_t at : {20, 16, 12, 8}) text.insert(at, "-");
    return text;
}

}  // namespace QFN::Digest
