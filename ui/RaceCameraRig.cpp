#include "ui/RaceCameraRig.h"

#include "balance/B.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

Vector3 ReadVector(const nlohmann::json& json, const char* key, const Vector3& fallback) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array() || found->size() != 3) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

RaceCameraRig::ViewData ViewFromJson(const nlohmann::json& json) {
    RaceCameraRig::ViewData view;
    CameraController::CameraPreset& f = view.Follow;
    view.Name = json.value("m_Name", std::string("View"));
    f.SetPositionSpeed = json.value("m_SetPositionSpeed", f.SetPositionSpeed);
    f.VelocityMultiplier = json.value("m_VelocityMultiplier", f.VelocityMultiplier);
    f.EnableRotation = json.value("m_EnableRotation", f.EnableRotation);
    f.MinDistanceForRotation = json.value("m_MinDistanceForRotation", f.MinDistanceForRotation);
    f.SetRotationSpeed = json.value("m_SetRotationSpeed", f.SetRotationSpeed);
    view.CameraPosition = ReadVector(json, "m_CameraPosition", view.CameraPosition);
    view.CameraEuler = ReadVector(json, "m_CameraEuler", view.CameraEuler);
    view.FieldOfView = json.value("m_FieldOfView", view.FieldOfView);
    view.NearClip = json.value("m_NearClip", view.NearClip);
    view.FarClip = json.value("m_FarClip", view.FarClip);
    return view;
}

} // namespace

std::filesystem::path RaceCameraRig::DataFile() {
    return B::AssetsFolder() / "ui" / "RaceCameras.json";
}

std::vector<RaceCameraRig::ViewData> RaceCameraRig::ViewsFromJson(const nlohmann::json& json) {
    std::vector<ViewData> views;
    if (json.contains("m_Views"))
        for (const nlohmann::json& view : json.at("m_Views"))
            views.push_back(ViewFromJson(view));
    return views;
}

std::optional<std::vector<RaceCameraRig::ViewData>> RaceCameraRig::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Race camera views not found: " + file.string());
        return std::nullopt;
    }
    try {
        return ViewsFromJson(nlohmann::json::parse(in));
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Race camera views " + file.string() + " are damaged: " + e.what());
        return std::nullopt;
    }
}

SeeThroughCars::Settings RaceCameraRig::LoadSeeThrough(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("m_SeeThrough")) return {};
    return SeeThroughCars::Settings::FromJson(json.at("m_SeeThrough"));
}

CameraController* RaceCameraRig::Create(const std::vector<ViewData>& views,
                                        const SeeThroughCars::Settings& seeThrough) {
    GameObject* rig = GameObject::Create("RaceCameraRig");
    // Held inactive until the views are in place, so the controller wakes with them.
    rig->SetActive(false);
    auto* controller = rig->AddComponent<CameraController>();
    for (const ViewData& view : views) {
        GameObject* holder = GameObject::Create(view.Name);
        holder->transform()->SetParent(rig->transform(), false);
        GameObject* eye = GameObject::Create(view.Name + "Camera");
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
        CameraController::CameraPreset preset = view.Follow;
        preset.CameraHolder = holder->transform();
        controller->CamerasPreset.push_back(preset);
    }
    // After the controller, so it looks from where the camera has moved to this frame.
    rig->AddComponent<SeeThroughCars>()->Tuning = seeThrough;
    rig->SetActive(true);
    return controller;
}
