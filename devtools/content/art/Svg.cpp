/*
 * Edits SVG as plain text, without building a tree. One scanner finds a tag with its attributes,
 * and measuring, nesting and image replacement all rest on it. To replace an image, the drawing
 * found for it is measured, fitted to the image's box and nested as an inner svg element, with its
 * ids renamed so that several drawings can share one document.
 */
#include "content/art/Svg.h"

namespace QFN::Content::Svg {
namespace {

using Attributes = OrderedMap<std::string, std::string>;

// A tag's span in the text: begin is at its '<', and end is one past its '>'.
struct Tag {
    size_t begin;
    size_t end;
    Attributes attributes;
};

std::optional<Tag> FindTag(std::string_view svg, std::string_view opening) {
    Tag tag{.begin = svg.find(opening)};
    if (tag.begin == svg.npos) return std::nullopt;
    // Each round takes one quoted value or ends at '>'. Values are skipped whole, so a '>' inside
    // quotes doesn't close the tag. An unclosed quote or tag gives nothing.
    for (size_t at = tag.begin + opening.size();;) {
        const size_t mark = svg.find_first_of("\"'>", at);
        if (mark == svg.npos) return std::nullopt;
        if (svg[mark] == '>') {
            tag.end = mark + 1;
            return tag;
        }
        const size_t close = svg.find(svg[mark], mark + 1);
        if (close == svg.npos) return std::nullopt;
        const std::string_view before = svg.substr(at, mark - at);
        // The name is what stands before the '=', trimmed. The value is kept as spelled, with
        // entities undecoded; a repeated name keeps its last value.
        tag.attributes[Trim(before.substr(0, before.find('=')))] = svg.substr(mark + 1, close - mark - 1);
        at = close + 1;
    }
}

// Reads "24px" and "24" alike as 24; text that doesn't parse as a number gives the fallback.
float Length(const Attributes& attributes, std::string_view name, float fallback) {
    return ParseNumber<float>(ReplaceAll(attributes.GetOr(name), "px", "")).value_or(fallback);
}

/// Takes the named attributes out, and spells the rest.
std::string Without(Attributes attributes, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) attributes.erase(name);
    std::string text;
    for (const auto& [name, value] : attributes) text += fmt::format(R"( {}="{}")", name, value);
    return text;
}

}  // namespace

std::string Document(Vec2 size, std::string_view elements) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(width="{0}" height="{1}" viewBox="0 0 {0} {1}">{2}</svg>)",
                       size.x, size.y, elements);
}

Attributes RootAttributes(std::string_view svg) {
    const auto root = FindTag(svg, "<svg");
    return root ? root->attributes : Attributes{};
}

std::optional<Vec2> SizeOf(std::string_view svg) {
    Attributes root = RootAttributes(svg);
    const std::string viewBox = root.GetOr("viewBox");
    // The viewBox only fills in what is missing: width="32" with viewBox="0 0 64 48" measures 32
    // by 48.
    if (const auto box = Split(Trim(viewBox), ' '); box.size() == 4) {
        root.try_emplace("width", box[2]);
        root.try_emplace("height", box[3]);
    }
    const Vec2 size{Length(root, "width", 0), Length(root, "height", 0)};
    return size.x > 0 && size.y > 0 ? std::optional(size) : std::nullopt;
}

// The text must have a root with a measurable size, or value() throws.
std::string Nested(std::string_view svg, Rect box, bool stretch, std::string_view idPrefix) {
    Tag root = FindTag(svg, "<svg").value();
    const Vec2 size = SizeOf(svg).value();
    // Without a viewBox the content would keep its own scale instead of fitting the box.
    root.attributes.try_emplace("viewBox", fmt::format("0 0 {} {}", size.x, size.y));
    // This still ends with the root's closing tag, so the format below writes none.
    std::string inside(svg.substr(root.end));
    // Definitions and references get the same prefix and still match: with "n1-", id="a" becomes
    // id="n1-a" and url(#a) becomes url(#n1-a).
    for (const std::string_view mark : {" id=\"", " id='", "url(#", "href=\"#", "href='#"}) {
        inside = ReplaceAll(inside, mark, fmt::format("{}{}", mark, idPrefix));
    }
    return fmt::format(R"(<svg x="{}" y="{}" width="{}" height="{}" preserveAspectRatio="{}"{}>{})", box.x, box.y,
                       box.width, box.height, stretch ? "none" : "xMidYMid",
                       Without(root.attributes, {"x", "y", "width", "height", "preserveAspectRatio"}), inside);
}

std::string ReplaceImages(std::string_view svg,
                          const std::function<std::optional<std::string>(const std::string&)>& find) {
    std::string result;
    int count = 0;
    // The view moves past each image, so inserted drawings aren't searched for images in turn.
    while (const auto image = FindTag(svg, "<image")) {
        const Attributes& given = image->attributes;
        const auto drawing = find(given.GetOr("href", given.GetOr("xlink:href")));
        result += svg.substr(0, drawing ? image->begin : image->end);
        svg.remove_prefix(image->end);
        if (!drawing) continue;
        if (svg.starts_with("</image>")) svg.remove_prefix(svg.find('>') + 1);

        const Vec2 natural = SizeOf(*drawing).value();
        // A missing side follows from the other by the drawing's proportions. For a 200 by 100
        // drawing, height 50 alone gives width 100, and width 50 alone gives height 25; with
        // neither, the natural size holds.
        const float width = Length(given, "width", Length(given, "height", natural.y) * natural.x / natural.y);
        const Rect box{Length(given, "x", 0), Length(given, "y", 0), width,
                       Length(given, "height", width * natural.y / natural.x)};
        const bool stretch = given.GetOr("preserveAspectRatio") == "none";
        // Attributes that the box doesn't express, such as a transform, move to the group. The
        // running number keeps ids apart even when one drawing is used twice.
        result += fmt::format(
            "<g{}>{}</g>", Without(given, {"href", "xlink:href", "x", "y", "width", "height", "preserveAspectRatio"}),
            Nested(*drawing, box, stretch, fmt::format("n{}-", ++count)));
    }
    return result += svg;
}

}  // namespace QFN::Content::Svg
