// Material property ids: one id per name for the whole run; only the main texture's id moves the
// texture.
#include "engine/graphics/Material.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(Material, EachPropertyNameHasOneIdAndOnlyTheMainTextureIdMovesTheTexture) {
    const int main = Material::PropertyToID("_MainTex");
    const int detail = Material::PropertyToID("_DetailTex");
    EXPECT_NE(main, detail);
    EXPECT_EQ(Material::PropertyToID("_DetailTex"), detail);
    EXPECT_EQ(Material::PropertyToID(std::string("_Main") + "Tex"), main);
    EXPECT_NE(Material::PropertyToID(""), -1);

    Material material;
    material.SetTextureOffset(detail, {0.5f, 0.5f});
    EXPECT_EQ(material.textureOffset, Vec2(0, 0));
    material.SetTextureOffset(main, {0.25f, -2});
    EXPECT_EQ(material.textureOffset, Vec2(0.25f, -2));
}

} // namespace
} // namespace engine::testing
