/*
 * Builds SDL events by hand, sends them through the event handler and reads the result back from
 * the input system or from a component in the scene. No window is opened; the pixel mapping is
 * made up in the fixture. Every event is followed by an input update, so each one counts as a
 * frame of its own.
 */
#include "platform/render/desktop_input.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

class DesktopInputTest : public ::testing::Test {
 protected:
  // A 640 x 360 window drawn at twice the pixels (a high-density screen).
  DesktopInputTest() {
    pixels.scaleX = pixels.scaleY = 2;
    pixels.pixelWidth = 1280;
    pixels.pixelHeight = 720;
  }
  WindowAction Send(const SDL_Event& e) {
    const WindowAction a = HandleEvent(e, engine, input(), pixels);
    // Presses and releases show only after an update, and only until the next one, so a test
    // checks them right after the Send that caused them.
    input().Update();
    return a;
  }
  // Motion and button events lie in different members of SDL's event union, so only the member
  // that fits the type may be filled.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }
  input::InputSystem& input() { return engine.Service<input::InputSystem>(); }

  Engine engine;
  PixelMapping pixels;
};

TEST_F(DesktopInputTest, MouseIsThePointerInPixelsFromTheBottom) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  EXPECT_TRUE(input().GetPointerDown());
  // x is 100 * 2 and y is 720 - 50 * 2.
  EXPECT_EQ(input().pointerPosition(), Vector2(200, 620));
  Send(Mouse(SDL_MOUSEMOTION, 110, 60));
  EXPECT_EQ(input().pointerPosition(), Vector2(220, 600));
  Send(Mouse(SDL_MOUSEBUTTONUP, 110, 60));
  EXPECT_TRUE(input().GetPointerUp());
}

TEST_F(DesktopInputTest, OtherButtonsAndTouchMadeMiceAreLeftOut) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(input().GetPointer());
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input().GetPointer());  // the finger itself comes as a finger event

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.25f;
  Send(f);
  ASSERT_EQ(input().touchCount(), 1);
  // Finger 3 becomes pointer 4. The test asks only that it is not 0, which is the mouse.
  EXPECT_GE(input().touches()[0].pointerId, 1);
  // x is 0.25 * 1280 and y is (1 - 0.25) * 720.
  EXPECT_EQ(input().touches()[0].position, Vector2(320, 540));
}

TEST_F(DesktopInputTest, KeysByNameWithoutRepeats) {
  struct Case {
    SDL_Keycode key;
    input::Key expected;
  };
  // Covers keys whose SDL name and engine name differ, such as Return and Enter, beside plain
  // letters and digits.
  for (const Case& c : {Case{SDLK_w, input::Key::W}, Case{SDLK_LEFT, input::Key::Left}, Case{SDLK_RETURN, input::Key::Enter},
                        Case{SDLK_ESCAPE, input::Key::Escape}, Case{SDLK_LSHIFT, input::Key::LeftShift},
                        Case{SDLK_RCTRL, input::Key::RightControl}, Case{SDLK_1, input::Key::Digit1}}) {
    Send(KeyEvent(SDL_KEYDOWN, c.key));
    EXPECT_TRUE(input().GetKeyDown(c.expected)) << SDL_GetKeyName(c.key);
    Send(KeyEvent(SDL_KEYDOWN, c.key, 1));  // a repeat is no new press
    EXPECT_FALSE(input().GetKeyDown(c.expected)) << SDL_GetKeyName(c.key);
    // The repeat clears the press of that frame, but the key still counts as held.
    EXPECT_TRUE(input().GetKey(c.expected));
    Send(KeyEvent(SDL_KEYUP, c.key));
    EXPECT_FALSE(input().GetKey(c.expected)) << SDL_GetKeyName(c.key);
  }
  // Every key of the loop, W among them, has been released, so nothing may still push the axis.
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Vertical"), 0);
  Send(KeyEvent(SDL_KEYDOWN, SDLK_d));
  EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 1);
}

TEST_F(DesktopInputTest, WindowActions) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Send(quit), WindowAction::Quit);
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_F11)), WindowAction::ToggleFullscreen);
  // Only the press toggles; acting on the release too would switch straight back.
  EXPECT_EQ(Send(KeyEvent(SDL_KEYUP, SDLK_F11)), WindowAction::None);
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)), WindowAction::None);  // kept for the settings panel
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(Send(resize), WindowAction::Resized);
}

// Writes both kinds of application event into one list, so their order relative to each other can
// be checked.
struct FocusProbe : Behaviour {
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST_F(DesktopInputTest, FocusAndMinimisingReachTheGame) {
  auto* probe = engine.CreateObject("probe")->AddComponent<FocusProbe>();
  for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                   SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    Send(e);
  }
  // Comparing the whole list also catches an event that is sent twice.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(DesktopInputTest, TypedText) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The text is an h and an accented e, which takes two bytes in UTF-8. SDL's text field is a
  // fixed array, hence the bounded copy.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9");
  EXPECT_EQ(Send(e), WindowAction::None);  // goes to the selected text field, if any
}

}  // namespace
}  // namespace engine::render
