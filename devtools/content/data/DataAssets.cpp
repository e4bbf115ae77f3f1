/*
 * Turns the definitions of data and fonts into assets. A data definition that is not abstract is
 * resolved once per variant: its parameters are filled in, its base is resolved in the same way
 * with those parameters, and its own fields are laid over the result. A font is either copied
 * whole or stored as a face that names a collection, which fonts can share.
 */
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

    // What the definition gives its base is filled in with its own parameters first, and does not
    // replace one that is already set: with a size of 5 in params and 7 in with, the base sees 5.
    const Data with = values.Substitute(source["with"]);
    for (const auto& [name, value] : with.AsMap()) values.parameters.try_emplace(name, value);
    Data result;
    if (const Data name = values.Substitute(source["extends"]); !name.IsNull()) {
        const auto base = sources.find(name.AsString());
        if (base == sources.end()) {
            name.Fail(fmt::format("there is no '{}' to extend{}", name.AsString(),
                                  Suggestion(name.AsString(), KeysOf(sources))));
        }
        // The depth starts at 0, so 33 steps of extends resolve and the next one fails, whether it
        // closes a circle or just ends a long chain.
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
    // Abstract definitions are listed too, since others may extend them. The pointers lead into
    // the list above, which must stay unchanged while the work runs.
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
    const auto fonts = build.Definitions("fonts");
    // The faces of one collection share it, which ships once as a binary asset named after its file.
    std::map<std::filesystem::path, Definition> collections;
    // The collections are gathered before any font is added, so the work below only has to look
    // them up.
    for (const Definition& font : fonts) {
        build.Attempt([&] {
            if (!font.value.IsMap()) return;
            const std::filesystem::path file = build.Installed(font.value["file"]);
            if (!font.value["face"].IsInt()) font.value.Fail("give the number of the collection's face, from 0");
            // The first font that names a file decides the collection's bundle; later faces of
            // that file change nothing.
            collections.try_emplace(file,
                                    Definition{file.filename().string(), font.value["file"], font.bundle, font.file});
        });
    }
    build.ForEach(fonts, [&](const Definition& font) {
        if (!font.value.IsMap())
            return build.Add(font, AssetKind::Font, ReadBytes(build.Installed(font.value)).value());
        const Definition& collection = collections.at(build.Installed(font.value["file"]));
        Data::Map face;
        face.try_emplace("file", collection.name);
        face.try_emplace("face", font.value["face"].AsInt());
        build.Add(font, AssetKind::Font, Data(std::move(face)).ToBinary());
    });
    for (const auto& [file, collection] : collections)
        build.Attempt([&] { build.Add(collection, AssetKind::Binary, ReadBytes(file).value()); });
}

}  // namespace QFN::Content
