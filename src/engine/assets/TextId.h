#pragma once

#include <functional>
#include <optional>

#include "base/Data.h"
#include "engine/runtime/Asset.h"
#include "engine/scene/Component.h"

namespace QFN {

class TypeRegistry;

/// Turns text ids into texts for templates. A system of the runtime.
class Translator {
public:
    /// The id itself, and an error line, if nobody knows it.
    [[nodiscard]] std::string Translate(std::string_view id) const;
    [[nodiscard]] std::optional<std::string> Find(std::string_view id) const;

    /// The game's texts in the player's language. What it does not know is taken from the shipped English.
    std::function<std::optional<std::string>(std::string_view id)> lookUp;

private:
    Asset<Data> _english = "DefaultTexts";
};

/// Fills the Text of its node on waking, unless code has already.
class TextId : public Component {
public:
    static void Describe(TypeBuilder<TextId>& type);

    std::string id;

private:
    void OnWake() override;
};

void RegisterAssetTypes(TypeRegistry& registry);

}  // namespace QFN
