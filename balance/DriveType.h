#pragma once
// Which wheels the engine drives.
enum class DriveType : int {
    AWD = 0, // all four wheels
    FWD = 1, // front wheels
    RWD = 2, // rear wheels
};
