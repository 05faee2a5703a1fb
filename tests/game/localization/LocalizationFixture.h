#pragma once
// LocalizationFixture: a test world with a content folder for a small localization asset and its
// translations, a data folder, and the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "game/app/Game.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace loctest {

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Sources::Game::ResetStatics();
        Sources::Localization::UseLanguageForRun("");
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
    }
    void TearDown() override {
        Sources::Game::ResetStatics();
        Sources::Localization::UseLanguageForRun("");
    }

    /// Writes resources/Localization/<language>.json with key/value pairs ("key=value") and aliases.
    void WriteTranslation(const std::string& language, const std::vector<std::string>& pairs,
                          const std::vector<std::string>& aliases = {}, const std::vector<std::string>& sprites = {}) {
        std::string json = "{\"_language\": \"" + language + "\", \"_aliases\": [";
        for (size_t i = 0; i < aliases.size(); ++i) json += (i ? ", \"" : "\"") + aliases[i] + "\"";
        json += "], \"_translations\": [";
        for (size_t i = 0; i < pairs.size(); ++i) {
            size_t eq = pairs[i].find('=');
            json += std::string(i ? ", " : "") + "{\"key\": \"" + pairs[i].substr(0, eq) + "\", \"value\": \"" +
                    pairs[i].substr(eq + 1) + "\"}";
        }
        json += "], \"_sprites\": [";
        for (size_t i = 0; i < sprites.size(); ++i) json += (i ? ", \"" : "\"") + sprites[i] + "\"";
        content.Write("resources/Localization/" + language + ".json", json + "]}");
    }
    /// Writes resources/Localization.json naming these translations (in this order) and the default.
    void WriteAsset(const std::vector<std::string>& languages, const std::string& defaultLanguage) {
        std::string json = "{\"_default\": \"" + (defaultLanguage.empty() ? "" : "Localization/" + defaultLanguage) +
                           "\", \"_translations\": [";
        for (size_t i = 0; i < languages.size(); ++i) json += (i ? ", \"" : "\"") + ("Localization/" + languages[i]) + "\"";
        content.Write("resources/Localization.json", json + "]}");
    }
    /// English and Russian translations of "hello", English the default.
    void WriteEnglishAndRussian() {
        WriteTranslation("English", {"hello=Hello", "coins={0} coins of {1}"});
        WriteTranslation("Russian", {"hello=Привет", "coins={0} монет из {1}"});
        WriteAsset({"English", "Russian"}, "English");
    }
    /// Makes the hub's service as start-up does, with this device language.
    Sources::Localization& StartService(Sources::DeviceLanguage device) {
        Sources::Game::Localization = std::make_unique<Sources::Localization>(device);
        return *Sources::Game::Localization;
    }

    engine::testing::TempFolder content, data;
    engine::testing::TestWorld world;
    engine::LogCapture log;
};

} // namespace loctest
