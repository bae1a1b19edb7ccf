// The arrow buttons on a (emulated) phone: which command wins when two are held, when the scheme counts
// as in use, and fingers that press buttons through the event system.
#include "control/schemes/CustomButton.h"
#include "tests/schemes/SchemeFixture.h"

namespace {

struct Arrows : SchemeFixture {
    ArrowsControlUI* arrows = nullptr;
    Arrows() {
        Install(true, ControlType::Arrows);
        arrows = ControlSchemesCanvas::CreateArrows(Root(), layout);
    }
    CustomButton* Button(int index) const {
        const Ref<CustomButton>* buttons[] = {&arrows->TurnLeftButton, &arrows->TurnRigthButton,
                                              &arrows->AccelerationButton, &arrows->DecelerationButton};
        return buttons[index]->Get();
    }
};

constexpr int Left = 1, Right = 2, Throttle = 4, Brake = 8;

} // namespace

TEST_F(Arrows, HeldButtonsGiveTheCommandsLeftAndThrottleWinning) {
    struct Case {
        int held;
        float horizontal, vertical;
    } cases[] = {
        {0, 0, 0},
        {Left, -1, 0},
        {Right, 1, 0},
        {Left | Right, -1, 0},
        {Throttle, 0, 1},
        {Brake, 0, -1},
        {Throttle | Brake, 0, 1},
        {Left | Right | Throttle | Brake, -1, 1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i)
            if (c.held & (1 << i)) events->PointerDown(10 + i, Centre(*Button(i)));
        EXPECT_EQ(arrows->GetHorizontalAxis(), c.horizontal) << "held " << c.held;
        EXPECT_EQ(arrows->GetVerticalAxis(), c.vertical) << "held " << c.held;
        EXPECT_EQ(arrows->ControlInUse(), c.held != 0) << "held " << c.held;
        for (int i = 0; i < 4; ++i)
            if (c.held & (1 << i)) events->PointerUp(10 + i, Centre(*Button(i)));
    }
}

TEST_F(Arrows, AFingerOnThePhoneScreenHoldsAButtonUntilItLifts) {
    Step();
    EXPECT_TRUE(arrows->gameObject()->activeInHierarchy());
    EXPECT_EQ(UserControl::CurrentUIControl(), arrows);
    input->TouchDown(3, Centre(*Button(1)));
    Step();
    EXPECT_TRUE(arrows->RightPressed());
    EXPECT_EQ(arrows->GetHorizontalAxis(), 1);
    // Sliding off the button keeps it held: the finger went down on it.
    input->TouchMove(3, {960, 900});
    Step();
    EXPECT_TRUE(arrows->RightPressed());
    input->TouchUp(3, {960, 900});
    Step(2); // a lifted finger reads Ended a frame later
    EXPECT_FALSE(arrows->ControlInUse());
    EXPECT_EQ(arrows->GetHorizontalAxis(), 0);
}
