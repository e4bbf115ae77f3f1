/*
 * Looks up texts by id, first through the game's function and then in the shipped English, and
 * fills a node's Text with the result when the node wakes.
 */
#include "engine/assets/TextId.h"

#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"

namespace QFN {

std::string Translator::Translate(std::string_view id) const {
    if (auto text = Find(id)) return std::move(*text);
    Log::Error("There is no text {}", id);
    return std::string(id);
}

std::optional<std::string> Translator::Find(std::string_view id) const {
    // An unset function and an id it does not know both fall through to the English. If that fails
    // too, Translate shows the id.
    if (auto text = lookUp ? lookUp(id) : std::nullopt) return text;
    const Data* english = _english ? _english->Find(id) : nullptr;
    return english ? std::optional(english->ToText()) : std::nullopt;
}

void TextId::Describe(TypeBuilder<TextId>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(id);
    type.TextIds({"id"});
}

void TextId::OnWake() {
    Text& text = GetNode().Require<Text>();
    if (text.GetText().empty()) text.SetText(System<Translator>().Translate(id));
}

void RegisterAssetTypes(TypeRegistry& registry) { registry.Add<TextId>(); }

}  // namespace QFN
