/*
 * Turns the layout files into working windows: each builder loads a layout, puts the window
 * component on its root and points the window's fields at widgets looked up by name. ShopWidgets
 * does the part common to cars and tracks. The car window is built first, as the track window
 * keeps a reference to it. A LayoutError from any step ends up in the public functions, which log
 * it and return null, so callers have to check the result.
 */
#include "ui/SelectionScreens.h"

#include "engine/core/Log.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPolyline.h"
#include "ui/CarParamsUI.h"
#include "ui/CarSetColorUI.h"
#include "ui/ColorPresentUI.h"
#include "ui/GameServicesUI.h"
#include "ui/HouseStyle.h"
#include "ui/LayoutWindowAnimator.h"
#include "ui/SelectCarMenuUI.h"
#include "ui/SelectTrackUI.h"

namespace {

template <class W> W* WindowOn(const UiLayout& layout) {
    // Built active, so its widgets are laid out with the screen; the stack hides it when it wakes.
    GameObject* object = layout.root()->gameObject();
    // The animator component goes on first, so it is already on the object when the window
    // component is added. A layout without an animator gets none.
    if (UiAnimator* animator = layout.animator())
        object->AddComponent<LayoutWindowAnimator>()->Animator = animator;
    return object->AddComponent<W>();
}

// The shop part both windows share: the select button and what shows the lock.
void ShopWidgets(WindowWithShopLogic& window, const UiLayout& layout) {
    // The names are shared by both layouts, so renaming one of these widgets means changing both
    // files and this function. The holders are kept as game objects because they are shown and
    // hidden whole.
    window.SelectButton = layout.Get<Button>("Select");
    window.ButtonText = layout.Get<Text>("Select.Label");
    window.LockedHolder = layout.Get<RectTransform>("LockedHolder")->gameObject();
    window.PriceHolder = layout.Get<RectTransform>("PriceHolder")->gameObject();
    window.CompleteTrackHolder = layout.Get<RectTransform>("CompleteTrackHolder")->gameObject();
    window.PriceText = layout.Get<Text>("PriceText");
    window.CompleteTrackText = layout.Get<Text>("CompleteTrackText");
    // Every state keeps the button's own look; the caption says what a press does.
    const ColorBlock look = window.SelectButton->colors();
    // The unlocked caption is whatever the layout wrote on the button, so it has to be read here,
    // before a lock state replaces the text. The other two captions are fixed in code.
    window.UnlockedState = {window.ButtonText->text(), look};
    window.MoneyLockState = {"BUY", look};
    window.TrackLockState = {"LOCKED", look};
}

// CarPosition and HiddenWhileOpen are left unset here; until the first is given, showroom cars
// stand at the world origin.
SelectCarMenuUI* BuildCarWindow(RectTransform& root, const std::string& folder) {
    const UiLayout layout = UiLayout::Load(folder + "/SelectCar.json", root);
    auto* window = WindowOn<SelectCarMenuUI>(layout);
    ShopWidgets(*window, layout);
    window->SetNextCarButton = layout.Get<Button>("NextCar");
    window->SetPrevCarButton = layout.Get<Button>("PrevCar");
    window->CarCaptionText = layout.Get<Text>("CarCaptionText");
    auto* params = layout.Get<RectTransform>("Gauges")->gameObject()->AddComponent<CarParamsUI>();
    params->PowerSlider = layout.Get<Slider>("PowerSlider");
    params->ControlSlider = layout.Get<Slider>("ControlSlider");
    params->MassSlider = layout.Get<Slider>("MassSlider");
    params->DescriptionText = layout.Get<Text>("DescriptionText");
    window->CarParammsPanel = params;
    RectTransform* swatches = layout.Get<RectTransform>("Swatches");
    auto* colors = swatches->gameObject()->AddComponent<CarSetColorUI>();
    // Captures the layout by value, because swatches are made on demand after this function has
    // returned and its local is gone. Each call makes a fresh copy of the "Swatch" template under
    // the swatches node, and the images are looked up in that copy, so every swatch gets its own.
    colors->MakeSwatch = [layout, swatches]() -> ColorPresentUI* {
        const UiLayout swatch = layout.Instantiate("Swatch", *swatches);
        auto* present = swatch.root()->gameObject()->AddComponent<ColorPresentUI>();
        present->MainColorImage = swatch.Get<UiImage>("Main");
        present->SmoothnessImage = swatch.Get<UiImage>("Gloss");
        present->SelectedObject = swatch.Get<UiImage>("Selected")->gameObject();
        return present;
    };
    colors->TemplateX = 40;
    colors->OffsetBetweenPresets = 24;
    window->CarSetColorPanel = colors;
    window->DellayFirstShow = 0;
    return window;
}
SelectTrackUI* BuildTrackWindow(RectTransform& root, const std::string& folder) {
    // If this throws, the track window is not built either: Build returns both windows linked or
    // null.
    SelectCarMenuUI* cars = BuildCarWindow(root, folder);
    const UiLayout layout = UiLayout::Load(folder + "/SelectTrack.json", root);
    auto* window = WindowOn<SelectTrackUI>(layout);
    ShopWidgets(*window, layout);
    window->NextTrackButton = layout.Get<Button>("NextTrack");
    window->PrevTrackButton = layout.Get<Button>("PrevTrack");
    window->TrackIcon = layout.Get<UiImage>("TrackIcon");
    window->TrackNameText = layout.Get<Text>("TrackNameText");
    window->LapCountText = layout.Get<Text>("LapCountText");
    window->RegimeText = layout.Get<Text>("RegimeText");
    window->RegimeImage = layout.Get<UiImage>("RegimeImage");
    // The layout only supplies the place; the line itself is added here and gets its points from
    // SelectTrack.
    auto* outline = layout.Get<RectTransform>("TrackPath")->gameObject()->AddComponent<UiPolyline>();
    outline->SetColor(Color(1, 0.8f, 0.25f, 1));
    outline->SetWidth(7);
    window->TrackPath = outline;
    window->SelectCarkWindow = cars;
    window->DellayFirstShow = 0;
    return window;
}
} // namespace

SelectTrackUI* SelectionScreens::Build(RectTransform& root, const std::string& folder) {
    try {
        // Runs before any layout is loaded, and inside the try, so a LayoutError raised here is
        // handled like one from the windows. Other exception types pass through to the caller.
        HouseStyle::EnsureCurrent();
        return BuildTrackWindow(root, folder);
    } catch (const LayoutError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

// Fails on its own: a broken file here does not affect the windows made by Build.
GameServicesUI* SelectionScreens::BuildGameServices(RectTransform& root, const std::string& folder) {
    try {
        HouseStyle::EnsureCurrent();
        return GameServicesUI::Create(root, folder);
    } catch (const LayoutError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}
