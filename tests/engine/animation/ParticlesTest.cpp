/*
 * Steps particle systems by hand and checks how many particles live, when a system counts as
 * playing, and where its mesh lies. The fixture stops its system first, so a test decides when
 * emission begins.
 */
#include <gtest/gtest.h>

#include "engine/animation/Particles.h"
#include "engine/scene/Scene.h"

namespace QFN {
namespace {

struct ParticlesTest : testing::Test {
    ParticlesTest() {
        particles.Stop();
        particles.sprites = {std::make_shared<Sprite>(Sprite{.size = {1, 1}})};
        particles.life = 1;
    }
    void Run(float seconds) {
        for (int frame = 0; frame < std::lround(seconds * 20); ++frame) runtime.Step(0.05f);
    }
    // Fills a fresh mesh each time, so the bounds cover only the particles alive now.
    Rect Bounds() {
        Mesh mesh;
        particles.Fill(mesh);
        return mesh.Bounds();
    }

    Runtime runtime;
    Node& node = Node::Create("node");
    Particles& particles = node.Add<Particles>();
};

TEST_F(ParticlesTest, PlaysUntilTheLastParticleOfItsChildrenIsGone) {
    Particles& child = Node::Create("child", &node).Add<Particles>();
    child.rate = 20;
    child.delay = 0.5f;
    child.life = 1;
    particles.burst = 5;
    particles.Play();
    // At 0.25 seconds the burst of 5 is out and the child still waits. At 1.25 the burst has
    // outlived its one second, while the child has emitted for 0.75 seconds at 20 a second, about
    // 15.
    Run(0.25f);
    EXPECT_EQ(std::pair(particles.Count(), child.Count()), std::pair(5, 0));
    Run(1);
    EXPECT_NEAR(child.Count(), 15, 1);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.IsPlaying(true));
    Run(1.5f);
    EXPECT_FALSE(particles.IsPlaying(true));
}

TEST_F(ParticlesTest, ALoopRepeatsItsBurstUntilItIsStoppedOrHidden) {
    particles.burst = 2;
    particles.duration = 0.1f;
    particles.loop = true;
    particles.Play();
    // One step spans bursts at 0, 0.1 and 0.2 seconds: 3 * 2 = 6. Stopping only ends emission, so
    // living particles keep it playing until the node is hidden.
    runtime.Step(0.25f);
    EXPECT_EQ(particles.Count(), 6);
    particles.Stop();
    EXPECT_TRUE(particles.IsPlaying());
    node.SetActive(false);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(ParticlesTest, FillsAMeshAndInWorldSpaceStaysBehind) {
    Mesh shape;
    shape.AddQuad(Rect{100, 0, 50, 10});
    particles.SetShapeMesh(shape);
    particles.speed = 0;
    particles.size = 0.01f;
    particles.worldSpace = true;
    particles.Emit(500);
    node.SetX(30);
    Run(0.1f);
    // The particles stay at 100 to 150 in the world while the node moves to 30, so seen from the
    // node they begin at 70. The tolerances allow for scattered points that miss the shape's
    // edges.
    EXPECT_NEAR(Bounds().x, 70, 1);
    EXPECT_NEAR(Bounds().width, 50, 2);
    EXPECT_NEAR(Bounds().height, 10, 1);
}

}  // namespace
}  // namespace QFN
