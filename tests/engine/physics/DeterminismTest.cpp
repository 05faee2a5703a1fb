// Two runs of the same pile give the same poses and the same callbacks, bit for bit.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine::testing {
namespace {

struct Outcome {
    std::vector<float> numbers;  // every body's position and rotation, in creation order
    std::vector<std::string> lines;
};

class Pile : public PhysicsBuilder {
public:
    // Call this once on a fresh Pile: the world and the log belong to the object, and a second
    // call would add to both.
    Outcome Run() {
        Ground();
        std::vector<GameObject*> pieces;
        // Positions, angles and masses follow from i alone, with no random source. Piece 7, for
        // example, starts at (0, 7.1, 0.2) with a mass of 1.75.
        for (int i = 0; i < 24; ++i) {
            GameObject* piece = Object("Piece" + std::to_string(i), Vec3(0.3f * static_cast<float>(i % 5) - 0.6f,
                                                                           1.5f + 0.8f * static_cast<float>(i), 0.2f * static_cast<float>(i % 3)));
            piece->transform()->SetLocalEulerAngles(Vec3(13.0f * static_cast<float>(i), 7.0f * static_cast<float>(i), 0));
            AddBody(piece, false, 1 + 0.25f * static_cast<float>(i % 4));
            // Box, sphere and capsule take turns, so contacts between different shapes are part of
            // the comparison.
            if (i % 3 == 0) AddBox(piece, Vec3(0.6f, 0.4f, 0.8f));
            else if (i % 3 == 1) AddSphere(piece, 0.35f);
            else piece->AddComponent<CapsuleCollider>()->radius = 0.25f;
            Log(piece);
            pieces.push_back(piece);
        }
        world.Frames(150);
        Outcome out;
        for (GameObject* piece : pieces) {
            Vec3 p = piece->transform()->position();
            Quat q = piece->transform()->rotation();
            // Seven numbers a piece, 168 in all, so number n belongs to piece n / 7.
            out.numbers.insert(out.numbers.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        out.lines = lines;
        return out;
    }
};

TEST(PhysicsDeterminism, TwoIdenticalRunsEndInExactlyTheSamePosesAfterTheSameCallbacks) {
    // Each run has its own temporary Pile, destroyed at the end of its statement, so the second
    // starts with a new world.
    Outcome first = Pile().Run();
    Outcome second = Pile().Run();

    // Has to stop the test on a mismatch, since the loop indexes both lists by the first one's
    // size.
    ASSERT_EQ(first.numbers.size(), second.numbers.size());
    for (size_t i = 0; i < first.numbers.size(); ++i) EXPECT_EQ(first.numbers[i], second.numbers[i]) << "number " << i;
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_GT(first.lines.size(), 1000u);  // the pieces really did pile up against each other
}

} // namespace
} // namespace engine::testing
