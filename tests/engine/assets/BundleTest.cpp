/*
 * Writes a small bundle in memory and checks lookup, reading and the detection of damage. Both
 * tests start from the same sample bytes.
 */
#include <gtest/gtest.h>

#include "engine/assets/bundle/Bundle.h"

namespace QFN {
namespace {

// Two entries share a name but for case and differ in kind, one is empty, and one sprite only
// points to its atlas. Reversing the order of adding must not change the bytes written.
Bytes Sample(bool reversed = false) {
    std::vector<std::pair<AssetKind, std::string>> items = {
        {AssetKind::Data, "Levels/One"}, {AssetKind::Sound, "levels/one"}, {AssetKind::Binary, "a"}};
    if (reversed) std::ranges::reverse(items);
    BundleWriter writer("downloadable/rome/map");
    for (const auto& [kind, name] : items) writer.Add(kind, name, ToBytes(name + " holds this"));
    writer.Add(AssetKind::Binary, "empty", {});
    writer.AddPackedSprite("coin", "icons");
    return writer.Write();
}

TEST(Bundle, FindsByKindAndNameInAnyCase) {
    const auto bundle = Bundle::FromBytes(Sample());
    EXPECT_EQ(bundle->Name(), "downloadable/rome/map");
    EXPECT_TRUE(bundle->IsIntact());
    EXPECT_EQ(AsText(bundle->Read(*bundle->Find(AssetKind::Data, "LEVELS/ONE"))), "Levels/One holds this");
    // Without a kind, the name finds both the data and the sound.
    EXPECT_EQ(bundle->Find("levels/one").size(), 2);
    EXPECT_EQ(bundle->Find(AssetKind::Sprite, "coin")->atlas, "icons");
    EXPECT_FALSE(bundle->Find(AssetKind::Font, "a"));
    EXPECT_EQ(Hash128::Parse(bundle->Hash().ToString()), bundle->Hash());
    EXPECT_EQ(Sample(true), Sample());
}

TEST(Bundle, DamageIsAnErrorAndNeverWrongBytes) {
    EXPECT_THROW(std::ignore = Bundle::Open("no such file"), BundleError);
    const Bytes whole = Sample();
    const auto original = Bundle::FromBytes(whole);
    for (size_t at = 0; at < whole.size(); ++at) {
        // Every shorter prefix, from zero bytes to all but the last, must be refused on opening.
        EXPECT_THROW(std::ignore = Bundle::FromBytes(Bytes(whole.begin(), whole.begin() + at)), BundleError) << at;
        Bytes damaged = whole;
        damaged[at] ^= 0x55;
        // Declared outside the try so the handler can tell a bundle that never opened from one
        // that failed on reading. The latter must also report itself as not intact. A changed byte
        // that raises no error must leave every entry's bytes as they were.
        std::shared_ptr<Bundle> bundle;
        try {
            bundle = Bundle::FromBytes(damaged);
            for (const Bundle::Entry& entry : original->Entries())
                EXPECT_EQ(bundle->Read(entry), original->Read(entry)) << at;
        } catch (const BundleError&) {
            EXPECT_TRUE(!bundle || !bundle->IsIntact()) << at;
        }
    }
}

}  // namespace
}  // namespace QFN
