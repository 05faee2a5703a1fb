// The animation components as a scene file sets them up: registered by name, fields by name,
// enum values by their names.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// The load context handed to ReadFields for entries that hold plain values alone. Its file name is
// what a DataError raised while reading reports as its file, which the error test compares with
// "scene.json".
class SnippetContext final : public LoadContext {
public:
    SnippetContext() { file = "scene.json"; }
    void ResolveReference(const Json&, const std::function<Object*(Object*)>&, const char*,
                          std::function<void(Object*)>) override {
        // A reference field in an entry would end up here. The failure is recorded and the load
        // carries on with the setter uncalled, so the field keeps the value it had.
        ADD_FAILURE() << "unexpected reference";
    }
};

/// A component of the registered type made and read from a component entry.
template <class T>
T* Read(GameObject* object, const char* entry) {
    const ComponentType* type = ComponentRegistry::Instance().Find(Json::parse(entry)["type"].get<std::string>());
    if (!type) throw std::runtime_error("not registered");
    // The cast is unchecked, so T must be the class registered under the entry's "type". The
    // component is attached to the object before its fields are read, so an entry that fails to
    // read still leaves it there.
    auto* component = static_cast<T*>(object->AddComponent(type->Create()));
    SnippetContext ctx;
    type->ReadFields(*component, Json::parse(entry), ctx);
    return component;
}

TEST(AnimDesignerFields, AnimatorAndParticleEffectReadTheirFieldsByName) {
    TestWorld world;
    GameObject* object = world.CreateObject("Confetti");
    auto* animator = Read<Animator>(object, R"({"type": "Animator", "controller": "animators/Ui", "updateMode": "UnscaledTime"})");
    EXPECT_EQ(animator->controller, "animators/Ui");
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);

    auto* effect = Read<ParticleEffect>(object, R"({"type": "ParticleEffect", "shape": "Box", "startLifetime": [0.5, 1.5],
        "endColor": "#FF000080", "looping": false, "burstCount": 40, "seed": 12})");
    EXPECT_EQ(effect->shape, ParticleShape::Box);
    // 0.5 and 1.5 have exact binary forms, so this compares without a tolerance.
    EXPECT_EQ(effect->startLifetime, Vec2(0.5f, 1.5f));
    EXPECT_FLOAT_EQ(effect->endColor.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502. The narrow tolerance
    // tells that apart from a plain 0.5.
    EXPECT_NEAR(effect->endColor.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(effect->looping);
    EXPECT_EQ(effect->burstCount, 40);
    EXPECT_EQ(effect->seed, 12u);
}

TEST(AnimDesignerFields, AnUnknownEnumNameIsAnErrorAtItsField) {
    TestWorld world;
    GameObject* object = world.CreateObject("Dust");
    try {
        Read<ParticleEffect>(object, R"({"type": "ParticleEffect", "shape": "Donut"})");
        // Reached only when the bad name was accepted; without it, a read that throws nothing
        // would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "scene.json");
        EXPECT_EQ(e.path, "shape");
        EXPECT_NE(std::string(e.what()).find("unknown value \"Donut\""), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace engine
