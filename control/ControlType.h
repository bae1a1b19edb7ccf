#pragma once
// The on-screen control scheme the player chose (stored as an int in the options).
enum class ControlType { Arrows = 0, SteerWheel = 1, Accelerometr = 2 };
