// The running game and another device of its account on one server: what one is given, the other never undoes.
#include <gmock/gmock.h>

#include "account/player/GrantsLedger.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerManager.h"
#include "core/device/MultiDevice.h"
#include "economy/wallet/WalletManager.h"
#include "rpc/StoreMessages.h"
#include "saved_game/LedgerMark.h"
#include "server/Backend.h"
#include "support/FormChannel.h"
#include "support/OtherDevice.h"
#include "support/PopupFixture.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class TwoDevices : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        tablet.emplace(Backend(), MultiDevice::GetUserId());
    }

    int64_t Coins() { return Resolve<IWalletManager>().Balance().GetValueFor("regular"); }
    PBGame::PBPlayer& Game() { return Resolve<IPlayerManager>().Player().PlayerDO(); }
    int StoredStars() {
        const auto rows = Backend().Query("SELECT stars FROM saves");
        return rows.empty() ? -1 : static_cast<int>(rows.front()["stars"].AsInt());
    }
    /// Wins a stage more than any save holds, and waits until the server has the game's save.
    void SaveWithMoreStars() {
        const int stars = StoredStars();
        auto& cities = Resolve<ILocationManager>();
        cities.InitStateOfLocation("paris");
        ++cities.GetLevelState(fmt::format("paris{}", ++wins))->Stage;
        Resolve<PlayerManager>().Flush();
        Await("the game's save on the server", [&] { return StoredStars() > stars; });
    }

    /// The tablet buys coins_2, credits it in its own game and saves that.
    PBGame::PBGrant TabletBuys(const std::string& order) {
        FormAs(Backend(), MultiDevice::GetUserId(), "store.charge",
               {{"product", "tamsprig.coins.2"}, {"order_id", order}});
        RPC::Store::PurchaseProduct purchase;
        purchase.ProductId = "tamsprig.coins.2";
        purchase.OrderId = order;
        const PBGame::PBGrant grant = tablet->Send(std::move(purchase)).Grant.value();
        tablet->game.Wallet->WalletCurrency["regular"].Bought += 2750;
        tablet->game.IAPHistory.push_back({.Uid = "coins_2", .PriceUSD = 4.99, .OrderId = order});
        EXPECT_TRUE(LedgerMark::Take(*tablet->game.Ledger, grant.Id));
        RPC::Store::ConsumePurchase consume;
        consume.OrderId = order;
        tablet->Send(std::move(consume));
        EXPECT_FALSE(tablet->Save().ServerData);
        return grant;
    }

    std::optional<OtherDevice> tablet;
    int wins = 0;
};

// The tablet's purchase reaches the server in its save; the game's own save, of more progress, takes its place: the
// order comes back to the game, which credits it once, and the game's next saves hold it.
TEST_F(TwoDevices, APurchaseOnOneDeviceSurvivesTheOthersSaveAndIsCreditedOnce) {
    Resolve<PlayerManager>().Flush();
    Await("the game's first save", [&] { return StoredStars() >= 0; });
    tablet->game = GameSerializer::Snapshot(Game());
    const int64_t before = Coins();
    const PBGame::PBGrant order = TabletBuys("tablet-order-1");
    SaveWithMoreStars();

    Restart();
    Await("the tablet's order", [&] { return Coins() == before + 2750; });
    EXPECT_TRUE(Resolve<IPlayerManager>().Player().HasCreditedOrder("tablet-order-1"));
    EXPECT_TRUE(LedgerMark::Holds(*Game().Ledger, order.Id));
    Resolve<PlayerManager>().Flush();
    Restart();
    Frames(120);
    EXPECT_EQ(Coins(), before + 2750) << "credited once";
}

// The server lost its database, and counts the account's VIP coins as none but an operator's gift since: the game keeps
// its own count, which its next save hands back to the server with the gift.
TEST_F(TwoDevices, AServerThatLostItsDatabaseLeavesTheVIPCoinsAsTheyWere) {
    const auto vip = [&] { return Resolve<IWalletManager>().Balance().GetValueFor("vip"); };
    const auto counted = [&] {
        const auto rows = Backend().Query("SELECT vip_coins FROM players");
        return rows.empty() ? -1 : rows.front()["vip_coins"].AsInt();
    };
    Backend().GrantGift(MultiDevice::GetUserId(), "vip", 60);
    Restart();
    Await("the login's count", [&] { return vip() == 60; });
    Resolve<PlayerManager>().Flush();
    Frames(20);
    for (const char* table : {"players", "saves", "grants", "ledger_marks", "gifts", "vip_claims", "ledger_book"})
        Backend().Query(fmt::format("DELETE FROM {}", table).c_str());

    Restart();
    Frames(60);
    EXPECT_EQ(vip(), 60);
    Backend().GrantGift(MultiDevice::GetUserId(), "vip", 5);
    Resolve<PlayerManager>().Flush();
    Await("the count handed back", [&] { return counted() == 65; });
    Restart();
    Frames(60);
    EXPECT_EQ(vip(), 65);
}

}  // namespace
}  // namespace QFN
