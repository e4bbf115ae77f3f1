/*
 * Reads an upload's JSON body as it arrives and decodes the base64 text of its data field into a
 * file, piece by piece, instead of gathering it all first. Add takes the pieces in order and
 * passes single characters to Take, which follows the JSON's structure and leaves those of the
 * file's text to TakeFileCharacter. The state lies in members, so a piece may end anywhere, even
 * inside an escape. Finish comes once, after the last piece, and returns the other fields.
 */
#include "server/handlers/ChatUpload.h"

#include <unistd.h>

#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

/// The decoded file goes out in pieces of this size.
constexpr size_t WritePiece = 256 << 10;

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool ChatUploadBody::Add(ByteSpan piece) {
    const std::string_view text = AsText(piece);
    for (size_t at = 0; _isSound && at < text.size();) {
        if (_isInFile && !_isEscaped && _unicodeLeft == 0) {
            // The file's text up to its end or an escape goes to the decoder at once.
            const size_t end = std::min(text.find_first_of("\\\"", at), text.size());
            const std::string_view run = text.substr(at, end - at);
            // Empty when the next character is a quote or a backslash, which then goes through
            // Take below.
            if (!run.empty()) {
                // A JSON text holds a control character only escaped.
                if (std::ranges::any_of(run, [](char c) { return static_cast<unsigned char>(c) < 0x20; }) ||
                    !_decoder.Add(run, _decoded)) {
                    _isSound = false;
                    break;
                }
                // Checked before the flush, so no more than the largest file is ever written out.
                _fileBytes = _written + _decoded.size();
                if (_fileBytes > _largestFile) {
                    _isTooLarge = true;
                    _isSound = false;
                    break;
                }
                if (_decoded.size() >= WritePiece) Flush();
                at = end;
                continue;
            }
        }
        if (!Take(text[at++])) _isSound = false;
    }
    return _isSound;
}

bool ChatUploadBody::Take(char c) {
    if (_isInFile) return TakeFileCharacter(c);
    if (_hasEnded) return IsJsonSpace(c);
    if (!_hasBegun) {
        if (IsJsonSpace(c)) return true;
        if (c != '{') return false;
        _hasBegun = _expectsKey = true;
        _depth = 1;
        _fields.push_back(c);
        return true;
    }
    if (_fields.size() >= LongestFields) return false;
    _fields.push_back(c);
    if (_isInString) {
        // Sixteen characters are enough to tell "data" with its quotes from other keys, and a
        // longer key cannot grow the buffer.
        if (_isKey && _lastKey.size() < 16) _lastKey.push_back(c);
        if (_isEscaped) {
            _isEscaped = false;
        } else if (c == '\\') {
            _isEscaped = true;
        } else if (c == '"') {
            _isInString = false;
        }
        return true;
    }
    if (IsJsonSpace(c)) return true;
    // White space has returned already, so this is the first real character after the colon. A
    // value that is no text is kept in the fields, where Finish refuses it.
    if (_isFileNext) {
        _isFileNext = false;
        if (c == '"') {
            // The file's text is left out of the fields, which hold an empty text in its place.
            _isInFile = _hasFile = true;
            return true;
        }
    }
    switch (c) {
        case '"':
            _isInString = true;
            _isKey = _depth == 1 && _expectsKey;
            if (_isKey) _lastKey = "\"";
            _expectsKey = false;
            break;
        case ':':
            if (_depth == 1) {
                if (_lastKey == "\"data\"") {
                    if (_hasFile) return false;
                    _isFileNext = true;
                }
                _lastKey.clear();
            }
            break;
        case ',': _expectsKey = _depth == 1; break;
        case '{':
        case '[': ++_depth; break;
        // Both kinds of bracket are counted alike here; whether they match is left to the parser
        // in Finish.
        case '}':
        case ']':
            if (--_depth == 0) _hasEnded = true;
            break;
        default: break;
    }
    return true;
}

bool ChatUploadBody::TakeFileCharacter(char c) {
    if (_unicodeLeft > 0) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // Each hex digit moves the earlier ones up by four bits: 0041 ends as 0x41, the letter A,
        // which goes on to the decoder like a plain one.
        _unicode = _unicode << 4 | static_cast<unsigned>(std::stoi(std::string(1, c), nullptr, 16));
        if (--_unicodeLeft > 0) return true;
        // Only a character of the base64 alphabet, or white space, may be escaped so.
        if (_unicode >= 0x80) return false;
        c = static_cast<char>(_unicode);
    } else if (_isEscaped) {
        _isEscaped = false;
        switch (c) {
            case 'u':
                _unicodeLeft = 4;
                _unicode = 0;
                return true;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case 't': c = '\t'; break;
            case 'f': c = '\f'; break;
            case 'b': c = '\b'; break;
            case '"':
            case '\\':
            case '/': break;
            default: return false;
        }
    } else if (c == '\\') {
        _isEscaped = true;
        return true;
    } else if (c == '"') {
        // The opening quote is in the fields already.
        _isInFile = false;
        _fields.push_back('"');
        return true;
    } else if (static_cast<unsigned char>(c) < 0x20) {
        return false;
    }
    if (!_decoder.Add(std::string_view(&c, 1), _decoded)) return false;
    _fileBytes = _written + _decoded.size();
    if (_fileBytes > _largestFile) {
        _isTooLarge = true;
        return false;
    }
    return true;
}

void ChatUploadBody::Flush() {
    for (size_t at = 0; at < _decoded.size();) {
        // A write may take only part of the bytes, so the loop goes on from where it stopped; one
        // that a signal interrupted is tried again.
        const ssize_t written = ::write(_file, _decoded.data() + at, _decoded.size() - at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error(fmt::format("The upload cannot be kept: {}", std::strerror(errno)));
        at += static_cast<size_t>(written);
    }
    _written += _decoded.size();
    _decoded.clear();
}

Data ChatUploadBody::Finish() {
    if (!_isSound || !_hasEnded) throw Refusal("The upload is no whole JSON object");
    // The decoder must have ended on a whole group before the last bytes, which Add may have held
    // back below WritePiece, are written.
    if (!_decoder.IsWhole()) throw Refusal("The file is no base64");
    Flush();
    const std::optional<Data> fields = Data::FromJson(_fields);
    if (!fields || !fields->IsMap()) throw Refusal("The upload is no JSON object");
    // Take left an empty text in place of the file. A missing field, a number, or text under a key
    // spelled with escapes, which Take does not recognise, fails here.
    if (const Data& data = (*fields)["data"]; !data.IsString() || !data.AsString().empty())
        throw Refusal("The upload holds no file");
    return *fields;
}

}  // namespace QFN::Server
