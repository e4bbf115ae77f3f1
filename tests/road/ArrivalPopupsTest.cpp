// The pop-ups that the map opens by itself on the first hour's road, one at a time.
#include "account/player/IPlayerManager.h"
#include "base/TypeName.h"
#include "drive/Driver.h"
#include "drive/Road.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/RoadFixture.h"
#include "ui/framework/modals/IModalsManager.h"
#include "ui/framework/views/BaseController.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

/// A new player's road, lessons and all, watched frame by frame.
class ArrivalPopupsTest : public RoadFixture {
protected:
    void SetUp() override { Watch(); }

    /// Launches the game anew on the data folder, and watches it.
    void Watch() {
        Relaunch();
        Await("the start-up", [this] { return driver->road.Ready() != nullptr; });
        Resolve<IModalsManager>().ModalShown.Add(
            _owner, [this](IController& shown) { this->shown.push_back(TypeName(typeid(shown))); });
        Runtime::Current().On(Phase::LateUpdate).Add(_owner, [this] {
            if (PopupsOnScreen() > 1) ++framesWithTwo;
        });
    }

    /// The pop-up windows drawn now, those that leave among them.
    static int PopupsOnScreen() {
        int seen = 0;
        for (const Node* root : System<Scene>().Roots()) {
            const Node* layer = root->Find("popups/modals");
            if (!layer) continue;
            for (const Node* popup : layer->Children()) seen += popup->IsActiveInTree() && Driver::IsSeen(*popup);
        }
        return seen;
    }

    std::vector<std::string> shown;
    int framesWithTwo = 0;

private:
    std::shared_ptr<Object> _owner = std::make_shared<Object>();
};

// Back on the map after the third level, the day's collection introduces itself, and the fourth level's start opens
// once it has gone: it came in two frames after the collection's close, and the two stood together while the first
// left.
TEST_F(ArrivalPopupsTest, TheDaysCollectionGoesBeforeTheFourthLevelsStartWhichWaitsForItToLeave) {
    for (const char* level : {"special0", "paris1", "paris2"}) PlayLevel(level);
    shown.clear();
    framesWithTwo = 0;
    PlayLevel("paris3");
    const auto collection = std::ranges::find(shown, "DailyCollectGameEventModalController");
    ASSERT_NE(collection, shown.end()) << fmt::to_string(fmt::join(shown, ", "));
    EXPECT_NE(std::find(collection, shown.end(), "StartLevelController"), shown.end())
        << fmt::to_string(fmt::join(shown, ", "));
    EXPECT_EQ(framesWithTwo, 0) << "frames with two pop-ups on the screen";
}

// A start of the game offers one promotion by itself at most: a restart past the sixth level brought the news, with
// their gift, as the map opened, and the survey after the next level, each with its reward.
TEST_F(ArrivalPopupsTest, ARestartOffersOnePromotionByItself) {
    Resolve<ILocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<ILocationManager>(), Resolve<IPlayerManager>().Player(), 1, 6);
    Watch();
    PlayLevel("paris7");
    Watch();
    shown.clear();
    PlayLevel("paris8");
    PlayLevel("paris9");
    EXPECT_EQ(std::ranges::count(shown, "GenericPromoController"), 1) << fmt::to_string(fmt::join(shown, ", "));
}

}  // namespace
}  // namespace QFN
