#pragma once

#include "app/GameTypes.h"
#include "base/Log.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/UiFixture.h"

namespace QFN {

/// The shipped widgets without the game. An error line that a test does not take fails it.
class WidgetFixture : public UiFixture {
protected:
    WidgetFixture() { RegisterGameTypes(TypeRegistry::Shared()); }
    ~WidgetFixture() override { EXPECT_EQ(log.errors, std::vector<std::string>()); }

    template <class T>
    T& Make(const char* name) {
        return Asset<Template>(name)->Instantiate<T>(&root);
    }

    static const std::string& TextOf(const Component& widget, std::string_view node) {
        return widget.GetNode().Find(node)->Require<Text>().GetText();
    }

    void Pass(double seconds) { engine.Step(static_cast<int>(std::ceil(seconds * 60))); }
    size_t TakeErrors() { return std::exchange(log.errors, {}).size(); }

    Log::Capture log;
};

}  // namespace QFN
