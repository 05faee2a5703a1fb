#pragma once
// UiFixture: a test world with the UI module as Game::UI and a content folder to write scenes,
// templates and animator controllers into. Scenes get a UI root "UI" with the containers
// "UI/Backgrounds", "UI/Screens", "UI/Windows" and the overlay "UI/Overlay" (a 0.33 s fade).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/World.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/platform/OutsideServices.h"
#include "game/ui/ModuleUi.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
        Sources::Game::InstallUi();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Sources::Game::ResetStatics();
        Sources::Platform::OutsideServices::ResetStatics();
    }

    Sources::UI::ModuleUi& ui() { return *Sources::Game::UI; }

    /// A UI root whose containers hold the given JSON object lists (comma-separated objects).
    static std::string Root(const std::string& backgrounds, const std::string& screens, const std::string& windows) {
        return R"({"name": "UI", "components": [{"type": "Canvas"}, {"type": "UiSceneReferences",
            "_refBackgroundCanvas": "UI/Backgrounds", "_refScreens": "UI/Screens", "_refWindows": "UI/Windows",
            "_refWindowOverlay": "UI/Overlay"}],
          "children": [{"name": "Backgrounds", "children": [)" + backgrounds + R"(]},
                       {"name": "Screens", "children": [)" + screens + R"(]},
                       {"name": "Overlay", "active": false, "components": [{"type": "CanvasGroup"}, {"type": "UiAnimationFadeTween"}]},
                       {"name": "Windows", "children": [)" + windows + R"(]}]})";
    }
    /// An inactive control object: a canvas group and the given component entries.
    static std::string Control(const std::string& name, const std::string& components) {
        return R"({"name": ")" + name + R"(", "active": false, "components": [{"type": "CanvasGroup"}, )" + components + "]}";
    }

    /// Loads a scene (by adding it to the build list) made of these comma-separated root objects;
    /// additive loads keep the scenes already loaded.
    void LoadScene(const std::string& roots, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        std::string path = "scenes/Scene" + std::to_string(_scenes.size());
        content.Write(path + ".json", R"({"objects": [)" + roots + "]}");
        _scenes.push_back(path);
        world.sceneManager().SetBuildList(_scenes);
        world.sceneManager().LoadScene(static_cast<int>(_scenes.size()) - 1, mode);
    }

    /// The component T of the object at this path (active or not).
    template <class T>
    T* At(const std::string& path) {
        std::string rootName = path.substr(0, path.find('/'));
        for (engine::GameObject* object : world.LiveObjects()) {
            if (object->transform()->parent() || object->name != rootName) continue;
            engine::Transform* found = path == rootName ? object->transform() : object->transform()->Find(path.substr(rootName.size() + 1));
            if (found) return found->gameObject()->GetComponent<T>();
        }
        return nullptr;
    }

    engine::testing::TempFolder content, data;
    engine::testing::TestWorld world;

private:
    std::vector<std::string> _scenes;
};

} // namespace uitest
