// Scrolling texture offsets: each named property at its speed, never wrapped; unnamed ones do nothing.
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "support/SnippetWorld.h"

namespace {

// Runs a texture scroller for three seconds per case and reads the offset left on the renderer's
// material. The offset is speed times elapsed time for the main texture, and stays at zero when an
// entry names no texture or a different one.
TEST(TextureOffsetAnimator, ScrollsTheNamedTextureAtItsSpeedAndLeavesUnnamedOrOtherPropertiesAlone) {
    engine::testing::SnippetWorld world(0.1);
    struct Case {
        const char* entries;
        engine::Vec2 offset;  // after 3 seconds
    };
    // An entry without a name scrolls the main texture: 0.5 * 3 = 1.5 and -1 * 3 = -3. Two entries
    // for one texture do not add up; the later one overwrites the offset, so the result is (6, 0)
    // and not (9, 3).
    for (Case c : {Case{R"({"SpeedOffset": [0.5, -1]})", {1.5f, -3}},
                   Case{R"({"TexturePropertyName": "_MainTex", "SpeedOffset": [1, 1]}, {"TexturePropertyName": "_MainTex", "SpeedOffset": [2, 0]})", {6, 0}},
                   Case{R"({"TexturePropertyName": ""})", {0, 0}},
                   Case{R"({"TexturePropertyName": "_BumpMap"})", {0, 0}}}) {
        SCOPED_TRACE(c.entries);
        world.Load(std::string(R"({"name": "River", "components": [{"type": "MeshRenderer", "mesh": "Plane"},
            {"type": "TextureOffsetAnimator", "_texturesOffsets": [)") + c.entries + "]}]}");
        world.RunSeconds(3);
        engine::Vec2 offset = world.Get<engine::MeshRenderer>("River")->material.textureOffset;
        EXPECT_NEAR(offset.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-4f);
    }
}

} // namespace
