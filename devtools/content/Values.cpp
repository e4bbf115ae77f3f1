/*
 * Fills references in content values from parameters and the style sheet, and holds the helpers
 * for merging and matching that other steps share. Substitute walks maps and lists; for a text it
 * calls Fill, which finds each reference and passes it to Evaluate, which calls LookUp and then
 * applies the filters. LookUp goes back to Substitute for style entries, since these may hold
 * references themselves. The depth grows only there, so it counts indirections and not nesting,
 * and stops definitions that lead back to themselves.
 */
#include "content/Values.h"

#include <fnmatch.h>

#include "base/Math.h"
#include "content/Arithmetic.h"

namespace QFN::Content {
namespace {

constexpr std::string_view MergeKey = "<<";
constexpr int MaxIndirections = 32;

/// Tells "<gold|darken 30>" from the tags of rich text and of SVG.
bool IsReference(std::string_view inside) {
    // Only the path before the first '|' is tested, so filters may contain spaces and '#'. A
    // closing tag or one with attributes fails on its '/', space or '='; "b" and "br" are refused
    // by name and so can't be referenced.
    const std::string_view path = inside.substr(0, inside.find('|'));
    const auto isPathLetter = [](unsigned char letter) { return std::isalnum(letter) || std::strchr("_.-", letter); };
    if (path.empty() || path == "b" || path == "br") return false;
    return std::ranges::all_of(path, isPathLetter);
}

// Alpha is written only below 1: (1, 0.5, 0) gives "#ff8000", and with alpha 0.5 "#ff800080".
std::string ColorText(const Color& color) {
    const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
    const std::string rgb = fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
    return color.a < 1 ? fmt::format("{}{:02x}", rgb, byte(color.a)) : rgb;
}

/// Darker, with the weaker channels falling faster, so that a shade stays rich rather than turning grey.
Color Darken(const Color& color, float amount) {
    // The floor of 0.001 avoids dividing by zero for black. With (0.8, 0.4, 0) and 0.5, red falls
    // to 0.4 but green to about 0.14, where plain scaling would give 0.2.
    const float strongest = std::max({color.r, color.g, color.b, 0.001f});
    const auto shade = [&](float channel) {
        return std::pow(channel / strongest, 1 + amount) * strongest * (1 - amount);
    };
    return {shade(color.r), shade(color.g), shade(color.b), color.a};
}

Data Filter(const Data& value, std::string_view filter, Data::Origin origin) {
    const auto words = Split(Trim(filter), ' ');
    const std::string_view name = words[0];
    if (name == "upper") return ToUpper(value.ToText());
    if (name == "lower") return ToLower(value.ToText());

    const auto color = Color::Parse(value.ToText());
    // The amount is the last word, which suits both "darken 30" and "mix #ff0000 30". Whatever
    // matches no filter, or isn't a colour, falls through to the fault at the end.
    const auto percent = ParseNumber<float>(words.back());
    if (color && percent) {
        const float amount = *percent / 100;
        const auto mix = [&](const Color& other) {
            // The other colour takes on this one's alpha first, so mixing leaves transparency
            // alone.
            return ColorText(*color + (other.WithAlpha(color->a) - *color) * amount);
        };
        if (name == "alpha") return ColorText(color->WithAlpha(amount));
        if (name == "darken") return ColorText(Darken(*color, amount));
        if (name == "lighten") return mix(Color::White());
        if (const auto other = Color::Parse(words.size() == 3 ? words[1] : ""); other && name == "mix")
            return mix(*other);
    }
    At(origin, {})
        .Fail(fmt::format("can't apply '{}' to '{}': the filters are upper and lower, and for a colour "
                          "lighten N, darken N, alpha N and mix #colour N",
                          filter, value.ToText()));
}

Data Number(double value) {
    const double whole = std::round(value);
    // Removes rounding noise, so that 3.0000000000000004 becomes the integer 3. The upper limit
    // keeps the cast within int64_t, and infinity and NaN fail the comparison and stay doubles.
    return std::abs(value - whole) < 1e-9 && std::abs(whole) < 1e15 ? Data(static_cast<int64_t>(whole)) : Data(value);
}

size_t EditDistance(std::string_view a, std::string_view b) {
    // Levenshtein distance with a single row: after each letter of `a`, row[j] is the distance
    // from the letters read so far to the first j of `b`. "gold" and "glod" are 2 apart.
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char letter : a) {
        size_t diagonal = row[0]++;
        for (size_t j = 0; j < b.size(); ++j) {
            // row[j] is already new and row[j + 1] still old. The exchange hands back that old
            // value, which is the diagonal of the next column.
            diagonal = std::exchange(row[j + 1], std::min({row[j] + 1, row[j + 1] + 1, diagonal + (letter != b[j])}));
        }
    }
    return row.back();
}

}  // namespace

