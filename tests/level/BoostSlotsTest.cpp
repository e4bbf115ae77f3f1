/*
 * Checks how boosters are offered before a level: the list item, the older slot, the pop-up that
 * suggests one, and the panel that lays the items out. A booster's state follows from stock,
 * equipping and lock, so the tests arrange these first and then create the widget or refresh it.
 * Clicks go through the real buttons, and their effect is read from the inventory and from which
 * child nodes are active. The panel's tests add a replaceable video check and a small level
 * config.
 */
#include <gmock/gmock.h>

#include <gmock/gmock.h>
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "ui/framework/locks/LockManager.h"

#include "core/context/ScopedContext.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "level/LevelPopupFixture.h"
#include "level/boosters/BoostersManager.h"
#include "level/popups/UseBoost.h"
#include "level/views/BoostSlots.h"
#include "level/views/BoostsListPanel.h"
#include "platform/ads/IVideoAdConditionValidator.h"
#include "support/NamedLinks.h"
#include "support/TestConfig.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class BoostSlotsTest : public LevelPopupFixture {
protected:
    /// The three boosters that make a power-up open at paris13.
    void Unlock() {
        auto& cities = Resolve<ILocationManager>();
        // The location's state is set up first, as the level state fetched next belongs to it and
        // is written through its pointer.
        cities.InitStateOfLocation("paris");
        cities.GetLevelState("paris13")->Stage = 1;
    }
    // Adds the difference, which may be negative: going from 1 to 0 adds -1.
    void SetCount(const std::string& uid, int count) { Items().AddBooster(uid, count - Items().GetBoosterAmount(uid)); }
    [[nodiscard]] std::shared_ptr<const PBConfig::BoosterConfig> Config(const std::string& uid) {
        return Resolve<IConfig>().Get<PBConfig::BoosterConfig>().Find(uid);
    }
    // Makes a fresh item from the template under a list node of its own. Tests set the stock and
    // the lock before calling it, since Init is where the item gets its state. A request for more
    // of a booster lands in addMore by its uid.
    BoostListItem& MakeItem(const std::string& uid) {
        auto& item = Asset<Template>("BoostListButton")->Instantiate<BoostListItem>(&Node::Create("list"));
        item.Init(Config(uid), Items(), Resolve<IBoosterManager>(), Resolve<ILockManager>(),
                  Resolve<ILocalizationManager>(),
                  [this](const PBConfig::BoosterConfig& config) { addMore.push_back(config.Uid); });
        return item;
    }
    // The path must exist in the template, because the found node is dereferenced without a check.
    static bool Shown(const BoostListItem& item, std::string_view path) {
        return item.GetNode().Find(path)->IsActive();
    }
    static Button& EquipButton(const BoostListItem& item) { return item.GetNode().Find("face")->Require<Button>(); }

    // Uids in the order in which the items asked for more.
    std::vector<std::string> addMore;
};

TEST_F(BoostSlotsTest, TheStateFollowsOwningBeforeTheLock) {
    using State = BoostItemSlot::State;
    // Owning is weighed first: an owned booster is Equipped or NotEquipped even while locked.
    // Without one, the lock decides between Locked and HaveNo, and an equipped flag left over
    // without stock still gives HaveNo.
    const struct {
        bool Has, Equipped, Locked;
        State Expected;
    } cases[] = {{true, true, false, State::Equipped},    {true, false, false, State::NotEquipped},
                 {true, false, true, State::NotEquipped}, {true, true, true, State::Equipped},
                 {false, false, true, State::Locked},     {false, false, false, State::HaveNo},
                 {false, true, false, State::HaveNo}};
    for (const auto& [has, equipped, locked, expected] : cases)
        EXPECT_EQ(BoostItemSlot::GetState(has, equipped, locked), expected) << has << equipped << locked;
}

TEST_F(BoostSlotsTest, ALockedBoosterInStockShowsItsCountAndEquipsAndUnequipsWithAScale) {
    SetCount("bomb", 2);
    // Guards the premise that bomb is still locked; the two in stock must prevail over that.
    ASSERT_TRUE(Resolve<ILockManager>().IsLocked("bomb", LockItemType::Booster));
    BoostListItem& item = MakeItem("bomb");
    EXPECT_EQ(item.CurrentState(), BoostSlotState::NotEquipped);
    EXPECT_TRUE(Shown(item, "count"));
    EXPECT_EQ(item.GetNode().Find("count/label")->Require<Text>().GetText(), "2");
    EXPECT_FALSE(Shown(item, "lock"));
    EXPECT_TRUE(EquipButton(item).IsInteractable());

    EquipButton(item).Click();
    EXPECT_EQ(item.CurrentState(), BoostSlotState::Equipped);
    EXPECT_TRUE(Items().IsEquippedAutoBooster("bomb"));
    EXPECT_TRUE(Shown(item, "selected"));
    // The selected mark takes the place of the count for as long as the booster is equipped.
    EXPECT_FALSE(Shown(item, "count"));
    EXPECT_FLOAT_EQ(item.GetNode().Find("bg")->Scale().x, 1.2f);

    EquipButton(item).Click();
    EXPECT_EQ(item.CurrentState(), BoostSlotState::NotEquipped);
    EXPECT_FALSE(Items().IsEquippedAutoBooster("bomb"));
    EXPECT_FLOAT_EQ(item.GetNode().Find("bg")->Scale().x, 1.f);
}

