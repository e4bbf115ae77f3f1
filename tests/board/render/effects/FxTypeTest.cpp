// The names and layers of the effects' templates.
#include <gtest/gtest.h>

#include "board/render/fx/FxType.h"

namespace QFN::Match3 {
namespace {

TEST(FxTypeTest, AGapInTheTypesHasNoTemplateAndPlaysInTheMainLayer) {
    for (const int gap : {1, 2, 10, 11, 13, 89, -1, 145}) {
        SCOPED_TRACE(gap);
        // The two lookups treat an unknown number differently: the name throws, while the layer
        // falls back to FX. Getting a layer therefore does not prove that the type exists.
        EXPECT_THROW((void)ToTemplateName(FxType(gap)), std::out_of_range);
        EXPECT_EQ(GetContainerType(FxType(gap)), ContainerType::FX);
    }
}

TEST(FxTypeTest, TemplatesAreNamedByTheTypeUnlessSharedOrRenamed) {
    using enum FxType;
    // A template's name cannot be turned back into its type: both DestructibleWall types give the
    // TripleRemove name, and both bolt combines give BoltRegular_FX.
    const std::pair<FxType, std::string_view> names[] = {
        {SafeTileHideLayer2, "SafeTileHideLayer2_FX"},
        {GiantPinataTileHideLayer3, "GiantPinataTileHideLayer3_FX"},
        {DestructibleWallSingleRemove, "DestructibleWallTripleRemove_FX"},
        {DestructibleWallTripleRemove, "DestructibleWallTripleRemove_FX"},
        {BoltBoosterCombine, "BoltRegular_FX"},
        {BoltRegularTileCombine, "BoltRegular_FX"},
        {Whirlpool, "BoltBolt_Activation"},
        {GondolaDestroy, "GondolaFlagConfetti_FX_P"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ(ToTemplateName(type), name);
    // Overlays have their own overload, which gives a path rather than a name with an ending.
    EXPECT_EQ(ToTemplateName(CellOverlayType::WaterOverlay), "prefabs/WaterOverlay");
    EXPECT_EQ(ToTemplateName(CellOverlayType::TntOverlay), "prefabs/TntOverlay");
}

}  // namespace
}  // namespace QFN::Match3
