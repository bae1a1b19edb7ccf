#pragma once
// Builds the race camera rig of a race scene from the designer's view list (assets/ui/RaceCameras.json):
// the CameraController object, one holder per view and a camera (with the audio listener) inside each,
// and the fading of cars that come between the camera and the car it follows.
#include "ui/CameraController.h"
#include "ui/SeeThroughCars.h"

#include "engine/storage/FieldReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CameraController;

namespace RaceCameraRig {

// One view as the designer writes it: the follow tuning and where its camera sits in the holder.
struct ViewData {
    std::string Name;                      // for the log and the holder's object name
    CameraController::CameraPreset Follow; // the tuning fields (CameraHolder is filled by Create)
    Vector3 CameraPosition;                // camera in holder space: +z ahead of the rig, +y up, m
    Vector3 CameraEuler;                   // camera orientation in the holder, Euler angles in degrees
    float FieldOfView = 60;                // vertical, degrees
    float NearClip = 0.3f;                 // m
    float FarClip = 1500;                  // m
};

// assets/ui/RaceCameras.json of the balance data's folder.
std::filesystem::path DataFile();
// The views of a file; none (and the error logged) when the file is missing or damaged.
// What the file holds: the views and how cars in the way fade.
struct RigData {
    std::vector<ViewData> Views;
    SeeThroughCars::Settings SeeThrough;
};
std::optional<RigData> Load(const std::filesystem::path& file);
RigData FromJson(FieldReader reader);

// Creates the rig in the scene being built (else the active one) with these views; its controller wakes
// as the rig is made.
CameraController* Create(const std::vector<ViewData>& views, const SeeThroughCars::Settings& seeThrough = {});
CameraController* Create(const RigData& data);

} // namespace RaceCameraRig