TEST_F(BoostSlotsTest, WithoutStockALockedBoosterShowsItsLockAndAnOpenOneAsksForMore) {
    SetCount("bomb", 0);
    BoostListItem& locked = MakeItem("bomb");
    EXPECT_EQ(locked.CurrentState(), BoostSlotState::Locked);
    EXPECT_TRUE(Shown(locked, "lock"));
    EXPECT_TRUE(Shown(locked, "bg/lockedIcon"));
    EXPECT_FALSE(Shown(locked, "bg/icon"));
    // A tap says which level unlocks it, equips nothing, and the tip goes after a moment.
    EXPECT_EQ(locked.ShownLockReason(), "");
    // A locked item keeps its button live because the tap is what brings up the reason. An open
    // item without stock turns it off and leaves the tap to the plus.
    ASSERT_TRUE(EquipButton(locked).IsInteractable());
    EquipButton(locked).Click();
    EXPECT_EQ(locked.ShownLockReason(), "Win level 13 to unlock");
    EXPECT_EQ(locked.CurrentState(), BoostSlotState::Locked);
    EXPECT_FALSE(Items().IsEquippedAutoBooster("bomb"));
    Pass(3);
    EXPECT_EQ(locked.ShownLockReason(), "");

    // The first item was made while bomb was locked, so a second one is made to show the state
    // after unlocking.
    Unlock();
    BoostListItem& open = MakeItem("bomb");
    EXPECT_EQ(open.CurrentState(), BoostSlotState::HaveNo);
    EXPECT_TRUE(Shown(open, "plus"));
    EXPECT_FALSE(EquipButton(open).IsInteractable());
    open.GetNode().Find("plus")->Require<Button>().Click();
    EXPECT_EQ(addMore, std::vector<std::string>{"bomb"});
    // The button is off, so the handler is called directly: it must refuse by itself to equip a
    // booster that is not in stock.
    open.OnEquipClick();
    EXPECT_FALSE(Items().IsEquippedAutoBooster("bomb"));
}

TEST_F(BoostSlotsTest, AFreeBoosterShowsAsOwnedAndOnceEquippedCountsDownAndStays) {
    SetCount("linecrush", 0);
    // With none in stock, the running free period alone makes the booster count as owned.
    Resolve<IBoosterManager>().SetInfiniteBoosterTimePeriod("linecrush", 30);
    BoostListItem& item = MakeItem("linecrush");
    EXPECT_EQ(item.CurrentState(), BoostSlotState::NotEquipped);
    // The timer waits for the booster to be equipped; until then the item looks like any owned
    // one.
    EXPECT_FALSE(Shown(item, "timer"));

    EquipButton(item).Click();
    EXPECT_EQ(item.CurrentState(), BoostSlotState::Equipped);
    EXPECT_TRUE(Shown(item, "timer"));
    EXPECT_FALSE(EquipButton(item).IsInteractable());
    // Called past the disabled button: where a click on a stocked booster would unequip it, a free
    // one stays equipped.
    item.OnEquipClick();
    EXPECT_TRUE(Items().IsEquippedAutoBooster("linecrush"));
}

TEST_F(BoostSlotsTest, TheOlderSlotEquipsOnlyWhatIsInStock) {
    Unlock();
    SetCount("bomb", 1);
    auto& slot = Asset<Template>("BoostSlot")->Instantiate<BoostItemSlot>(&Node::Create("slots"));
    slot.Init(Config("bomb"), Items(), Resolve<ILockManager>(), nullptr, {});
    // The older slot has its button on its own root node, not on a face child as the list item
    // has.
    auto& button = slot.GetNode().Require<Button>();
    EXPECT_EQ(slot.CurrentState(), BoostSlotState::NotEquipped);
    button.Click();
    EXPECT_EQ(slot.CurrentState(), BoostSlotState::Equipped);
    // This slot grows to 1.3 when equipped, the list item to 1.2.
    EXPECT_FLOAT_EQ(slot.GetNode().Find("bg")->Scale().x, 1.3f);
    button.Click();
    EXPECT_FALSE(Items().IsEquippedAutoBooster("bomb"));

    SetCount("bomb", 0);
    // The stock was changed behind the slot's back, so Refresh is called before its state is read.
    slot.Refresh();
    EXPECT_EQ(slot.CurrentState(), BoostSlotState::HaveNo);
    EXPECT_TRUE(slot.GetNode().Find("plus")->IsActive());
    EXPECT_FALSE(button.IsInteractable());
    slot.GetNode().Find("plus")->Require<Button>().Click();  // no handler given: nothing happens
}

