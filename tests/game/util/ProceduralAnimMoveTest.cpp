// The tweened swing between two points around the place where the swing was enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SnippetWorld.h"

namespace {

// Steps a one-second swing in quarter-second frames and compares the coin's height after each one.
// Coin builds the object from JSON, which enables the swing and puts it at its low point at once,
// and Heights then advances the world by one frame per entry. Both modes share the first rise and
// differ in what follows the first fall.
class Swing : public ::testing::Test {
protected:
    // A lower cap on the frame time would cut the 0.25 s steps short and shift every expected
    // height.
    Swing() { world.time().maximumDeltaTime = 0.25f; }
    /// A bobbing coin at (0, 5, 0) swinging 1 up and down over a second per pass, linearly.
    engine::GameObject* Coin(bool loop) {
        world.Load(R"({"name": "Coin", "position": [0, 5, 0], "components": [{"type": "ProceduralAnimMove",
            "_offset": [0, 1, 0], "_duration": 1, "_easing": "Linear", "_loop": )" + std::string(loop ? "true" : "false") + "}]}");
        return world.Find("Coin");
    }
    /// The height after each of n frames.
    std::vector<float> Heights(engine::GameObject* coin, int n) {
        std::vector<float> heights;
        for (int i = 0; i < n; ++i) {
            world.Frames(1);
            heights.push_back(coin->transform()->position().y);
        }
        return heights;
    }
    engine::testing::SnippetWorld world{0.25};
};

TEST_F(Swing, ALoopingSwingJumpsToTheLowPointThenRisesAndFallsWithoutJumps) {
    engine::GameObject* coin = Coin(true);
    EXPECT_EQ(coin->transform()->position().y, 4);
    // The path from 4 to 6 takes four frames of 0.5 each. These heights are exact in a float, so
    // the vectors can be compared with ==.
    EXPECT_EQ(Heights(coin, 12), (std::vector<float>{4.5f, 5, 5.5f, 6, 5.5f, 5, 4.5f, 4, 4.5f, 5, 5.5f, 6}));
}

TEST_F(Swing, WithoutLoopingItRisesOnceThenRepeatsTheFallJumpingBackUpAsEachFallEnds) {
    engine::GameObject* coin = Coin(false);
    // The frame that ends a fall already shows the top, 6, so the low point 4 is not seen again.
    EXPECT_EQ(Heights(coin, 12), (std::vector<float>{4.5f, 5, 5.5f, 6, 5.5f, 5, 4.5f, 6, 5.5f, 5, 4.5f, 6}));
}

TEST_F(Swing, DisablingStopsItWhereItIsAndReenablingSwingsAroundTheNewPlace) {
    engine::GameObject* coin = Coin(true);
    Heights(coin, 2);
    coin->SetActive(false);
    Heights(coin, 3);
    EXPECT_EQ(coin->transform()->position().y, 5);
    coin->transform()->SetPosition({0, 10, 0});
    coin->SetActive(true);
    // Enabling takes the new centre and moves at once, before any frame: 10 - 1 = 9.
    EXPECT_EQ(coin->transform()->position().y, 9);
    EXPECT_EQ(Heights(coin, 4), (std::vector<float>{9.5f, 10, 10.5f, 11}));
}

} // namespace
