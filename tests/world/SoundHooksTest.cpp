/*
 * Counts the firework bangs that reach a recording sound sink, to pin how a repeat limit, showing
 * the node again and muting change the number. The fixture registers the component and points
 * AudioProxy at `heard`; the test builds nodes from JSON and plays them.
 */
#include <gmock/gmock.h>

#include "base/Data.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "support/HeardSounds.h"
#include "world/map/screen/SoundHooks.h"

namespace QFN {
namespace {

class SoundHooksTest : public testing::Test {
protected:
    SoundHooksTest() {
        TypeRegistry::Shared().Add<FireworkSoundInvoker>();
        AudioProxy::SetInstances(nullptr, nullptr, &heard);
    }

    /// Shown.
    static FireworkSoundInvoker& Firework(std::string_view fields) {
        // Doubled braces are literal ones to fmt; the single {} takes `fields`, so an empty string
        // gives "fields": {}.
        const auto json = fmt::format(R"({{"name": "firework", "components": [{{"type": "FireworkSoundInvoker",
            "fields": {{{}}}}}]}})",
                                      fields);
        return Template::FromData(Data::FromJson(json).value()).Instantiate().Require<FireworkSoundInvoker>();
    }
    // AudioProxy was given a pointer to `heard`, so it is cleared here, before the members are
    // destroyed.
    ~SoundHooksTest() override { AudioProxy::SetInstances(nullptr, nullptr, nullptr); }

    /// How many of so many bangs are heard.
    int Bangs(FireworkSoundInvoker& firework, int count) {
        heard.ids.clear();
        for (int i = 0; i < count; ++i) firework.PlayFireworkSound();
        return static_cast<int>(std::ranges::count(heard.ids, "Firework"));
    }

    Runtime runtime;
    HeardSounds heard;
};

TEST_F(SoundHooksTest, AFireworkLimitedToThreeBangsHasThreeMoreEachTimeItIsShown) {
    EXPECT_EQ(Bangs(Firework(""), 5), 5) << "unlimited unless told";

    // With a limit of 3, four calls give three bangs; hiding and showing the node renews the
    // allowance.
    FireworkSoundInvoker& limited = Firework(R"("_unlimited": false, "_maxNumberOfRepeats": 3)");
    EXPECT_EQ(Bangs(limited, 4), 3);
    limited.GetNode().SetActive(false);
    limited.GetNode().SetActive(true);
    EXPECT_EQ(Bangs(limited, 3), 3);

    EXPECT_EQ(Bangs(Firework(R"("_mute": true)"), 2), 0);
}

}  // namespace
}  // namespace QFN
