/*
 * Wraps one compiled RE2 expression. The constructor either compiles it or throws, so the other
 * methods use _compiled without checking it. Matching works on views into the caller's text, and
 * whatever is returned is copied into strings first, so no result depends on that text's lifetime.
 */
#include "util/TextPattern.h"

#include <re2/re2.h>

#include <stdexcept>

namespace QFN {
namespace {

re2::StringPiece PieceOf(std::string_view text) { return {text.data(), text.size()}; }

std::string TextOf(const re2::StringPiece& piece) { return {piece.data(), piece.size()}; }

}  // namespace

TextPattern::TextPattern(std::string_view pattern, bool ignoreCase) {
    RE2::Options options;
    options.set_log_errors(false);
    options.set_case_sensitive(!ignoreCase);
    _compiled = std::make_unique<RE2>(PieceOf(pattern), options);
    if (!_compiled->ok())
        throw std::invalid_argument("Bad pattern '" + std::string(pattern) + "': " + _compiled->error());
}

// Defined here because the header only declares RE2, and std::unique_ptr needs the complete type
// to delete it. A moved-from pattern holds no expression and may only be assigned to or destroyed.
TextPattern::~TextPattern() = default;
TextPattern::TextPattern(TextPattern&&) noexcept = default;
TextPattern& TextPattern::operator=(TextPattern&&) noexcept = default;

bool TextPattern::Matches(std::string_view text) const { return RE2::FullMatch(PieceOf(text), *_compiled); }

bool TextPattern::Finds(std::string_view text) const { return RE2::PartialMatch(PieceOf(text), *_compiled); }

std::optional<std::vector<std::string>> TextPattern::MatchGroups(std::string_view text) const {
    // Slot 0 takes the whole match, hence one more than the groups.
    std::vector<re2::StringPiece> groups(size_t(_compiled->NumberOfCapturingGroups()) + 1);
    if (!_compiled->Match(PieceOf(text), 0, text.size(), RE2::ANCHOR_BOTH, groups.data(), int(groups.size())))
        return std::nullopt;
    std::vector<std::string> texts;
    for (const re2::StringPiece& group : groups) texts.push_back(TextOf(group));
    return texts;
}

std::optional<std::string> TextPattern::First(std::string_view text) const {
    re2::StringPiece found;
    if (!_compiled->Match(PieceOf(text), 0, text.size(), RE2::UNANCHORED, &found, 1)) return std::nullopt;
    return TextOf(found);
}

std::vector<std::string> TextPattern::All(std::string_view text) const {
    const int group = _compiled->NumberOfCapturingGroups() > 0 ? 1 : 0;
    std::vector<re2::StringPiece> groups(size_t(group) + 1);
    std::vector<std::string> found;
    for (size_t start = 0; start <= text.size();) {
        if (!_compiled->Match(PieceOf(text), start, text.size(), RE2::UNANCHORED, groups.data(), int(groups.size())))
            break;
        found.push_back(TextOf(groups[size_t(group)]));
        const size_t end = size_t(groups[0].data() + groups[0].size() - text.data());
        // An empty match has to move the start by one, or the loop would find it again without
        // end. For "a*" in "baa" the starts are 0, 1, 3 and 4, and the result is "", "aa", "".
        start = groups[0].empty() ? end + 1 : end;
    }
    return found;
}

std::string TextPattern::ReplaceAll(std::string text, std::string_view replacement) const {
    // In the engine's own form a group is \1 and a backslash is doubled.
    std::string rewrite;
    // Only one digit belongs to a group, so "$12" is group 1 followed by a "2". "$$1" gives the
    // literal "$1", because the second '$' is consumed with the first, and a '$' before anything
    // else stays as it is.
    for (size_t index = 0; index < replacement.size(); ++index) {
        const char next = index + 1 < replacement.size() ? replacement[index + 1] : '\0';
        if (replacement[index] == '$' && next >= '0' && next <= '9') {
            rewrite += '\\';
            rewrite += next;
            ++index;
        } else if (replacement[index] == '$' && next == '$') {
            rewrite += '$';
            ++index;
        } else if (replacement[index] == '\\') {
            rewrite += "\\\\";
        } else {
            rewrite += replacement[index];
        }
    }
    RE2::GlobalReplace(&text, *_compiled, rewrite);
    return text;
}

}  // namespace QFN
