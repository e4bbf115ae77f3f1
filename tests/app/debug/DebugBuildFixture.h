#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/debug/DebugScreenController.h"
#include "core/AppDefinesConverter.h"
#include "engine/scene/Node.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"

namespace QFN {

/// A build with the debug switch on, which is how developers reach the tools.
class DebugBuildFixture : public PopupFixture {
protected:
    void SetUp() override {
        _wasDebug = std::exchange(AppDefinesConverter::QfnDebug, true);
        PopupFixture::SetUp();
    }
    void TearDown() override {
        PopupFixture::TearDown();
        AppDefinesConverter::QfnDebug = _wasDebug;
    }

    void ShowDebugScreen() {
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::DebugScreen);
        Settle();
    }
    [[nodiscard]] DebugScreenController& DebugScreen() {
        return driver->FindVisible("DebugScreen").at(0)->Require<DebugScreenController>();
    }
    /// The controller of that panel of the debug screen, opened on top.
    template <class T>
    T& Open(std::string_view id) {
        DebugScreen().ShowPanel(std::string(id));
        Frames(2);
        return *DebugScreen().TopPanel()->GetInChildren<T>();
    }

private:
    bool _wasDebug = false;
};

}  // namespace QFN
