// SDL feeds the input system: a virtual joystick stands in for a hot-plugged gamepad, pushed key
// events for the keyboard. SDL's dummy video driver needs no display.
#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SdlGamepad : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the variable is in place before any fixture
    // creates an InputSystem. The last argument overwrites a value already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        // The fixture makes no SDL_Init call of its own, so the input system has to exist before
        // the joystick calls below can work.
        m_Input = std::make_unique<InputSystem>(InputSettings::Default(), InputOptions{true, false, ""});
        // Polling before the device is attached shows that slot 0 starts empty, so a later
        // connection can only come from the virtual joystick.
        m_Input->PollFrame(0.016f);
        ASSERT_FALSE(m_Input->gamepadConnected(0));
        m_Device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(m_Device, 0) << SDL_GetError();
        // The handle is what SetButton and SetAxis write through. The poll after it lets the input
        // system notice the new device before a test body starts.
        m_Joystick = SDL_JoystickOpen(m_Device);
        ASSERT_NE(m_Joystick, nullptr) << SDL_GetError();
        m_Input->PollFrame(0.016f);
    }
    // GoogleTest calls this even when an ASSERT in SetUp has failed, so the handle and the index
    // are checked first. The joystick is closed and detached while the input system still exists.
    void TearDown() override {
        if (m_Joystick) SDL_JoystickClose(m_Joystick);
        if (m_Device >= 0) SDL_JoystickDetachVirtual(m_Device);
        m_Input.reset();
    }

    // Virtual controllers map their buttons and axes in SDL's controller order.
    void SetButton(SDL_GameControllerButton button, bool down) {
        // The new state is only seen at the next poll, so each helper call is one whole frame.
        // Down and Up queries made right after it therefore refer to this change.
        SDL_JoystickSetVirtualButton(m_Joystick, button, down ? 1 : 0);
        m_Input->PollFrame(0.016f);
    }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(m_Joystick, axis, value);
        m_Input->PollFrame(0.016f);
    }

    std::unique_ptr<InputSystem> m_Input;
    // -1 marks that no device is attached; zero is a valid SDL device index.
    int m_Device = -1;
    SDL_Joystick* m_Joystick = nullptr;
};

TEST_F(SdlGamepad, PluggedPadBecomesTheFirstJoystick) {
    EXPECT_TRUE(m_Input->gamepadConnected(0));
    // Unplugs the pad by hand. Both members are reset so that TearDown does not close or detach it
    // a second time.
    SDL_JoystickClose(m_Joystick);
    m_Joystick = nullptr;
    SDL_JoystickDetachVirtual(m_Device);
    m_Device = -1;
    m_Input->PollFrame(0.016f);
    EXPECT_FALSE(m_Input->gamepadConnected(0));
}

TEST_F(SdlGamepad, ButtonsCarryTheGamesNumbers) {
    struct Case {
        SDL_GameControllerButton sdl;
        int number;
    };
    for (const Case c : {Case{SDL_CONTROLLER_BUTTON_A, 0}, Case{SDL_CONTROLLER_BUTTON_B, 1},
                         Case{SDL_CONTROLLER_BUTTON_X, 2}, Case{SDL_CONTROLLER_BUTTON_Y, 3},
                         Case{SDL_CONTROLLER_BUTTON_BACK, 6}, Case{SDL_CONTROLLER_BUTTON_START, 7},
                         Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13}}) {
        SCOPED_TRACE(c.number);
        // Press and release take one frame each, and the button is up again before the next case
        // starts, so no case sees a button left held by another.
        SetButton(c.sdl, true);
        EXPECT_TRUE(m_Input->GetJoystickButtonDown(c.number));
        SetButton(c.sdl, false);
        EXPECT_TRUE(m_Input->GetJoystickButtonUp(c.number));
    }
    // A is button 0, and the default settings also bind it to the named button Jump.
    SetButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(m_Input->GetButton("Jump"));
}

TEST_F(SdlGamepad, LeftStickAndTriggersDriveTheAxes) {
    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 1.0f, 1e-4f);
    // Each control is centred before the next one is moved, so that every reading comes from a
    // single control. This matters most for Vertical, which both the stick and the trigger drive.
    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // SDL: pushed forward is negative
    EXPECT_NEAR(m_Input->GetAxis("Vertical"), 1.0f, 1e-4f);
    SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    EXPECT_NEAR(m_Input->GetAxis("Vertical"), -1.0f, 1e-4f);
}

TEST_F(SdlGamepad, KeyEventsReachTheKeyboardOnceEvenWithRepeats) {
    // Zero-initialising leaves repeat at 0, which makes the first event a real press.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
    // again.
    event.key.repeat = 1;
    SDL_PushEvent(&event);
    m_Input->PollFrame(0.1f);
    EXPECT_TRUE(m_Input->GetKeyDown(KeyCode::W));
    // One frame of 0.1 s moves the axis by 0.3. A repeat counted as a second press must not push
    // it further.
    EXPECT_NEAR(m_Input->GetAxis("Vertical"), 0.3f, 1e-5f);
    event.type = SDL_KEYUP;
    event.key.repeat = 0;
    SDL_PushEvent(&event);
    // The release of W and the press of F11 are queued for the same poll, and both have to be
    // reported in that frame.
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&event);
    m_Input->PollFrame(0.1f);
    EXPECT_TRUE(m_Input->GetKeyUp(KeyCode::W));
    EXPECT_TRUE(m_Input->GetKeyDown(KeyCode::F11));
}

} // namespace
