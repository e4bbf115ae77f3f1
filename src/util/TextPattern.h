#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace QFN {

/// A regular expression, compiled once, in the syntax of the game's one engine for them, which runs in time linear in
/// the text: no back-references or look-arounds. Safe to share between threads.
class TextPattern {
public:
    /// Throws std::invalid_argument, with the engine's reason, for a pattern that does not compile.
    explicit TextPattern(std::string_view pattern, bool ignoreCase = false);
    ~TextPattern();
    TextPattern(TextPattern&&) noexcept;
    TextPattern& operator=(TextPattern&&) noexcept;

    /// Whether the whole text matches.
    [[nodiscard]] bool Matches(std::string_view text) const;
    /// Whether a part of it does.
    [[nodiscard]] bool Finds(std::string_view text) const;
    /// The whole text's match: the text and then each group, "" for one that took no part.
    [[nodiscard]] std::optional<std::vector<std::string>> MatchGroups(std::string_view text) const;
    /// The first part that matches.
    [[nodiscard]] std::optional<std::string> First(std::string_view text) const;
    /// The first group of each match, in order, or the match itself when the pattern has no group.
    [[nodiscard]] std::vector<std::string> All(std::string_view text) const;
    /// Each match replaced by `replacement`, in which $1 to $9 stand for the groups, $0 for the match and $$ for a $.
    [[nodiscard]] std::string ReplaceAll(std::string text, std::string_view replacement) const;

private:
    std::unique_ptr<re2::RE2> _compiled;
};

}  // namespace QFN
