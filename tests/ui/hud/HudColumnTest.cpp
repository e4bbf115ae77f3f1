#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "account/login/IAccountManager.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/hud/GenericHudManager.h"

namespace QFN {
namespace {

/// The city map with the buttons of the HUD's right side, each switched on whether or not it is wanted.
class HudColumnTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }

    [[nodiscard]] Node& Button(std::string_view name) {
        Node* node = Resolve<GenericHudManager>().GetNode().Find(fmt::format("safe/items/right/buttons/{}", name));
        if (!node) throw std::runtime_error(fmt::format("no {} in the HUD's column", name));
        return *node;
    }

    /// The daily tour's button as the open tour shows it.
    [[nodiscard]] Node& TourSlot() { return *Button("DailyEventWidget").Find("widget/slot"); }

    void Show(const std::vector<std::string>& names) {
        for (const auto& name : names) Button(name).SetActive(true);
        TourSlot().SetActive(true);
        Pass(0.6);
        Layout::Flush();
    }

    /// Set HUD_SHOTS to a folder to see the map as the test leaves it.
    void Shot(std::string_view name) {
        const char* folder = std::getenv("HUD_SHOTS");
        if (!folder) return;
        std::filesystem::create_directories(folder);
        const auto png = System<Renderer>().Screenshot().EncodePng();
        std::ofstream(fmt::format("{}/{}.png", folder, name), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

TEST_F(HudColumnTest, TheRightSideButtonsThatShowStackWithoutCoveringEachOther) {
    const std::vector<std::string> all{"DailyEventWidget", "MischiefNewsHudButton", "SideMapEventHud",
                                       "RewardsContactHudButton"};
    for (const auto& shown : std::vector<std::vector<std::string>>{{"DailyEventWidget", "MischiefNewsHudButton"},
                                                                   {"MischiefNewsHudButton", "RewardsContactHudButton"},
                                                                   all}) {
        for (const auto& name : all) Button(name).SetActive(false);
        Show(shown);
        for (std::size_t upper = 0; upper + 1 < shown.size(); ++upper) {
            const Rect above = Button(shown[upper]).WorldRect(), below = Button(shown[upper + 1]).WorldRect();
            EXPECT_LE(below.Max().y, above.Min().y) << shown[upper + 1] << " reaches up into " << shown[upper];
            EXPECT_NEAR(below.Max().x, above.Max().x, 1) << "the column keeps its right edge";
        }
    }
    // The first one to show takes the top place, under the events' area.
    for (const auto& name : all) Button(name).SetActive(false);
    Show({"MischiefNewsHudButton"});
    const float top = Button("MischiefNewsHudButton").WorldRect().Max().y;
    Show({"DailyEventWidget"});
    EXPECT_NEAR(Button("DailyEventWidget").WorldRect().Max().y, top, 1);
    Shot("map-daily-and-news");

    // A tour that is not open to the player yet keeps no place above the news but the column's spacing.
    TourSlot().SetActive(false);
    Pass(0.2);
    Layout::Flush();
    EXPECT_NEAR(Button("MischiefNewsHudButton").WorldRect().Max().y, top, 17);
}

}  // namespace
}  // namespace QFN
