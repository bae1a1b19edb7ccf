/*
 * Reads the camera views from a data file and builds the scene objects for them. Load runs
 * FromJson on the file, and the result goes to Create, which makes one inactive rig object with
 * the controller and, for each view, a holder with a camera inside. The holder is what the
 * controller gets to move, so the camera's own offset and angles stay fixed within it. Activating
 * the rig comes last, because the controller has to find its full list of presets when it wakes.
 */
#include "ui/RaceCameraRig.h"

#include "balance/B.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/storage/AssetFile.h"

namespace {

// Every field is optional: one that the file leaves out keeps the default of ViewData or
// CameraPreset, and a view without a name is called "View".
RaceCameraRig::ViewData ViewFromJson(FieldReader& reader) {
    RaceCameraRig::ViewData view;
    CameraController::CameraPreset& f = view.Follow;
    view.Name = "View";
    reader.Optional("m_Name", view.Name);
    // The follow factor is not clamped: beyond 6 per second the longest frame (1/3 s) overshoots.
    reader.Optional("m_SetPositionSpeed", f.SetPositionSpeed, Range::Between(0, 6));
    reader.Optional("m_VelocityMultiplier", f.VelocityMultiplier, Range::Between(-10, 10));
    reader.Optional("m_EnableRotation", f.EnableRotation);
    reader.Optional("m_MinDistanceForRotation", f.MinDistanceForRotation, Range::Between(0, 1000));
    reader.Optional("m_SetRotationSpeed", f.SetRotationSpeed, Range::Between(0, 100));
    reader.Optional("m_CameraPosition", view.CameraPosition, Range::Between(-100, 100));
    reader.Optional("m_CameraEuler", view.CameraEuler, Range::Between(-360, 360));
    // The limits stay inside 0 and 180 degrees, where a perspective projection breaks down.
    reader.Optional("m_FieldOfView", view.FieldOfView, Range::Between(1, 179));
    // The lower limit stays above zero, since a perspective projection can't have its near plane
    // at the eye.
    reader.Optional("m_NearClip", view.NearClip, Range::Between(0.001, 100));
    reader.Optional("m_FarClip", view.FarClip, Range::Between(1, 100000));
    reader.Finish();
    return view;
}

} // namespace

std::filesystem::path RaceCameraRig::DataFile() {
    return B::AssetsFolder() / "ui" / "RaceCameras.json";
}

RaceCameraRig::RigData RaceCameraRig::FromJson(FieldReader reader) {
    RigData data;
    // A file without views is still accepted and gives an empty list; without "m_SeeThrough" the
    // fading keeps its default settings.
    if (reader.Has("m_Views"))
        for (FieldReader& view : reader.Objects("m_Views"))
            data.Views.push_back(ViewFromJson(view));
    reader.OptionalObject("m_SeeThrough", [&](FieldReader& seeThrough) {
        data.SeeThrough = SeeThroughCars::Settings::FromJson(seeThrough);
    });
    reader.Finish();
    return data;
}

std::optional<RaceCameraRig::RigData> RaceCameraRig::Load(const std::filesystem::path& file) {
    // The result is empty when the file can't be read, which the caller has to tell apart from a
    // file that holds no views.
    return AssetFile::ReadOrLog(file, "race cameras", FromJson);
}

CameraController* RaceCameraRig::Create(const RigData& data) {
    return Create(data.Views, data.SeeThrough);
}

CameraController* RaceCameraRig::Create(const std::vector<ViewData>& views,
                                        const SeeThroughCars::Settings& seeThrough) {
    GameObject* rig = GameObject::Create("RaceCameraRig");
    // Held inactive until the views are in place, so the controller wakes with them.
    rig->SetActive(false);
    auto* controller = rig->AddComponent<CameraController>();
    // The presets are added in file order, so the order of the views in the file is the order in
    // the controller's list. With no views the rig is still made, with an empty list.
    for (const ViewData& view : views) {
        GameObject* holder = GameObject::Create(view.Name);
        // Parented without keeping the world position, so the holder starts at the rig's origin
        // and the offsets below count from there.
        holder->transform()->SetParent(rig->transform(), false);
        GameObject* eye = GameObject::Create(view.Name + "Camera");
        // Every view's camera carries the same tag, so a search by tag alone does not tell the
        // views apart.
        eye->SetTag("MainCamera");
        eye->transform()->SetParent(holder->transform(), false);
        eye->transform()->SetLocalPosition(view.CameraPosition);
        eye->transform()->SetLocalEulerAngles(view.CameraEuler);
        auto* camera = eye->AddComponent<Camera>();
        camera->SetFieldOfView(view.FieldOfView);
        camera->SetNearClipPlane(view.NearClip);
        camera->SetFarClipPlane(view.FarClip);
        // The player hears from the view they see: only the shown view's listener is enabled.
        eye->AddComponent<AudioListener>();
        // Works on a copy, because the holder exists only in this scene while the view data may be
        // used to build another rig.
        CameraController::CameraPreset preset = view.Follow;
        preset.CameraHolder = holder->transform();
        controller->CamerasPreset.push_back(preset);
    }
    // After the controller, so it looks from where the camera has moved to this frame.
    rig->AddComponent<SeeThroughCars>()->Tuning = seeThrough;
    // Wakes the controller and the fading together, after the presets and the tuning are both in
    // place.
    rig->SetActive(true);
    return controller;
}
