/*
 * Tests the help desk at three depths. HelpDeskManager runs against a fake desk that records calls
 * and lets the test choose the answers; ZendDeskWrapper runs against the local HelpDeskService,
 * whose answers arrive on a later engine step; and a whole game takes a request from filing to the
 * agent's reply. Throughout, a desk must be initialised before it answers, and a check for updates
 * reports through a callback.
 */
#include "base/Log.h"
#include "core/context/ScopedContext.h"
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/system/Settings.h"
#include "platform/helpdesk/HelpDeskManager.h"
#include "platform/helpdesk/HelpDeskService.h"
#include "platform/helpdesk/ZendDeskWrapper.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace QFN {
namespace {

using testing::ElementsAre;

// Opening calls are logged in order, and the latest options, tags and fields are kept for
// inspection.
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
    // Fails at once, so the tests also show that the help center opens when the player's fields
    // could not be sent.
    void SetUserFields(const Data::Map& fields, MapCallback callback) override {
        userFields = fields;
        callback({}, HelpDeskError{.Code = 5, .Description = "down"});
    }
    // Keeps the callback instead of answering, so a test can answer when it likes and more than
    // once. A later check replaces the one held here.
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
    // Built from `desk`, so it must stay declared below it.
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

    // Four answers raise one change: the first true sets the flag, the second repeats it, and
    // neither the error nor the missing response clears it.
    desk->onUpdates(HelpDeskUpdatesResponse(true, nullptr));
    desk->onUpdates(HelpDeskUpdatesResponse(true, nullptr));
    desk->onUpdates(HelpDeskUpdatesResponse(HelpDeskError{.Code = 1}));
    desk->onUpdates(std::nullopt);
    EXPECT_THAT(raised, ElementsAre(true));
    EXPECT_TRUE(helpDesk.HasNewTicketResponse());

    helpDesk.CreateTicket("Lost coins");
    // While an answer is waiting to be seen, opening the desk does not check again, so the count
    // stays at 1.
    EXPECT_EQ(desk->updateChecks, 1);
    EXPECT_THAT(desk->lastTags, ElementsAre("", "tamsprig"));

    helpDesk.ShowAllMyTickets();
    // Showing the list counts as seeing the answer: the flag drops, which raises false, and
    // checking resumes.
    EXPECT_THAT(raised, ElementsAre(true, false));
    EXPECT_EQ(desk->opened.back(), "list");
    EXPECT_EQ(desk->updateChecks, 2);
    helpDesk.ShowAllMyTickets();
    // The flag is already down, so a second look raises nothing.
    EXPECT_EQ(raised.size(), 2);

    // 1260 frames are 21 seconds at 60 frames a second, time enough for checks that nobody asked
    // for. The bound is a minimum because the exact number is not the point.
    engine.Step(60 * 21);
    EXPECT_GE(desk->updateChecks, 4);
}

// Guards the stub behind the same manager: the calls have to return without a desk to talk to, and
// the flag must stay down.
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
    // Three fields go in and two come out: "Shoe size" has no id in the mapping and is dropped.
    // The others are keyed by their numeric id written as text.
    EXPECT_EQ(converted->size(), 2);
    EXPECT_EQ(converted->at(std::to_string(ZendDeskWrapper::CustomFieldsMapping().at("Platform"))).AsString(),
              "Android");
    // No fields at all stays distinct from an empty map.
    EXPECT_FALSE(ZendDeskWrapper::ConvertCustomFields(std::nullopt));

    ZendDeskWrapper desk;
    IncrementalContext context;
    desk.Initialize(context);
    auto& service = System<HelpDeskService>();
    desk.Login("Ann", "ann@example.org");
    desk.Login("Ann", "ann@example.org");
    // The login reaches the service on the next step, so reading the identity earlier would find
    // nothing new.
    engine.Step(1);
    EXPECT_EQ(service.identity, "Ann|ann@example.org");
    // Cleared so that whatever is read next must have been sent after this point.
    service.identity.clear();
    desk.Login("Ann", "ann@example.org");
    desk.Login("Ann", "ann@other.org");
    engine.Step(1);
    EXPECT_EQ(service.identity, "Ann|ann@other.org");
    // The last identity is also saved in the settings, as name and address joined by a bar.
    EXPECT_EQ(System<Settings>().GetString(ZendDeskWrapper::ZENDESK_IDENTITY), "Ann|ann@other.org");
}

