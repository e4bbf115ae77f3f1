#pragma once

#include "base/Data.h"

namespace QFN::Server {

/// The body of the chat's file upload, a JSON object whose field "data" is the file in base64, read as it comes: the
/// file is decoded into a file on the way, so that memory holds one piece of it at a time, and the other fields are
/// kept, up to `LongestFields` bytes of them.
class ChatUploadBody {
public:
    static constexpr size_t LongestFields = 64 << 10;

    /// Writes the file into `file`, which it does not own, up to `largestFile` bytes.
    ChatUploadBody(int file, size_t largestFile) : _file(file), _largestFile(largestFile) {}

    /// False once the body is refused: `IsTooLarge` tells whether for the file's size.
    bool Add(ByteSpan piece);
    /// The fields but "data", once the body has ended whole; throws Refusal if it is malformed, or did not end.
    [[nodiscard]] Data Finish();
    [[nodiscard]] bool IsTooLarge() const { return _isTooLarge; }
    [[nodiscard]] size_t FileBytes() const { return _fileBytes; }

private:
    bool Take(char c);
    bool TakeFileCharacter(char c);
    void Flush();

    const int _file;
    const size_t _largestFile;
    /// The object without the file's text.
    std::string _fields;
    std::string _lastKey;
    Base64Decoder _decoder;
    Bytes _decoded;
    size_t _fileBytes = 0, _written = 0;
    int _depth = 0;
    bool _hasBegun = false, _hasEnded = false, _isInString = false, _isEscaped = false, _expectsKey = false;
    bool _isKey = false, _isFileNext = false, _isInFile = false, _hasFile = false;
    /// Within the file's text, the hex digits of a \u escape still to come, and what they have told.
    int _unicodeLeft = 0;
    unsigned _unicode = 0;
    bool _isSound = true, _isTooLarge = false;
};

}  // namespace QFN::Server