TEST_F(BoostSlotsTest, TheUseBoostPopUpIsForAPlayerWithNoneEquippedAndOneOpen) {
    const auto& locks = Resolve<ILockManager>();
    // Nothing is open yet, so there is no booster to suggest.
    EXPECT_FALSE(UseBoostModalController::IsCanShowModalForInventory(Items(), locks));
    Unlock();
    // Unlocking is the one change since the check above, and it turns the answer.
    EXPECT_TRUE(UseBoostModalController::IsCanShowModalForInventory(Items(), locks));
    SetCount("lightningstrike", 1);
    // Now a booster is open but one is equipped as well, and that alone rules the pop-up out.
    Items().EquipAutoBooster("lightningstrike");
    EXPECT_FALSE(UseBoostModalController::IsCanShowModalForInventory(Items(), locks));
}

TEST_F(BoostSlotsTest, TheUseBoostPopUpNamesItsBoosterAndEquipsIt) {
    Unlock();
    // Every booster that may be suggested gets one in stock, so that the use button can equip
    // whichever is chosen.
    for (const char* uid : UseBoostModalController::_allowedBoosters) SetCount(uid, 1);
    auto& modal = Popup<UseBoostModalController>(ModalsType::UseBoost);
    modal.Setup();
    modal.ShowModal();
    Settle();
    // The test asks which booster was chosen rather than expecting a certain one; all the checks
    // below follow that uid.
    const std::string uid = modal.SuggestedBooster();
    // A count of exactly 1 shows that the uid is in the list and is not there twice.
    ASSERT_TRUE(std::ranges::count(UseBoostModalController::_allowedBoosters, uid) == 1) << uid;
    const std::string name = Resolve<ILocalizationManager>().getLocalizedText(uid);
    // The pitch must hold the translated name, not the uid.
    EXPECT_THAT(TextOf("UseBoostModal/pitch"), testing::HasSubstr(name));
    Tap("UseBoostModal/use");
    EXPECT_TRUE(Items().IsEquippedAutoBooster(uid));
    EXPECT_FALSE(IsOpen(ModalsType::UseBoost));
}

/// A start-level video that is ready, or not, and no other.
class StartLevelVideo : public IVideoAdConditionValidator {
public:
    // The test flips this between refreshes. The ad counts as unlocked throughout, so readiness
    // alone decides whether the video is offered.
    bool ready = true;
    bool IsPlaceableConstructionBoostAvailable(std::string_view) override { return false; }
    int64_t GetConstructionBoostCooldown(std::string_view) override { return 0; }
    bool IsLootboxAdReady() override { return false; }
    bool IsLootboxAdUnlocked() override { return false; }
    bool IsStartLevelBoosterAdReady() override { return ready; }
    bool IsStartLevelBoosterAdUnlocked() override { return true; }
};

// Builds a panel by hand from bare nodes and real list items. Each test calls MakePanel, then
// Setup with the level's record, then RefreshPanel, which makes the buttons and places them.
class BoostsListPanelTest : public BoostSlotsTest {
protected:
    /// A panel at its default sizes, with a video button and the level-start booster button as its template.
    BoostsListPanel& MakePanel() {
        Node& root = Node::Create("panel", nullptr, false);
        // Wider than any row the tests lay out, so the widths checked later must come from the
        // panel itself.
        root.SetSize({600, 100});
        Node& ad = Node::Create("ad", &root, false);
        ad.Add<Button>();
        auto& slot = Asset<Template>("BoostListButton")->Instantiate<BoostListItem>(&root);
        auto& panel = root.Add<BoostsListPanel>();
        NamedLinks links;
        // The names given here are what the $ references in the JSON below stand for; Bind puts
        // these objects into the panel's fields.
        links.objects = {{"root", &root}, {"ad", &ad}, {"slot", &slot}};
        links.Bind(panel, "BoostsListPanel", R"({"_root": "$root", "_adButton": "$ad", "_template": "$slot"})");
        // Switched on after Bind, so that the panel becomes active with its root, video button and
        // template in place.
        root.SetActive(true);
        // The video check is added under its interface, which is how the panel and the test come
        // to use the same object. The app's context is registered for the other services, and both
        // steps come before Init receives the context.
        context.Add<StartLevelVideo, IVideoAdConditionValidator>();
        context.RegisterContext(&App().Context());
        panel.Init(context);
        return panel;
    }

