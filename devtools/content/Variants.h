#pragma once

#include "content/Build.h"
#include "content/Values.h"

namespace QFN::Content {

/// One of the things that a definition stands for, with the values that fill it in.
struct Variant {
    /// Its name and bundle are final; its value is still to be substituted, and has no `variants` key.
    Definition definition;
    /// `variant` is the variant's name, and its members are parameters; anything but a map is the parameter `value`.
    Values values;
};

/// One for each member of the definition's `variants`, or just one if it has none.
[[nodiscard]] std::vector<Variant> VariantsOf(const Definition& definition, const Data& style);

}  // namespace QFN::Content
