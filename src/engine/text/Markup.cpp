/*
 * Splits a source text into characters that carry their own colour, link and sprite, so that later
 * steps need not see the tags. Reader walks the bytes once: at each place ReadTag either consumes
 * a whole tag or leaves the position alone, and then one character is decoded. Open colours form a
 * stack, while just one link is open at a time.
 */
#include "engine/text/Markup.h"

#include <unicode/utf8.h>

#include "base/Strings.h"

namespace QFN {
namespace {

constexpr std::pair<std::string_view, uint32_t> NamedColors[] = {
    {"black", 0x000000},  {"blue", 0x0000FF}, {"green", 0x00FF00}, {"orange", 0xFF8000},
    {"purple", 0xA020F0}, {"red", 0xFF0000},  {"white", 0xFFFFFF}, {"yellow", 0xFFEB04},
};

std::optional<Color> ParseColor(std::string_view text) {
    for (const auto& [name, rgb] : NamedColors) {
        if (EqualsIgnoreCase(name, text)) return Color::FromRgb(rgb);
    }
    return Color::Parse(text);
}

class Reader {
public:
    Reader(Markup& markup, std::string_view source) : _markup(markup), _source(source) {}

    void Run(bool readTags) {
        while (_next < _source.size()) {
            if (readTags && ReadTag()) continue;
            const std::size_t start = _next;
            UChar32 code = 0;
            U8_NEXT_OR_FFFD(_source, _next, _source.size(), code);
            // Dropped, so that a break written as CR LF counts once; offsets still refer to the
            // source that contains it.
            if (code == '\r') continue;
            Add(code, start, Markup::None);
            if (_link != Markup::None) _markup.links.back().text += _source.substr(start, _next - start);
        }
    }

private:
    void Add(char32_t code, std::size_t offset, int sprite) {
        const auto color = _colors.empty() ? std::nullopt : std::optional(_colors.back());
        _markup.characters.push_back({code, offset, color, _link, sprite});
    }

    bool ReadTag() {
        if (_source[_next] != '<') return false;
        const std::size_t end = _source.find_first_of("<>", _next + 1);
        // A second opening bracket before the closing one makes the first ordinary text, so a lone
        // "less than" sign does not swallow a later tag.
        if (end == _source.npos || _source[end] != '>') return false;
        const std::string_view tag = _source.substr(_next + 1, end - _next - 1);
        const std::size_t equals = tag.find('=');
        std::string_view value = equals == tag.npos ? "" : tag.substr(equals + 1);
        if (value.size() > 1 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (!Apply(tag.substr(0, equals), value)) return false;
        _next = end + 1;
        return true;
    }

    bool Apply(std::string_view name, std::string_view value) {
        if (name == "color") {
            const auto color = ParseColor(value);
            if (!color) return false;
            _colors.push_back(*color);
        } else if (name == "/color") {
            // A stray closing tag is consumed without effect rather than shown.
            if (!_colors.empty()) _colors.pop_back();
        } else if (name == "link") {
            _link = static_cast<int>(_markup.links.size());
            _markup.links.push_back({std::string(value), {}});
        } else if (name == "/link") {
            _link = Markup::None;
        } else if (name == "sprite" && !value.empty()) {
            // _next still points at the tag's opening bracket here, as ReadTag moves on after
            // Apply succeeds, so the sprite's offset is where its tag begins.
            Add(Markup::SpriteCode, _next, static_cast<int>(_markup.sprites.size()));
            _markup.sprites.emplace_back(value);
        } else {
            return false;
        }
        return true;
    }

    Markup& _markup;
    std::string_view _source;
    std::size_t _next = 0;
    std::vector<Color> _colors;
    int _link = Markup::None;
};

}  // namespace

void Markup::Parse(std::string_view source, bool readTags) {
    characters.clear();
    links.clear();
    sprites.clear();
    // A fresh Reader starts with no open tags, so an unclosed colour or link ends with its text.
    Reader(*this, source).Run(readTags);
}

}  // namespace QFN
