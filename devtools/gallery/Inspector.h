#pragma once

#include <string>
#include <vector>

#include "base/Data.h"
#include "base/OrderedMap.h"

namespace QFN {

class Template;

/// What the gallery checks. Nothing wakes while it does. Each fault is one line, which says how to mend it.
namespace Inspector {

using Faults = OrderedSet<std::string>;

/// Classes and fields exist, links are bound, and the assets, texts, states and clip events that are named are there.
[[nodiscard]] Faults CheckTemplate(const Template& tree);

/// The same for a data asset that names its class.
[[nodiscard]] Faults CheckDataAsset(const std::string& name);

/// The sprites, sounds, texts and templates that the code of the registered classes names.
[[nodiscard]] Faults CheckClasses();

}  // namespace Inspector
}  // namespace QFN