Values Values::With(const Data::Map& more) const {
    Values values = *this;
    for (const auto& [name, value] : more) values.parameters.insert_or_assign(name, value);
    return values;
}

Data Values::Substitute(const Data& value, int depth) const {
    if (value.IsMap()) return SubstituteMap(value, depth);
    if (value.IsList()) {
        Data::List list;
        for (const Data& item : value.AsList()) list.push_back(Substitute(item, depth));
        return At(value.origin, std::move(list));
    }
    // A text without a reference is left as it is, so "2 * 3" is not worked out, while "<width> /
    // 2" with a width of 10 gives 5.
    if (!value.IsString() || !Contains(value.AsString(), "<")) return value;

    Data filled = Fill(value.AsString(), value.origin, depth);
    // Operators need spaces or brackets around them, so that "<done>/<total>" stays a text.
    if (filled.IsString() && value.AsString().find_first_of(" (-") != std::string::npos) {
        if (const auto result = Calculate(filled.AsString())) return At(value.origin, Number(*result));
    }
    return filled;
}

Data Values::SubstituteMap(const Data& map, int depth) const {
    Data result = At(map.origin, Data::Map{});
    // Bases go in first, so the map's own keys win wherever `<<` stands, and a later base beats an
    // earlier one.
    const Data bases = Substitute(map[MergeKey], depth);
    for (const Data& base : Items(bases)) {
        if (!base.IsMap()) map[MergeKey].Fail("'<<' merges a map, as in '<<: <some.map>'");
        Merge(result, base);
    }
    for (const auto& [key, value] : map.AsMap()) {
        // Merging rather than assigning lets a nested map change part of its base: {x: 1, y: 2}
        // under {y: 3} gives {x: 1, y: 3}.
        if (key != MergeKey) Merge(result.AsMap()[Paste(key, value.origin)], Substitute(value, depth));
    }
    return At(map.origin, std::move(result));
}

std::string Values::Paste(std::string_view text, Data::Origin origin) const {
    return Fill(std::string(text), origin, 0).ToText();
}

// With an id of 3, "<city_<id>>" first becomes "<city_3>", which is then looked up as one name.
// The search ends at position 0, because open - 1 would wrap round and start again from the end.
Data Values::Fill(std::string text, Data::Origin origin, int depth) const {
    // From the right, so that the inner of two nested references comes first and nothing pasted is read again.
    for (size_t open = text.rfind('<'); open != text.npos; open = open == 0 ? text.npos : text.rfind('<', open - 1)) {
        const size_t close = text.find('>', open);
        if (close == text.npos) continue;
        const std::string inside = text.substr(open + 1, close - open - 1);
        // "<i>word</i>" looks like a reference, but its closing tag shows that it is markup.
        if (!IsReference(inside) || Contains(text, fmt::format("</{}>", inside))) continue;
        Data value = Evaluate(inside, origin, depth);
        // A reference that makes up the whole text keeps its type, so it can yield a map, list or
        // number. Within a longer text only something that can be written out is accepted.
        if (open == 0 && close + 1 == text.size()) return value.origin.file ? value : At(origin, std::move(value));
        if (value.IsList() || value.IsMap()) At(origin, {}).Fail(fmt::format("<{}> is no word or number", inside));
        text.replace(open, close - open + 1, value.ToText());
    }
    return At(origin, std::move(text));
}

std::string Values::FillDrawing(std::string_view svg, Data::Origin origin) const {
    std::string filled;
    for (size_t open = svg.find("{{"); open != svg.npos; open = svg.find("{{")) {
        // The origin is a copy that moves along with the text, so a fault names the line of its
        // own placeholder.
        origin.line += static_cast<int>(std::ranges::count(svg.substr(0, open), '\n'));
        const size_t close = svg.find("}}", open);
        if (close == svg.npos) At(origin, {}).Fail("'{{' is not closed");
        const std::string_view inside = Trim(svg.substr(open + 2, close - open - 2));
        filled += svg.substr(0, open);
        // "{{<width> / 2}}" is a sum and is substituted as it stands; "{{gold|darken 30}}" has no
        // brackets and becomes "<gold|darken 30>".
        const bool isSum = Contains(inside, "<") && Calculate(Paste(inside, origin));
        filled += Substitute(At(origin, isSum ? std::string(inside) : fmt::format("<{}>", inside))).ToText();
        svg.remove_prefix(close + 2);
    }
    return filled += svg;
}

