#pragma once
// The car window: browses the cars of the track's mode (or of online rooms) with the car itself standing
// in the showroom, its gauges and its paint swatches, and the lock state on the select button; selecting
// an unlocked car starts the race (or hands the car to a room screen that asked for one).
#include "engine/core/Ref.h"
#include "ui/BrowseInput.h"
#include "ui/BrowseList.h"
#include "ui/WindowWithShopLogic.h"

#include <functional>
#include <vector>

class Button;
class CarInSelectMenuPrefab;
class CarParamsUI;
class CarSetColorUI;
class Text;
class Transform;
template <class T> class AssetRef;
namespace GameBalance {
class CarPreset;
}

class SelectCarMenuUI : public WindowWithShopLogic {
public:
    using CarAction = std::function<void(GameBalance::CarPreset&)>;

    Ref<Button> SetNextCarButton;
    Ref<Button> SetPrevCarButton;
    Ref<Text> CarCaptionText;
    Ref<Transform> CarPosition; // where the showroom car stands
    Ref<CarParamsUI> CarParammsPanel;
    Ref<CarSetColorUI> CarSetColorPanel;
    Ref<GameObject> HiddenWhileOpen; // the car the menu shows when the window is closed
    CarAction OnSelectCarAction;     // set by a room screen; cleared by Open

    void Open() override;
    void Close() override;
    void NextCar();
    void PrevCar();
    void SelectCar(GameBalance::CarPreset& newCar);
    void OnSelect() override;

    std::vector<AssetRef<GameBalance::CarPreset>> Cars() const;
    GameBalance::CarPreset* SelectedCar() const { return m_SelectedCar; }
    CarInSelectMenuPrefab* CarInScene() const { return m_CarInScene.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step(int delta);

    GameBalance::CarPreset* m_SelectedCar = nullptr;
    Ref<CarInSelectMenuPrefab> m_CarInScene;
    BrowseList m_List;
    BrowseInput m_Input;
};
