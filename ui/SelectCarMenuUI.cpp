/*
 * Drives the car window: the arrow buttons and the input axes lead to Step, which moves the index
 * in m_List and hands the preset found there to SelectCar. SelectCar replaces the showroom car and
 * refreshes the caption, lock state, gauges and swatches, so the parts agree on one car. OnSelect
 * then stores that car as the player's and either passes it to OnSelectCarAction or loads the
 * race. The showroom car exists only while the window is enabled: OnEnable makes it and OnDisable
 * destroys it.
 */
#include "ui/SelectCarMenuUI.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/MultiplayerSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerProfile.h"
#include "race/WorldLoading.h"
#include "ui/CameraInMainMenu.h"
#include "ui/CarInSelectMenuPrefab.h"
#include "ui/CarParamsUI.h"
#include "ui/CarSetColorUI.h"
#include "ui/LoadingScreenUI.h"
#include "ui/WindowsController.h"

std::vector<AssetRef<GameBalance::CarPreset>> SelectCarMenuUI::Cars() const {
    if (WorldLoading::IsMultiplayer()) return B::MultiplayerSettings().AvailableCarsForMultiplayer();
    return WorldLoading::AvailableCars();
}

void SelectCarMenuUI::Start() {
    if (Button* next = SetNextCarButton.Get()) next->onClick.Add(this, [this] { NextCar(); });
    if (Button* previous = SetPrevCarButton.Get()) previous->onClick.Add(this, [this] { PrevCar(); });
}

// The listeners capture `this`, so they are removed under the same key before the window goes;
// otherwise a button that outlives it would call into a dead object.
void SelectCarMenuUI::OnDestroy() {
    if (Button* next = SetNextCarButton.Get()) next->onClick.Remove(this);
    if (Button* previous = SetPrevCarButton.Get()) previous->onClick.Remove(this);
    WindowWithShopLogic::OnDestroy();
}

void SelectCarMenuUI::Open() {
    // A room screen has to set its action after calling Open, since one set earlier is lost here.
    OnSelectCarAction = nullptr;
    m_Input.MarkSubmitHeld();
    if (CameraInMainMenu* camera = CameraInMainMenu::Instance()) camera->SetCarSelectMenu(true);
    WindowWithShopLogic::Open();
}

void SelectCarMenuUI::Close() {
    if (CameraInMainMenu* camera = CameraInMainMenu::Instance()) camera->SetCarSelectMenu(false);
    WindowWithShopLogic::Close();
}

void SelectCarMenuUI::OnEnable() {
    WindowWithShopLogic::OnEnable();
    if (GameObject* menuCar = HiddenWhileOpen.Get()) menuCar->SetActive(false);
    m_List.Adopt(WorldLoading::IsMultiplayer());
    // A step of zero moves nothing but still runs SelectCar, which brings back the showroom car
    // that OnDisable destroyed.
    Step(0);
}

void SelectCarMenuUI::OnDisable() {
    WindowWithShopLogic::OnDisable();
    // The showroom car goes with the window; the menu's own car stands there again.
    if (CarInSelectMenuPrefab* car = m_CarInScene.Get()) Destroy(car->gameObject());
    m_CarInScene = nullptr;
    if (GameObject* menuCar = HiddenWhileOpen.Get()) menuCar->SetActive(true);
}

void SelectCarMenuUI::NextCar() {
    Step(+1);
}

void SelectCarMenuUI::PrevCar() {
    Step(-1);
}

void SelectCarMenuUI::Step(int delta) {
    const std::vector<AssetRef<GameBalance::CarPreset>> cars = Cars();
    // With no cars the previous selection stays as it was, and there is no index to read.
    if (cars.empty()) return;
    const int index = m_List.Step(delta, static_cast<int>(cars.size()));
    if (GameBalance::CarPreset* car = cars[static_cast<std::size_t>(index)].Get()) SelectCar(*car);
}

void SelectCarMenuUI::SelectCar(GameBalance::CarPreset& newCar) {
    // Removed at once, because its successor is created below at the same spot within this call.
    if (CarInSelectMenuPrefab* previous = m_CarInScene.Get()) DestroyImmediate(previous->gameObject());
    m_CarInScene = nullptr;
    if (Text* caption = CarCaptionText.Get()) caption->SetText(newCar.CarCaption());
    m_SelectedCar = &newCar;
    RefreshButtonState(newCar);
    const Transform* place = CarPosition.Get();
    m_CarInScene = CarInSelectMenuPrefab::Create(newCar, place ? place->position() : Vector3::zero(),
                                                 place ? place->rotation() : Quaternion::identity(),
                                                 PlayerProfile::GetCarColor(newCar));
    if (CarParamsUI* params = CarParammsPanel.Get()) params->SelectCar(newCar);
    // Comes after Create, since the swatches are given the new showroom car as well as its preset.
    if (CarSetColorUI* colors = CarSetColorPanel.Get()) colors->SelectCar(newCar, m_CarInScene.Get());
}

void SelectCarMenuUI::OnSelect() {
    GameBalance::CarPreset* car = m_SelectedCar;
    if (!car) return;
    WorldLoading::SetPlayerCar(car);
    // A room screen's action ends the selection here, before the multiplayer flag is cleared and a
    // scene is loaded.
    if (OnSelectCarAction) {
        OnSelectCarAction(*car);
        return;
    }
    WorldLoading::SetIsMultiplayer(false);
    const GameBalance::TrackPreset* track = WorldLoading::LoadingTrack();
    if (!track || !track->RegimeSettings()) return;
    LoadingScreenUI::LoadScene(track->SceneName(), WorldLoading::RegimeSettings()->RegimeSceneName());
}

void SelectCarMenuUI::Update() {
    const WindowsController* stack = WindowsController::Instance();
    if (!stack || stack->CurrentWindow() != this) return;
    const BrowseInput::Action action = m_Input.Read(Input::GetAxis("Horizontal"), Input::GetAxis("Submit"));
    // The step is taken before the submit is looked at, so if both arrive in one frame the submit
    // meets the newly shown car and its button state.
    if (action.step != 0) Step(action.step);
    Button* select = SelectButton.Get();
    if (action.submit && select && select->IsInteractable()) select->onClick.Invoke();
}