    // The boost named "nothing" has no booster record, which lets a test see that the panel passes
    // over it.
    std::shared_ptr<TestConfig> levels = TestConfig::Of(
        "LevelConfig: {rome1: {LocationUid: rome, SortOrder: 1, StartupBoosts: [bomb, nothing, linecrush]}}");
    // A member rather than a local of MakePanel, so that it outlives that call and a test can
    // still reach the video check through it.
    ScopedContext context;
};

TEST_F(BoostsListPanelTest, AVideoTakesTheFirstSlotAndEachBoosterTheNextAtTheRowsSizes) {
    BoostsListPanel& panel = MakePanel();
    panel.Setup(levels->GetFromDictionary<FBConfig::LevelConfig>("rome1"), nullptr);
    panel.RefreshPanel();

    ASSERT_EQ(panel.Items().size(), 2u) << "a booster without a record has no button";
    EXPECT_EQ(panel.Items()[0]->Config()->Uid, "bomb");
    EXPECT_EQ(panel.Items()[1]->Config()->Uid, "linecrush");
    EXPECT_FLOAT_EQ(panel.GetNode().Size().x, 180) << "3 x 50 + 2 x 10 + 2 x 5";
    EXPECT_TRUE(panel.AdButton()->IsActive());
    // W = 170: the slots stand at -60, 0 and 60.
    EXPECT_FLOAT_EQ(panel.AdButton()->Position().x, -60);
    EXPECT_FLOAT_EQ(panel.Items()[0]->GetNode().Position().x, 0);
    EXPECT_FLOAT_EQ(panel.Items()[1]->GetNode().Position().x, 60);
    EXPECT_TRUE(panel.Items()[1]->GetNode().IsActive());

    // The validator is fetched back from the context that the panel was given and switched to not
    // ready; the cast throws if another kind is registered.
    dynamic_cast<StartLevelVideo&>(context.Resolve<IVideoAdConditionValidator>()).ready = false;
    panel.RefreshPanel();
    EXPECT_FALSE(panel.AdButton()->IsActive());
    EXPECT_EQ(panel.Items().size(), 2u) << "the buttons are made again, not added";
    // Two slots now: 2 x 50 + 10 + 2 x 5 = 120. Without the padding that is 110, so the first
    // centre stands at -55 + 25 = -30 and the next 60 further on.
    EXPECT_FLOAT_EQ(panel.GetNode().Size().x, 120);
    EXPECT_FLOAT_EQ(panel.Items()[0]->GetNode().Position().x, -30);
    EXPECT_FLOAT_EQ(panel.Items()[1]->GetNode().Position().x, 30);
}

TEST_F(BoostsListPanelTest, TheVideoAndAnEmptyBoostersPlusRaiseThePanelsEvents) {
    // Needed for the HaveNo state below: without stock, a booster that is still locked would show
    // its lock instead of the plus.
    Unlock();
    BoostsListPanel& panel = MakePanel();
    int videos = 0;
    std::vector<std::string> purchases;
    // One owner object for both handlers, held until the test ends.
    const auto listener = std::make_shared<Object>();
    panel.onAdButtonClickEvent.Add(listener, [&] { ++videos; });
    panel.onBoosterPurchaseClickEvent.Add(
        listener, [&](const PBConfig::BoosterConfig& config) { purchases.push_back(config.Uid); });
    // Emptied before RefreshPanel makes the buttons, so that the new item starts out without
    // stock.
    SetCount("linecrush", 0);
    panel.Setup(levels->GetFromDictionary<FBConfig::LevelConfig>("rome1"), nullptr);
    panel.RefreshPanel();

    panel.AdButton()->Require<Button>().Click();
    EXPECT_EQ(videos, 1);
    // Index 1, because bomb takes the first place and the video button is not among the items.
    BoostListItem& linecrush = *panel.Items()[1];
    ASSERT_EQ(linecrush.CurrentState(), BoostSlotState::HaveNo);
    linecrush.GetNode().Find("plus")->Require<Button>().Click();
    // The click passes from the item to the panel's event, which hands on the config of the
    // booster that was asked for.
    EXPECT_EQ(purchases, std::vector<std::string>{"linecrush"});
}

}  // namespace
}  // namespace QFN
