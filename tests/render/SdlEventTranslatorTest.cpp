// SDL events as the game sees them: positions in drawable pixels from the bottom-left, the mouse
// and the first finger as the primary pointer, keys by name, and window changes as focus, pause
// and close.
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Type = InputEvent::Type;

// Builds raw SDL events by hand and runs them through one SdlEventTranslator, so the tests need no
// real window or input device. A test passes an event to Feed and checks the list that comes back.
// The translator is a member, so what it remembers between events (fingers held down, a minimised
// window, a request to close) carries from one Feed to the next, and the order of calls within a
// test matters. GoogleTest builds a new fixture for each test, so this state never reaches the
// next one.
class Translator : public ::testing::Test {
protected:
    // A 540 × 960 point window drawn at 1080 × 1920 pixels (a high-density screen).
    Translator() { translator.SetSizes(Vec2(540, 960), Vec2(1080, 1920)); }
    // The list starts empty on each call, so the result holds just what this one event produced;
    // an empty result means the event gave the game nothing.
    std::vector<InputEvent> Feed(const SDL_Event& event) {
        std::vector<InputEvent> out;
        translator.Translate(event, out);
        return out;
    }
    // SDL_Event is a union, so the type decides whether the motion or the button member is filled
    // in; button is ignored for SDL_MOUSEMOTION. Coordinates are window points from the top-left.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    // x and y are fractions of the window from 0 to 1, with y counted from the top, as SDL reports
    // touches.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    SdlEventTranslator translator;
};

TEST_F(Translator, TheLeftMouseButtonIsThePrimaryPointerInDrawablePixelsFromTheBottomLeft) {
    auto down = Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Type::PointerDown);
    // The scale is 1080 / 540 = 2 and y is flipped: x = 100 × 2 = 200, y = (960 − 900) × 2 = 120.
    EXPECT_EQ(down[0].position, Vec2(200, 120));
    auto move = Feed(Mouse(SDL_MOUSEMOTION, 540, 0));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, Type::PointerMove);
    EXPECT_EQ(move[0].position, Vec2(1080, 1920));
    EXPECT_EQ(Feed(Mouse(SDL_MOUSEBUTTONUP, 540, 0))[0].type, Type::PointerUp);
    EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).empty());
}

TEST_F(Translator, TheFirstFingerDrivesThePointerAndEveryFingerIsATouch) {
    auto first = Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, Type::PointerDown);
    // 0.25 × 1080 = 270 and (1 − 0.75) × 1920 = 480.
    EXPECT_EQ(first[0].position, Vec2(270, 480));
    EXPECT_EQ(first[1].type, Type::TouchDown);
    // SDL's finger ids are arbitrary, so the game sees small numbers counted from 1 instead: 77
    // becomes 1 and 99 becomes 2.
    EXPECT_EQ(first[1].finger, 1);

    auto second = Feed(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, Type::TouchDown);
    EXPECT_EQ(second[0].finger, 2);
    EXPECT_TRUE(Feed(Mouse(SDL_MOUSEMOTION, 5, 5)).empty()) << "the mouse waits while a finger drives the pointer";

    auto moved = Feed(Finger(SDL_FINGERMOTION, 99, 0.6f, 0.5f));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, Type::TouchMove);

    auto lifted = Feed(Finger(SDL_FINGERUP, 77, 0.3f, 0.7f));
    ASSERT_EQ(lifted.size(), 2u);
    EXPECT_EQ(lifted[0].type, Type::PointerUp);
    EXPECT_EQ(lifted[1].type, Type::TouchUp);
    EXPECT_EQ(lifted[1].finger, 1);
    // The second finger does not take over the pointer; a new finger takes the free number 1.
    EXPECT_EQ(Feed(Finger(SDL_FINGERMOTION, 99, 0.7f, 0.5f)).size(), 1u);
    // With 77 lifted and 99 still down as number 2, id 5 gets number 1 but only a TouchDown:
    // holding number 1 does not by itself make a finger the pointer.
    auto third = Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].finger, 1);
}

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode key;
};

class Keys : public Translator, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, ArePressedAndReleasedByName) {
    auto down = Feed(Key(SDL_KEYDOWN, GetParam().sdl));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Type::KeyDown);
    EXPECT_EQ(down[0].key, GetParam().key);
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, GetParam().sdl, 1)).empty()) << "a held key repeating is no new press";
    EXPECT_EQ(Feed(Key(SDL_KEYUP, GetParam().sdl))[0].type, Type::KeyUp);
}

// Two SDL keys map to KeyCode::Escape, and GoogleTest needs unique test names, so the index is
// appended to the key's name.
INSTANTIATE_TEST_SUITE_P(Names, Keys,
                         ::testing::Values(KeyCase{SDLK_LEFT, KeyCode::LeftArrow}, KeyCase{SDLK_RIGHT, KeyCode::RightArrow},
                                           KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_AC_BACK, KeyCode::Escape},
                                           KeyCase{SDLK_BACKQUOTE, KeyCode::BackQuote}, KeyCase{SDLK_a, KeyCode::A},
                                           KeyCase{SDLK_z, KeyCode::Z}, KeyCase{SDLK_7, KeyCode::Alpha7}),
                         [](const auto& info) { return std::string(KeyName(info.param.key)) + std::to_string(info.index); });

TEST_F(Translator, WindowChangesBecomeFocusAndPauseAndClosingIsRemembered) {
    auto lost = Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].type, Type::Focus);
    EXPECT_FALSE(lost[0].flag);
    EXPECT_TRUE(Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED))[0].flag);

    auto minimised = Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_EQ(minimised.size(), 1u);
    EXPECT_EQ(minimised[0].type, Type::Pause);
    EXPECT_TRUE(minimised[0].flag);
    // Pause is sent in both directions: flag is true on minimising and false on restoring.
    auto restored = Feed(Window(SDL_WINDOWEVENT_RESTORED));
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_FALSE(restored[0].flag);
    EXPECT_TRUE(Feed(Window(SDL_WINDOWEVENT_RESTORED)).empty()) << "restoring a window that was not minimised";

    EXPECT_FALSE(translator.closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Closing produces no event in the list; it can be seen only through closeRequested().
    EXPECT_TRUE(Feed(quit).empty());
    EXPECT_TRUE(translator.closeRequested());
}

} // namespace
} // namespace engine::testing
