/*
 * Tests the Android permission flow from both ends: the plugin's JSON answers turned into change
 * events, and requests that run against the simulated device. The fixture listens to the
 * controller's three events and stores what they bring, including the function that continues a
 * request once its reason has been explained. Answers arrive over frames, so the tests step the
 * engine after each request. What the device will answer is a static setting, which has to be
 * chosen before the request and restored afterwards.
 */
#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "platform/permissions/AndroidPermissions.h"
#include "platform/permissions/DevicePermissions.h"

namespace QFN {
namespace {

using Status = PermissionStatus;
constexpr auto AndroidCamera = "android.permission.CAMERA";

class PermissionsTest : public testing::Test {
protected:
    PermissionsTest() {
        // Clears what an earlier test may have left, as the device's permission state is not part
        // of the fixture.
        DevicePermissions::Reset(AndroidCamera);
        controller.BindPlugin();
        controller.OnPermissionStatusChanged.Add(
            Owner::Forever(), [this](const std::string& name, Status status) { changes.emplace_back(name, status); });
        controller.OnPermissionForbidden.Add(Owner::Forever(),
                                             [this](const std::string& name) { forbidden.push_back(name); });
        // The continuation is stored and not called, which leaves the request hanging until the
        // test decides to go on.
        controller.OnShowPermissionRequestRationale.Add(
            Owner::Forever(),
            [this](const std::string&, const std::function<void()>& doRequest) { rationale = doRequest; });
    }
    // The choice is static and would otherwise carry a refusal over into the next test.
    ~PermissionsTest() override { DevicePermissions::choice = PermissionChoice::Allow; }

    Engine engine;
    // The node is created under the name that the manager expects, and needs the engine declared
    // above it.
    AndroidPermissionsController& controller =
        Node::Create(AndroidPermissionsManager::ObjectName).Add<AndroidPermissionsController>();
    std::vector<std::pair<std::string, Status>> changes;
    std::vector<std::string> forbidden;
    std::function<void()> rationale;
};

TEST_F(PermissionsTest, ThePluginsAnswerRaisesOneChangeForEachEntryThatNamesAPermission) {
    // An entry needs both a permission and a status: the one without a permission and "x" without
    // a status raise nothing. A status that is not recognized still raises a change, as UNKNOWN.
    controller.OnRequestPermissionsResult(
        R"([{"permission": "android.permission.CAMERA", "status": "PERMISSION_GRANTED"}, {"status": "PERMISSION_DENIED"},
            {"permission": "android.permission.SEND_SMS", "status": "MAYBE"}, {"permission": "x"}])");
    // The answer has to be an array. A lone object is ignored, so the denial in it does not show
    // up among the changes.
    controller.OnRequestPermissionsResult(
        R"({"permission": "android.permission.CAMERA", "status": "PERMISSION_DENIED"})");
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, Status>>{{AndroidCamera, Status::GRANTED},
                                                                    {"android.permission.SEND_SMS", Status::UNKNOWN}}));
}

TEST_F(PermissionsTest, ARefusalIsExplainedBeforeTheNextRequestAndARefusalForGoodIsForbidden) {
    std::vector<Status> answers;
    const auto answer = [&](Status status) { answers.push_back(status); };

    DevicePermissions::choice = PermissionChoice::Deny;
    controller.RequestPermission(AndroidCamera, answer);
    engine.Step(2);
    EXPECT_EQ(answers, std::vector{Status::DENIED});
    // A plain refusal is answered as DENIED but is not reported as forbidden, because the player
    // may be asked again.
    EXPECT_TRUE(forbidden.empty());
    EXPECT_FALSE(controller.HasPermission(AndroidCamera));

    // Asked again, the player is told why first; the request waits for the explanation.
    DevicePermissions::choice = PermissionChoice::DenyForGood;
    controller.RequestPermission(AndroidCamera, answer);
    engine.Step(2);
    ASSERT_TRUE(rationale);
    // Still the one answer from the first request.
    EXPECT_EQ(answers.size(), 1u);
    // Continues the held request, which now meets the refusal for good.
    rationale();
    engine.Step(2);
    EXPECT_EQ(answers, (std::vector{Status::DENIED, Status::DENIED}));
    EXPECT_EQ(forbidden, std::vector<std::string>{AndroidCamera});

    // Forgets the refusals, so this request goes straight through without waiting for another
    // explanation.
    DevicePermissions::Reset(AndroidCamera);
    DevicePermissions::choice = PermissionChoice::Allow;
    controller.RequestPermission(AndroidCamera, answer);
    engine.Step(2);
    EXPECT_EQ(answers.back(), Status::GRANTED);
    EXPECT_TRUE(controller.HasPermission(AndroidCamera));
}

TEST(PermissionTexts, AreNamedAfterThePartOfThePermissionAfterItsLastDot) {
    // The last part, SEND_SMS, is placed between a fixed prefix and the two endings.
    const auto [title, description] = AndroidPermissionsManager::TextIdsOf("android.permission.SEND_SMS");
    EXPECT_EQ(title, "PERMISSION_REQUEST_SEND_SMS_TITLE");
    EXPECT_EQ(description, "PERMISSION_REQUEST_SEND_SMS_DESCRIPTION");
}

}  // namespace
}  // namespace QFN
