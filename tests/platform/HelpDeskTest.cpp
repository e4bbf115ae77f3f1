#include "core/context/ScopedContext.h"
#include "engine/Engine.h"
#include "engine/system/Settings.h"
#include "platform/helpdesk/HelpDeskManager.h"
#include "platform/helpdesk/ZendDeskWrapper.h"

#include <gmock/gmock.h>

namespace QFN {
namespace {

using testing::ElementsAre;

class FakeDesk : public EditorHelpDeskStub {
public:
    void ShowHelpCenterWithConfig(const HelCenterOptions& options) override {
        opened.push_back("help");
        lastOptions = options;
    }
    void ShowRequestCreationWithConfig(std::string_view subject, const std::vector<std::string>& tags,
                                       const std::optional<Data::Map>&) override {
        opened.push_back("request " + std::string(subject));
        lastTags = tags;
    }
    void ShowRequestList() override { opened.emplace_back("list"); }
    void SetUserFields(const Data::Map& fields, MapCallback callback) override {
        userFields = fields;
        callback({}, HelpDeskError{.Code = 5, .Description = "down"});
    }
    void GetUpdates(UpdatesCallback callback) override {
        ++updateChecks;
        onUpdates = std::move(callback);
    }

    std::vector<std::string> opened, lastTags;
    std::optional<HelCenterOptions> lastOptions;
    Data::Map userFields;
    int updateChecks = 0;
    UpdatesCallback onUpdates;
};

class HelpDeskTest : public testing::Test {
protected:
    HelpDeskTest() {
        helpDesk.Init(context);
        helpDesk.TicketRespondedStateChanged.Add(&helpDesk, [this](bool value) { raised.push_back(value); });
    }

    Engine engine;
    IncrementalContext context;
    std::shared_ptr<FakeDesk> desk = std::make_shared<FakeDesk>();
    HelpDeskManager helpDesk{desk};
    std::vector<bool> raised;
};

TEST_F(HelpDeskTest, OpeningSendsThePlayerAndChecksForAnswersUntilOneIsSeen) {
    helpDesk.ShowHelpCenter();
    EXPECT_THAT(desk->opened, ElementsAre("help"));
    ASSERT_TRUE(desk->lastOptions && desk->lastOptions->ContactConfiguration);
    EXPECT_TRUE(desk->lastOptions->ContactUsButtonVisibility);
    EXPECT_FALSE(desk->lastOptions->CollapseSections);
    EXPECT_EQ(desk->lastOptions->ContactConfiguration->CustomFields->size(), 10);
    EXPECT_EQ(desk->userFields.at("player_type").AsString(), "Non_Payer");
    EXPECT_EQ(desk->userFields.at("game_name").AsString(), "tamsprig");
    EXPECT_EQ(desk->updateChecks, 1);

    desk->onUpdates(HelpDeskUpdatesResponse(true, std::nullopt));
    desk->onUpdates(HelpDeskUpdatesResponse(true, std::nullopt));
    desk->onUpdates(HelpDeskUpdatesResponse(HelpDeskError{.Code = 1}));
    desk->onUpdates(std::nullopt);
    EXPECT_THAT(raised, ElementsAre(true));
    EXPECT_TRUE(helpDesk.HasNewTicketResponse());

    helpDesk.CreateTicket("Lost coins");
    EXPECT_EQ(desk->updateChecks, 1);
    EXPECT_THAT(desk->lastTags, ElementsAre("", "tamsprig"));

    helpDesk.ShowAllMyTickets();
    EXPECT_THAT(raised, ElementsAre(true, false));
    EXPECT_EQ(desk->opened.back(), "list");
    EXPECT_EQ(desk->updateChecks, 2);
    helpDesk.ShowAllMyTickets();
    EXPECT_EQ(raised.size(), 2);

    engine.Step(60 * 21);
    EXPECT_GE(desk->updateChecks, 4);
}

TEST(HelpDeskStub, EveryOperationCompletesAndNoAnswerIsEverWaiting) {
    Engine engine;
    IncrementalContext context;
    HelpDeskManager helpDesk(std::make_shared<EditorHelpDeskStub>());
    helpDesk.Init(context);
    helpDesk.ShowHelpCenter();
    helpDesk.CreateTicket();
    helpDesk.ShowAllMyTickets();
    helpDesk.Login("Ann", "ann@example.org");
    helpDesk.SetNotificationToken("t");
    EXPECT_FALSE(helpDesk.HasNewTicketResponse());
}

TEST(LocalHelpDesk, FieldsGoUnderTheirIdsAndEachIdentityIsSentOnce) {
    Engine engine;
    const auto converted =
        ZendDeskWrapper::ConvertCustomFields(Data::Map{{"Platform", "Android"}, {"Shoe size", 42}, {"Game", "t"}});
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->size(), 2);
    EXPECT_EQ(converted->at(std::to_string(ZendDeskWrapper::CustomFieldsMapping().at("Platform"))).AsString(),
              "Android");
    EXPECT_FALSE(ZendDeskWrapper::ConvertCustomFields(std::nullopt));

    ZendDeskWrapper desk;
    int answers = 0;
    desk.GetUpdates([&](const auto&) { ++answers; });
    EXPECT_EQ(answers, 0);
    IncrementalContext context;
    desk.Initialize(context);
    desk.GetUpdates([&](const std::optional<HelpDeskUpdatesResponse>& response) {
        ++answers;
        EXPECT_FALSE(response->HasUpdate());
    });
    EXPECT_EQ(answers, 1);

    desk.Login("Ann", "ann@example.org");
    EXPECT_EQ(System<Settings>().GetString(ZendDeskWrapper::ZENDESK_IDENTITY), "Ann|ann@example.org");
}

}  // namespace
}  // namespace QFN
