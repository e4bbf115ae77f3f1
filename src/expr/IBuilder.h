#pragma once

#include "engine/runtime/TypeBuilder.h"

namespace QFN {

/// What conditions know as "builder".
class IBuilder : public Object {
public:
    static void Describe(TypeBuilder<IBuilder>& type) { QFN_MEMBERS(HasBuilding); }

    [[nodiscard]] virtual bool HasBuilding(const std::string& buildingUid) const = 0;
};

/// For checking configs, where nothing has to be built.
class FakeBuilder : public IBuilder {
public:
    [[nodiscard]] bool HasBuilding(const std::string&) const override { return true; }
};

}  // namespace QFN
