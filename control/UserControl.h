#pragma once
// The player's driving input on the player's car: each frame the desktop axes ("Horizontal",
// "Vertical", "Jump") or the selected on-screen scheme, handed to the car; the reset key puts the car
// back on the route. At the finish a computer driver takes the car over.
#include "control/ICarControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CarController;
class InputSource;
class IUserControl;
class PositioningCar;

class UserControl : public Behaviour, public ICarControl {
public:
    static constexpr int ResetJoystickButton = 3;

    float Horizontal() const override { return m_Horizontal; }
    float Vertical() const override { return m_Vertical; }
    bool Brake() const override { return m_Brake; }
    CarController* ControlledCar() const { return m_ControlledCar.Get(); }

    // The on-screen scheme currently selected, shared by every instance; none on a desktop.
    static IUserControl* CurrentUIControl() { return s_CurrentUIControl; }
    static void SetCurrentUIControl(IUserControl* control) { s_CurrentUIControl = control; }
    // The desktop input; filled by the engine's input layer. None reads as no input.
    static void SetInput(const InputSource* input) { s_Input = input; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCarFinished();

    float m_Horizontal = 0;
    float m_Vertical = 0;
    bool m_Brake = false;
    Ref<CarController> m_ControlledCar;   // the car on the same object
    Ref<PositioningCar> m_PositioningCar; // whose finish hands the car to a computer driver

    static inline IUserControl* s_CurrentUIControl = nullptr;
    static inline const InputSource* s_Input = nullptr;
};