Data Values::Evaluate(std::string_view expression, Data::Origin origin, int depth) const {
    const auto parts = Split(expression, '|');
    Data value = LookUp(parts[0], origin, depth);
    for (const std::string_view filter : std::span(parts).subspan(1)) value = Filter(value, filter, origin);
    return value;
}

Data Values::LookUp(std::string_view path, Data::Origin origin, int depth) const {
    const Data here = At(origin, {});
    if (depth > MaxIndirections) here.Fail(fmt::format("<{}> is defined by itself", path));
    const auto steps = Split(path, '.');
    // Raw means taken from the style sheet and not yet substituted. Parameters are used as they
    // are, and one hides a style entry of the same name.
    bool isRaw = !parameters.contains(steps[0]);
    const Data* value = isRaw ? _style->Find(steps[0]) : parameters.Find(steps[0]);
    if (!value) {
        const auto known = KeysOf(Values(*_style, _style->AsMap()).With(parameters).parameters);
        here.Fail(
            fmt::format("<{}> is neither a parameter nor in the style sheet{}", steps[0], Suggestion(steps[0], known)));
    }
    Data resolved;
    for (const std::string_view step : std::span(steps).subspan(1)) {
        // The next step may exist only in what this text refers to or what `<<` brings in, so it
        // is substituted before going deeper. `resolved` is declared outside the loop because
        // `value` points into it from then on.
        if (isRaw && (value->IsString() || value->Find(MergeKey))) {
            value = &(resolved = Substitute(*value, depth + 1));
            isRaw = false;
        }
        const auto index = ParseNumber<size_t>(step);
        // List items are addressed from zero, as in "sizes.0".
        const Data* inner =
            value->IsList() && index && *index < value->AsList().size() ? &value->AsList()[*index] : value->Find(step);
        if (!inner) {
            const auto known = value->IsMap() ? KeysOf(value->AsMap()) : std::vector<std::string>{};
            here.Fail(fmt::format("<{}> has no '{}'; there is: {}", path, step, fmt::join(known, ", ")));
        }
        value = inner;
    }
    return isRaw ? Substitute(*value, depth + 1) : *value;
}

Data At(Data::Origin origin, Data value) {
    value.origin = origin;
    return value;
}

void Merge(Data& base, const Data& over) {
    if (!base.IsMap() || !over.IsMap()) {
        base = over;
        return;
    }
    // A key that `base` lacks is created as null, and the recursion then replaces it whole. A null
    // in `over` also replaces what was there.
    for (const auto& [key, value] : over.AsMap()) Merge(base.AsMap()[key], value);
    if (over.origin.file) base.origin = over.origin;
}

Data WithoutNulls(Data value) {
    if (value.IsList()) {
        for (Data& item : value.AsList()) item = WithoutNulls(std::move(item));
    } else if (value.IsMap()) {
        // Only members of maps go; nulls in lists stay, so positions don't shift. A map that ends
        // up empty is kept.
        value.AsMap().EraseIf([](const auto& member) { return member.second.IsNull(); });
        for (auto& member : value.AsMap()) member.second = WithoutNulls(std::move(member.second));
    }
    return value;
}

// The texts "0" and "false" count as true.
bool IsTrue(const Data& value) {
    if (value.IsBool()) return value.AsBool();
    if (value.IsNumber()) return value.AsDouble() != 0;
    return !value.IsNull() && value != Data("");
}

// The span points into `value` or at it, so the value must outlive it.
std::span<const Data> Items(const Data& value) {
    return value.IsList() || value.IsNull() ? std::span(value.AsList()) : std::span(&value, 1);
}

bool MatchesGlob(std::string_view pattern, std::string_view name) {
    return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(), 0) == 0;
}

std::string Suggestion(std::string_view name, std::span<const std::string> known) {
    const std::string* best = nullptr;
    // Longer names tolerate more errors: the distance must be below 3 for four letters and below 5
    // for ten. On a tie the first candidate stays.
    size_t least = name.size() / 3 + 2;
    for (const std::string& candidate : known) {
        const size_t distance = EditDistance(ToLower(name), ToLower(candidate));
        if (distance >= least) continue;
        least = distance;
        best = &candidate;
    }
    return best ? fmt::format("; did you mean '{}'?", *best) : "";
}

}  // namespace QFN::Content