TEST(LocalHelpDesk, AnAgentsReplyIsReportedOnceWithItsComments) {
    Engine engine;
    ZendDeskWrapper desk;
    std::vector<std::optional<HelpDeskUpdatesResponse>> answers;
    const auto hear = [&](const std::optional<HelpDeskUpdatesResponse>& response) { answers.push_back(response); };
    // A check made before Initialize gets no answer, not even steps later.
    desk.GetUpdates(hear);
    engine.Step(2);
    EXPECT_TRUE(answers.empty()) << "not started";

    IncrementalContext context;
    desk.Initialize(context);
    desk.ShowRequestCreationWithConfig("Lost coins", {"tamsprig"}, Data::Map{{"Platform", "Android"}});
    desk.ShowRequestCreationWithConfig("Stuck", {}, std::nullopt);
    // Both requests are delivered in this step. Tickets are numbered from 1, which the replies
    // below rely on.
    engine.Step(1);
    auto& service = System<HelpDeskService>();
    ASSERT_EQ(service.tickets.size(), 2);
    EXPECT_EQ(service.tickets[0].subject, "Lost coins");
    EXPECT_EQ(service.tickets[0].fields.size(), 1);

    desk.GetUpdates(hear);
    engine.Step(1);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_FALSE(answers[0]->HasUpdate());
    // Without an update there is no comment list at all, so callers have to test for null.
    EXPECT_EQ(answers[0]->GetTicketComments(), nullptr);

    service.Reply(1, "Here are your coins");
    service.Reply(2, "Try again");
    desk.GetUpdates(hear);
    engine.Step(1);
    // Two replied tickets still make one answer.
    ASSERT_EQ(answers.size(), 2);
    ASSERT_TRUE(answers[1]->HasUpdate());
    // The answer was copied into `answers`, yet its list fills one step later, so copies of a
    // response share their comments. The pointer is used before another answer is added.
    const auto* comments = answers[1]->GetTicketComments();
    ASSERT_NE(comments, nullptr);
    EXPECT_TRUE(comments->empty()) << "the comments come after the answer";
    engine.Step(1);
    ASSERT_EQ(comments->size(), 2);
    // The outer index picks the ticket, the inner one its comment.
    EXPECT_EQ((*comments)[0][0].Find("body")->AsString(), "Here are your coins");

    desk.GetUpdates(hear);
    engine.Step(1);
    EXPECT_FALSE(answers[2]->HasUpdate()) << "fetched comments are seen";
}

TEST(LocalHelpDesk, AnErrorOrAnEmptyAnswerIsReportedAsAnError) {
    Engine engine;
    Log::Capture log;
    ZendDeskWrapper desk;
    IncrementalContext context;
    desk.Initialize(context);
    auto& receiver = *System<HelpDeskService>().Receiver();
    std::vector<HelpDeskError> errors;
    for (const std::string_view answer : {R"({"error": {"code": 7, "description": "down"}})", "{}"}) {
        // The callback reads the error without testing for one, as both answers must arrive as
        // errors.
        desk.GetUpdates(
            [&](const std::optional<HelpDeskUpdatesResponse>& response) { errors.push_back(*response->GetError()); });
        // The service's own answer has not come yet; this one overtakes it.
        std::string json(answer);
        // Puts the call's number right after the opening brace, so that the answer finds its
        // callback. Calls count from 1, and `errors` grows by one per answer, so the two passes
        // use 1 and 2.
        json.insert(1, fmt::format(R"("id": {}, )", errors.size() + 1));
        // Inserting into an empty object leaves {"id": 2, } with a stray comma, which is not valid
        // JSON; the last three characters become a single brace. The first answer does not end
        // that way and stays as it is.
        if (json.ends_with(", }")) json.replace(json.size() - 3, 3, "}");
        receiver.OnZendeskCallback(json);
    }
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].Code, 7);
    // An answer with neither error nor result gets the code -1, so it cannot pass for a success.
    EXPECT_EQ(errors[1].Code, -1);
    EXPECT_EQ(errors[1].Description, "No Error");
    EXPECT_THAT(log.errors,
                ElementsAre(testing::HasSubstr("error code: 7, down"), testing::HasSubstr("no error and no result")));
    // The service's own answers arrive now, but their calls are already settled and the callbacks
    // do not run again.
    engine.Step(1);
    EXPECT_EQ(errors.size(), 2) << "each call is answered once";

    // Losing the receiver's node makes the desk uninitialised rather than broken, and it can be
    // initialised anew. `receiver` must not be used after this.
    receiver.GetNode().Destroy();
    engine.Step(1);
    EXPECT_FALSE(desk.IsInitialized());
    desk.Initialize(context);
    EXPECT_TRUE(desk.IsInitialized());
}

class RunningHelpDesk : public GameFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(RunningHelpDesk, AnAgentsReplyToAFiledRequestReachesThePlayer) {
    auto& helpDesk = Resolve<IHelpDeskManager>();
    helpDesk.CreateTicket();
    // Filing is not immediate; the request needs a few frames to reach the service.
    Frames(2);
    auto& service = System<HelpDeskService>();
    ASSERT_EQ(service.tickets.size(), 1);
    EXPECT_THAT(service.tickets[0].tags, testing::Contains("tamsprig"));
    EXPECT_EQ(service.userFields.at("game_name").AsString(), "tamsprig");
    EXPECT_FALSE(helpDesk.HasNewTicketResponse());

    service.Reply(service.tickets[0].id, "Your coins are back");
    // One second more than the period, so that a regular check is sure to fall within it. Nothing
    // else here asks for updates after the reply.
    Pass(HelpDeskManager::UPDATES_CHECK_PERIOD + 1);
    EXPECT_TRUE(helpDesk.HasNewTicketResponse());
    helpDesk.ShowAllMyTickets();
    EXPECT_FALSE(helpDesk.HasNewTicketResponse());
}

}  // namespace
}  // namespace QFN
