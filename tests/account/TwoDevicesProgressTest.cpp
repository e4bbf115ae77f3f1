// One account on two devices that play apart: neither device's save undoes what the other reached.
#include "account/login/AccountManager.h"
#include "account/player/PlayerManager.h"
#include "saved_game/GameSerializer.h"
#include "support/TwoDevices.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class TwoDevicesProgress : public TwoDevices {
protected:
    /// The stages that the device's game shows for two levels of Paris.
    std::pair<int, int> Stages() {
        auto& cities = Resolve<LocationManager>();
        const auto stage = [&](std::string_view level) {
            const auto state = cities.GetLevelState(level);
            return state ? state->Stage : -1;
        };
        return {stage("paris2"), stage("paris3")};
    }

    /// Wins a stage of `level` with the server out of reach, and leaves the game.
    void WinOffline(int device, std::string_view level) {
        proxy.CutOffGame();
        UseDevice(device);
        auto& cities = Resolve<LocationManager>();
        cities.InitStateOfLocation("paris");
        ++cities.GetLevelState(level)->Stage;
        Resolve<PlayerManager>().Flush();
        Frames(20);
        (void)TakeErrors();
        Quit();
        proxy.Revive();
    }

    /// Starts the device online, lets the screen change take what its login chose, and saves.
    void PlayOnline(int device) {
        UseDevice(device);
        Frames(60);
        AccountManager::UpdateUserProfile();
        Frames(2);
        Resolve<PlayerManager>().Flush();
        Frames(60);
        AccountManager::UpdateUserProfile();
        Frames(2);
    }

    int StoredStage(std::string_view level) {
        const auto rows = proxy.Backend().Query("SELECT data FROM saves");
        if (rows.empty()) return -1;
        const auto game = GameSerializer::Deserialize(AsBytes(rows.front()["data"].AsString()));
        for (const auto& state : game.Locations.GetOr("paris")->LevelStates)
            if (state && state->SourceUid == level) return state->Stage;
        return -1;
    }
};

TEST_F(TwoDevicesProgress, KeepTheLevelsThatEachWonOfflineOnBoth) {
    auto& cities = Resolve<LocationManager>();
    cities.InitStateOfLocation("paris");
    ++cities.GetLevelState("paris1")->Stage;
    Resolve<PlayerManager>().Flush();
    Frames(60);
    UseDevice(1);
    ASSERT_EQ(Stages(), std::pair(0, 0)) << "the tablet took the phone's game, of more stars";

    WinOffline(1, "paris2");
    WinOffline(0, "paris3");
    PlayOnline(1);
    EXPECT_EQ(Stages(), std::pair(1, 0)) << "the tablet, online";
    PlayOnline(0);
    EXPECT_EQ(Stages(), std::pair(1, 1)) << "the phone, whose save has as many stars as the tablet's";
    EXPECT_EQ(std::pair(StoredStage("paris2"), StoredStage("paris3")), std::pair(1, 1)) << "on the server";
    PlayOnline(1);
    EXPECT_EQ(Stages(), std::pair(1, 1)) << "the tablet again";
    Restart();
    Frames(60);
    EXPECT_EQ(Stages(), std::pair(1, 1)) << "kept on its disk";
}

}  // namespace
}  // namespace QFN
