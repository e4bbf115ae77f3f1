/*
 * Expands a definition into the variants it stands for. The `variants` entry is filled in with the
 * style's values, then each of its members yields a copy of the definition, with its name and
 * bundle pasted from that member's values.
 */
#include "content/Variants.h"

namespace QFN::Content {

std::vector<Variant> VariantsOf(const Definition& definition, const Data& style) {
    std::vector<Variant> variants;
    Definition common = definition;
    if (common.value.IsMap()) common.value.AsMap().erase("variants");
    const auto add = [&](const Data& name, const Data& own) {
        Values values(style, own.IsMap() ? own.AsMap() : Data::Map{});
        if (!name.IsNull()) values.parameters.insert_or_assign("variant", name);
        if (!own.IsMap() && !own.IsNull()) values.parameters.insert_or_assign("value", own);
        Definition variant = common;
        // Both pastes need the variant's own values, so they come before the move that gives those
        // values away.
        variant.name = values.Paste(common.name, common.value.origin);
        variant.bundle = values.Paste(common.bundle, common.value.origin);
        variants.push_back({std::move(variant), std::move(values)});
    };

    const Data listed = Values(style).Substitute(definition.value["variants"]);
    if (listed.IsNull()) add({}, {});
    if (listed.IsMap()) {
        for (const auto& [name, own] : listed.AsMap()) add(name, own);
    } else {
        for (const Data& name : listed.AsList()) add(name, {});
    }
    return variants;
}

}  // namespace QFN::Content
