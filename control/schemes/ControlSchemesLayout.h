#pragma once
// The designer's data for the on-screen control schemes (assets/ui/ControlSchemes.json): where each
// button sits and how big it is, the look of the buttons, and each scheme's tuning. Anything a file
// leaves out keeps the defaults below.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include "engine/storage/FieldReader.h"

#include <filesystem>
#include <optional>
#include <string>

struct ControlSchemesLayout {
    // One widget on the canvas: it hangs from a point of the screen and its pivot is that same point,
    // so (0, 0) with a position of (40, 40) puts its lower-left corner 40 units in from the corner.
    struct Placement {
        Vector2 Anchor{0.5f, 0.5f}; // point of the screen, 0..1 from the lower-left corner
        Vector2 Position;           // pivot's offset from the anchor, canvas units
        Vector2 Size{200, 200};     // canvas units
        std::string Caption;        // text on the widget, may be empty
    };
    struct Arrows {
        Placement TurnLeftButton{{0, 0}, {60, 60}, {240, 240}, "<"};
        Placement TurnRigthButton{{0, 0}, {340, 60}, {240, 240}, ">"};
        Placement AccelerationButton{{1, 0}, {-60, 340}, {240, 240}, "GAS"};
        Placement DecelerationButton{{1, 0}, {-60, 60}, {240, 240}, "BRAKE"};
    };
    struct SteerWheel {
        Vector2 WheelAnchor{0, 0};          // point of the screen the wheel hangs from
        Vector2 WheelCentre{300, 300};      // the wheel's centre from that point, canvas units
        float WheelRadius = 220;            // canvas units
        std::string WheelCaption = "STEER"; // text on the wheel
        Placement AccelerationButton{{1, 0}, {-60, 340}, {240, 240}, "GAS"};
        Placement DecelerationButton{{1, 0}, {-60, 60}, {240, 240}, "BRAKE"};
        float DeadZone = 10;                  // kept with the data; no step reads it
        float MaxSteerWheelAngle = 270;       // wheel lock each way, degrees
        float SteerWheelToDefaultSpeed = 360; // return speed of a released wheel, degrees/s
    };
    struct Accelerometer {
        Placement AccelerationButton{{1, 0}, {-60, 60}, {240, 360}, "GAS"};
        Placement DecelerationButton{{0, 0}, {60, 60}, {240, 360}, "BRAKE"};
        Placement NotSupportedNotice{{0.5f, 1}, {0, -60}, {1200, 80}, "Accelerometer is not supported"};
        float DeadZone = 5;                 // tilt that steers nothing, degrees each way
        float MaxAngle = 45;                // tilt beyond the dead zone for full lock, degrees
        float AccelerometerLerpSpeed = 500; // smoothing rate, per second
    };

    Vector2 ReferenceResolution{1920, 1080}; // canvas units at which one unit is one pixel
    float MatchWidthOrHeight = 0.5f;         // 0 scales with the width, 1 with the height
    int SortingOrder = 10;                   // above the race HUD's canvases
    bool ShowOnlyOnMobile = true;            // the schemes hide on platforms that are not phones
    Color ButtonColor{1, 1, 1, 0.35f};       // see-through, so the road shows below
    Color CaptionColor{0, 0, 0, 0.8f};
    float CaptionSize = 48; // canvas units
    Arrows ArrowsScheme;
    SteerWheel SteerWheelScheme;
    Accelerometer AccelerometerScheme;

    // assets/ui/ControlSchemes.json of the balance data's folder.
    static std::filesystem::path DataFile();
    // The layout of a file; none (and the error logged) when the file is missing or damaged.
    static std::optional<ControlSchemesLayout> Load(const std::filesystem::path& file);
    static ControlSchemesLayout FromJson(FieldReader reader);
};
