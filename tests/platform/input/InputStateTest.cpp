/*
 * Queues hand-made input events, runs engine frames and checks what the static Input queries
 * answer after each one. The queries read the state left by the last frame, so an event has no
 * effect until Frame() runs, and a test's meaning lies in which pushes share a frame. The later
 * tests call SdlEventTranslator directly with raw SDL events, without an engine, and check the
 * resulting event type, id, key and logical position.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlEventTranslator.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// Passed to each frame as its length, so a touch's deltaTime can be compared with it.
constexpr float kStateDt = 1.0f / 60.0f;

class InputStateTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so queue, fingers and keys start empty. The engine
    // owns the system; input is a borrowed pointer that lives as long as engine.
    void SetUp() override {
        Screen::Set(800, 600);
        input = engine.AddSystem<InputSystem>();
    }
    void Frame() { engine.Frame(kStateDt); }

    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(InputStateTest, PressAndReleaseQueuedTogetherAreSeenInTwoFrames) {
    input->Push(InputEvent::Touch(InputEventType::PointerDown, 42, {10, 20}));
    input->Push(InputEvent::Touch(InputEventType::PointerUp, 42, {10, 20}));
    input->Push(InputEvent::Key(InputEventType::KeyDown, KeyCode::Space));
    input->Push(InputEvent::Key(InputEventType::KeyUp, KeyCode::Space));
    // All four events are waiting, but this frame applies just the two presses. Taking the
    // releases as well would end the tap before game code had seen it held.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The device's id 42 is not passed on; the first finger down becomes 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    // Nothing was pushed since the last frame: these are the releases held back in the queue.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // An ended touch and a key's up flag last one frame, so this one must read idle with the queue
    // drained.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_EQ(input->queuedEvents(), 0u);
}

TEST_F(InputStateTest, FingersGetTheLowestFreeIdAndKeepTheirOrder) {
    input->Push(InputEvent::Touch(InputEventType::PointerDown, 1001, {100, 100}));
    input->Push(InputEvent::Touch(InputEventType::PointerDown, 1002, {300, 100}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The lifted finger stays in the list as Ended for this frame, so 1002 is still at index 1.
    input->Push(InputEvent::Touch(InputEventType::PointerUp, 1001, {100, 100}));
    input->Push(InputEvent::Touch(InputEventType::PointerMove, 1002, {310, 95}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // From (300, 100) to (310, 95) is (10, -5).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, -5));
    // Now 1001 is dropped and 1002 slides to index 0 but keeps fingerId 1. Index and fingerId are
    // different things: code that follows a finger over frames must compare the id.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The new finger goes to the end of the list although it takes the smaller id 0, so the list
    // is in order of pressing and not of id.
    input->Push(InputEvent::Touch(InputEventType::PointerDown, 1003, {500, 500}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id comes back
    // Out of range reads as an empty touch, not a crash.
    EXPECT_EQ(Input::GetTouch(5).position, Vector2());
}

TEST_F(InputStateTest, LeftButtonIsAlsoTouchZeroButOtherButtonsAreNot) {
    // For mouse events the second argument is the button: 0 is left, 1 is right.
    input->Push(InputEvent::Mouse(InputEventType::PointerDown, 1, {50, 60}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));

    input->Push(InputEvent::Mouse(InputEventType::PointerDown, 0, {70, 80}));
    // Wheel steps that arrive in one frame are added up, 2 + 1 = 3, and the sum starts again from
    // zero in the next frame.
    input->Push(InputEvent::Wheel({0, 2}));
    input->Push(InputEvent::Wheel({0, 1}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Button 1 has been down since the previous frame: held, but no longer newly pressed.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(70, 80));

    input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, {75, 80}));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, kStateDt, 1e-5f);

    // Switched off while the left button is down, which is the awkward moment: the touch made from
    // that press already exists.
    input->settings().touchFromMouse = false;
    input->Push(InputEvent::Mouse(InputEventType::PointerUp, 0, {75, 80}));
    Frame();
    // The finger that was down still lifts; new presses no longer make one.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    input->Push(InputEvent::Mouse(InputEventType::PointerDown, 0, {75, 80}));
    Frame();
    // By now the old touch has had its last frame and the new press has been applied, so a count
    // of zero means that the press made no touch.
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputStateTest, FocusLossCancelsTouchesAndReleasesButtonsAndKeys) {
    input->Push(InputEvent::Touch(InputEventType::PointerDown, 5, {10, 10}));
    input->Push(InputEvent::Mouse(InputEventType::PointerDown, 1, {10, 10}));
    input->Push(InputEvent::Key(InputEventType::KeyDown, KeyCode::LeftControl));
    Frame();
    // A focus loss needs no position, id or key, just its type.
    InputEvent lost;
    lost.type = InputEventType::FocusLost;
    input->Push(lost);
    // No release events were pushed. The system has to make them up itself, because a key let go
    // while another window has the focus would otherwise stay held.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The inner block destroys the engine while a finger and a key are still down. The static queries
// outlive the system, so they must fall back to idle values and not to the last state.
TEST(InputWithoutSystemTest, ReadsIdleOnceTheSystemIsGone) {
    {
        Engine engine;
        auto* input = engine.AddSystem<InputSystem>();
        input->Push(InputEvent::Touch(InputEventType::PointerDown, 1, {1, 1}));
        input->Push(InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape));
        engine.Frame(kStateDt);
        ASSERT_EQ(Input::touchCount(), 1);
    }
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::mousePosition(), Vector3());
}

// Zeroed first, so windowID stays 0 and the event belongs to no window unless the caller sets one.
// With which left at 0 the event counts as coming from a real mouse.
SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST(SdlEventTranslatorTest, EventsWithoutAWindowAreTakenAsLogicalPixelsWithYUp) {
    SdlEventTranslator t;
    t.SetLogicalSize(400, 300);
    auto down = t.Translate(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::PointerDown);
    EXPECT_EQ(down->source, PointerSource::Mouse);
    EXPECT_EQ(down->id, 0);
    // SDL counts y from the top, the game from the bottom: 300 - 20 = 280.
    EXPECT_EQ(down->position, Vector2(10, 280));
    // Mouse events SDL made up from touches would count the finger twice.
    EXPECT_FALSE(
        t.Translate(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)));

    SDL_Event f{};
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.25 * 400 = 100 and 300 - 0.5 * 300
    // = 150.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    auto up = t.Translate(f);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEventType::PointerUp);
    EXPECT_EQ(up->id, 77);
    EXPECT_EQ(up->position, Vector2(100, 150));

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_f;
    EXPECT_EQ(t.Translate(k)->key, KeyCode::F);
    k.key.keysym.sym = SDLK_F3;
    EXPECT_EQ(t.Translate(k)->key, KeyCode::F3);
    k.key.keysym.sym = SDLK_LALT;
    EXPECT_EQ(t.Translate(k)->key, KeyCode::LeftAlt);
    // Auto-repeat of a held key yields no event, so it can't look like a second press.
    k.key.repeat = 1;
    EXPECT_FALSE(t.Translate(k));
}

TEST(SdlEventTranslatorTest, AScaledWindowMapsOntoTheLetterboxedLogicalScreen) {
    // Lets the window be created on a machine without a display. The hint is read when the video
    // subsystem starts, so it must come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SdlEventTranslator t;
    t.SetLogicalSize(400, 200);  // scale 2, bars of 100 pixels above and below
    SDL_Event e = MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 300);
    e.button.windowID = SDL_GetWindowID(window);
    auto up = t.Translate(e);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->id, 1);
    // x is 400 / 2 = 200. For y, take off the upper bar, (300 - 100) / 2 = 100 from the top, then
    // flip: 200 - 100 = 100.
    EXPECT_EQ(up->position, Vector2(200, 100));
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.windowID = SDL_GetWindowID(window);
    f.tfinger.x = 0.0f;
    // 100 of 600 window pixels is just the height of the upper bar, so the finger is 0 from the
    // top of the picture, which flips to y = 200.
    f.tfinger.y = 100.0f / 600.0f;  // the top edge of the picture
    auto down = t.Translate(f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(down->position.y, 200.0f, 1e-3f);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
