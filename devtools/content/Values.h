#pragma once

#include "base/Data.h"

namespace QFN::Content {

/// What `<name>` stands for in one place: the parameters, then the style sheet, which must outlive it.
class Values {
public:
    explicit Values(const Data& style, Data::Map parameters = {}) : parameters(std::move(parameters)), _style(&style) {}

    /// These values and some more, which win.
    [[nodiscard]] Values With(const Data::Map& more) const;

    /// A copy with every `<name>` filled in, arithmetic worked out and `<<` merged.
    [[nodiscard]] Data Substitute(const Data& value) const { return Substitute(value, 0); }
    /// For names and keys, which stay texts.
    [[nodiscard]] std::string Paste(std::string_view text, Data::Origin origin) const;
    /// Fills in every `{{name}}` of a drawing that begins at `origin`.
    [[nodiscard]] std::string FillDrawing(std::string_view svg, Data::Origin origin) const;

    Data::Map parameters;

private:
    [[nodiscard]] Data Substitute(const Data& value, int depth) const;
    [[nodiscard]] Data SubstituteMap(const Data& map, int depth) const;
    /// The text with its values pasted in, or the value itself if it stands alone.
    [[nodiscard]] Data Fill(std::string text, Data::Origin origin, int depth) const;
    /// Evaluates "path|filter|filter".
    [[nodiscard]] Data Evaluate(std::string_view expression, Data::Origin origin, int depth) const;
    [[nodiscard]] Data LookUp(std::string_view path, Data::Origin origin, int depth) const;

    const Data* _style;
};

[[nodiscard]] Data At(Data::Origin origin, Data value);

/// Lays `over` on `base`: maps merge key by key, and anything else replaces.
void Merge(Data& base, const Data& over);

/// Without the members of maps that are null, at any depth.
[[nodiscard]] Data WithoutNulls(Data value);

/// Null, false, zero and the empty text are false.
[[nodiscard]] bool IsTrue(const Data& value);

/// The items of a list; any other value but null is a list of one.
[[nodiscard]] std::span<const Data> Items(const Data& value);

/// Whether a name fits a shell pattern.
[[nodiscard]] bool MatchesGlob(std::string_view pattern, std::string_view name);

/// "; did you mean 'x'?" for the most similar of the known names, or nothing if none is close.
[[nodiscard]] std::string Suggestion(std::string_view name, std::span<const std::string> known);

template <class Map>
[[nodiscard]] std::vector<std::string> KeysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& member : map) keys.emplace_back(member.first);
    return keys;
}

}  // namespace QFN::Content
