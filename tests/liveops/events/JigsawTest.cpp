/*
 * Checks how jigsaw pictures number, uncover and animate their pieces, using the templates of the
 * running game. In the flight and fade tests, Refresh first sets which pieces lie open and which
 * are still to come, Animate then starts them, and the test passes time in steps and looks at the
 * pieces between steps. The daily picture gets its time steps straight from the test instead.
 */
#include <gmock/gmock.h>

#include "core/events/IEventDispatcher.h"
#include "core/events/IGameEventResourceManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "liveops/events/ui/Jigsaw.h"
#include "support/PopupFixture.h"

namespace QFN {
namespace {

/// The shipped picture, in the running game.
class JigsawTest : public PopupFixture {
protected:
    // Makes the picture on the first call and returns the same one afterwards. It gets the
    // dispatcher of the app's own context, so a listener added there hears when its animation
    // ends.
    JigsawView& Picture() {
        if (!_picture) {
            _picture = &FindAsset<Template>("JigsawPicture")->Instantiate().Require<JigsawView>();
            _picture->Init(App().Context().Link<IGameEventResourceManager>(), App().Context().Link<IEventDispatcher>());
        }
        return *_picture;
    }
    // A piece that is active but still fading in does not count, since its foreground must be all
    // but opaque.
    static bool Covered(const JigsawPieceView& piece) {
        return piece.GetNode().IsActive() && piece.ForegroundImage().color.a > 0.99f;
    }

    Ref<JigsawView> _picture;
};

TEST_F(JigsawTest, APointNamesItsPieceAcrossAndDown) {
    // The index is row times columns plus column, with four columns by default: {2, 1} gives 1 * 4
    // + 2 = 6, and {4, 1} with five columns gives 1 * 5 + 4 = 9. Fractions are cut off, so 0.9 is
    // still column 0.
    EXPECT_EQ(JigsawPieceIndex({2, 1}), 6);
    EXPECT_EQ(JigsawPieceIndex({3, 2}), 11);
    EXPECT_EQ(JigsawPieceIndex({0.9f, 0}), 0);
    EXPECT_EQ(JigsawPieceIndex({4, 1}, 5), 9) << "the last of a picture five across and two down";
    auto& ten = FindAsset<Template>("JigsawPictureOfTen")->Instantiate().Require<JigsawView>();
    EXPECT_EQ(ten.Pieces().size(), 10u);
    EXPECT_EQ(ten.Columns(), 5);
    const GameEventJigsawCoordState state{{{0, 0}}, {{1, 0}, {2, 0}}};
    EXPECT_EQ(state.AllJigsawCoords().size(), 3u);
}

TEST_F(JigsawTest, PiecesFlyInOneAfterAnotherAndTheBusHearsWhenTheLastHasLanded) {
    int ended = 0;
    Object listener;
    Resolve<IEventDispatcher>().AddListener<JigsawAnimationEnded>(&listener, [&ended] { ++ended; });
    JigsawView& picture = Picture();
    const std::vector<PBConfig::Point> open{{0, 0}}, fly{{1, 0}, {2, 1}, {3, 2}};
    picture.Refresh("tulipfair", open, fly, false);
    // The event's pictures come with its bundle, which this test does not fetch.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("Couldn't find sprite")));
    EXPECT_TRUE(Covered(*picture.Pieces()[0]));
    EXPECT_FALSE(picture.Pieces()[1]->GetNode().IsActive());
    // The checks below fall 0.1, 1.05, 1.6, 3.2 and 4.2 seconds after this call. Pieces 1, 6 and
    // 11 must have appeared by 0.1, 1.6 and 3.2, and the end is announced once, between 3.2 and
    // 4.2.
    picture.Animate(fly, false);
    Pass(0.1);
    EXPECT_TRUE(picture.Pieces()[1]->GetNode().IsActive());
    EXPECT_FALSE(picture.Pieces()[6]->GetNode().IsActive());
    const Node* frame = picture.GetNode().Find("flightFrame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Parent(), &picture.Pieces()[1]->GetNode()) << "the flying piece carries the frame";
    EXPECT_TRUE(frame->IsActiveInTree());
    Pass(0.95);
    EXPECT_FALSE(frame->IsActive()) << "and gives it back once it has landed";
    Pass(0.55);
    EXPECT_TRUE(picture.Pieces()[6]->GetNode().IsActive());
    EXPECT_FALSE(picture.Pieces()[11]->GetNode().IsActive());
    Pass(1.6);
    EXPECT_TRUE(picture.Pieces()[11]->GetNode().IsActive());
    EXPECT_EQ(ended, 0);
    Pass(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(JigsawTest, TheWholePictureFadesInStillAndMovesOnceItIsThere) {
    JigsawView& picture = Picture();
    const std::vector<PBConfig::Point> fly{{3, 2}};
    picture.Refresh("tulipfair", {}, fly, true);
    static_cast<void>(TakeErrors());
    // The event's own moving picture, which its bundle would bring.
    Node* composition = picture.GetNode().Find("composition");
    ASSERT_TRUE(composition);
    // The animator must hang under the composition before Animate is called, so that the fade
    // finds it there to hold still.
    auto& moving = Node::Create("moving", composition).Add<Animator>();
    picture.Animate(fly, true);
    Pass(1.05);
    EXPECT_EQ(moving.speed, 0) << "still while it fades in";
    Pass(0.3);
    EXPECT_EQ(moving.speed, 1);
}

TEST_F(JigsawTest, ADailyPictureUncoversItsShareOfTheDayAndNoMore) {
    auto& daily = FindAsset<Template>("JigsawDailyPicture")->Instantiate().Require<JigsawDailyEventView>();
    daily.Refresh();
    EXPECT_EQ(daily.ActivePuzzleItemsCount(), 0);
    daily.AnimateSingleOnePuzzleItemReveal();
    daily.AnimateSingleOnePuzzleItemReveal();
    // Two reveals are now waiting, each worth six of the twelve pieces. The first six show at 0.5,
    // there are still six at 0.99, and the long step of 2 brings out the rest without
    // overshooting.
    daily.Animate(0.5f);
    EXPECT_EQ(daily.ActivePuzzleItemsCount(), 6);
    daily.Animate(0.49f);
    EXPECT_EQ(daily.ActivePuzzleItemsCount(), 6);
    daily.Animate(2);
    EXPECT_EQ(daily.ActivePuzzleItemsCount(), 12);
    EXPECT_FLOAT_EQ(daily.CurrentRevealProgressRatio(), 1);
    // With the ratio already at 1, a further reveal adds nothing.
    daily.AnimateSingleOnePuzzleItemReveal();
    EXPECT_EQ(daily.ActivePuzzleItemsCount(), 12);
}

}  // namespace
}  // namespace QFN
