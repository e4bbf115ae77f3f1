#include "content/data/DataAssets.h"

#include "content/Variants.h"

namespace QFN::Content {
namespace {

constexpr int LongestAncestry = 32;

using Sources = std::map<std::string, const Data*, std::less<>>;

/// The parameters in `values` win over the definition's own defaults and over what it gives its base.
Data Resolve(const Data& source, Values values, const Sources& sources, int depth) {
    if (source.IsList()) return values.Substitute(source);
    for (const auto& [name, fallback] : source["params"].AsMap()) {
        if (!values.parameters.contains(name)) values.parameters.insert_or_assign(name, values.Substitute(fallback));
    }
    Data own = source;
    for (const char* key : {"params", "with", "extends", "abstract", "variants"}) own.AsMap().erase(key);

    const Data with = values.Substitute(source["with"]);
    for (const auto& [name, value] : with.AsMap()) values.parameters.try_emplace(name, value);
    Data result;
    if (const Data name = values.Substitute(source["extends"]); !name.IsNull()) {
        const auto base = sources.find(name.AsString());
        if (base == sources.end()) {
            name.Fail(fmt::format("there is no '{}' to extend{}", name.AsString(),
                                  Suggestion(name.AsString(), KeysOf(sources))));
        }
        if (depth > LongestAncestry) name.Fail(fmt::format("'{}' extends itself", name.AsString()));
        result = Resolve(*base->second, values, sources, depth + 1);
    }
    Merge(result, values.Substitute(own));
    return result;
}

}  // namespace

void ForEachResolved(Build& build, std::string_view folder,
                     const std::function<void(const Definition&, const Data&)>& work) {
    const auto definitions = build.Definitions(folder);
    Sources sources;
    for (const Definition& definition : definitions) sources[definition.name] = &definition.value;
    build.ForEach(definitions, [&](const Definition& definition) {
        if (IsTrue(definition.value["abstract"])) return;
        for (const auto& [variant, values] : VariantsOf(definition, build.Style())) {
            work(variant, WithoutNulls(Resolve(variant.value, values, sources, 0)));
        }
    });
}

void CompileData(Build& build) {
    ForEachResolved(build, "data",
                    [&](const Definition& asset, const Data& value) { build.Add(asset, AssetKind::Data, value); });
}

void CopyFonts(Build& build) {
    build.ForEach(build.Definitions("fonts"), [&](const Definition& font) {
        build.Add(font, AssetKind::Font, ReadBytes(build.Installed(font.value)).value());
    });
}

}  // namespace QFN::Content
