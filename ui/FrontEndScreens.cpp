/*
 * Builds the screens of the front end and the race from layout files and wires their widgets to
 * the behaviours that run them. For most screens a Bind function maps layout names to a
 * behaviour's fields, and the same function serves both the check (CheckLayouts) and the real
 * build, so the two cannot drift apart. RegisterTemplates stores recipes for the dialog, loading
 * and countdown canvases that are built when instantiated, while BuildAttention, BuildMainMenu and
 * BuildRaceHud create their canvases at once. Where a behaviour reads its widgets as it wakes, its
 * object is kept inactive until the wiring is done.
 */
#include "ui/FrontEndScreens.h"

#include "balance/B.h"
#include "balance/ResourcesSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "playerdata/TotalMoney.h"
#include "ui/AttentionUI.h"
#include "ui/BestResultsUI.h"
#include "ui/CarStateUI.h"
#include "ui/ChangeNickName.h"
#include "ui/CountdownUI.h"
#include "ui/DriftPanelUI.h"
#include "ui/DriftRatingOfPlayersUI.h"
#include "ui/GameServicesUI.h"
#include "ui/HideObjectForBuildStandalone.h"
#include "ui/InGameMenu.h"
#include "ui/LoadingScreenUI.h"
#include "ui/MainMenuUI.h"
#include "ui/MessageBox.h"
#include "ui/Minimap.h"
#include "ui/PulseAlpha.h"
#include "ui/RacePanelUI.h"
#include "ui/RaceRatingOfPlayersUI.h"
#include "ui/ScreenKit.h"
#include "ui/SelectTrackUI.h"
#include "ui/SelectionScreens.h"
#include "ui/SettingsUI.h"
#include "ui/SimpleWindow.h"
#include "ui/SoundControllerInUI.h"
#include "ui/TotalMoneyText.h"
#include "ui/UiLayouts.h"
#include "ui/WindowsController.h"

namespace FrontEndScreens {

using namespace ScreenKit;

namespace {

// Points in the unit square of the parent, with x running to the right and y upwards, so {0, 1} is
// the top left corner. Offsets from a top anchor are therefore negative in y to move down into the
// screen.
constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1}, Left{0, 0.5f}, Centre{0.5f, 0.5f},
    Right{1, 0.5f}, BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

// Canvas orders: the HUD under the menus, dialogs over them, the loading screen over everything.
constexpr int HudOrder = 5, MenuOrder = 10, CountdownOrder = 20, DialogOrder = 100, LoadingOrder = 200;

// Shared by the windows and buttons built here. Callers store the result without testing it, so a
// null clip is a normal value for them.
std::shared_ptr<AudioClip> Click() {
    // Silent (no clip) without a sound system.
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->clips().Get("UIClick") : nullptr;
}

RectTransform& Rect(std::string name, RectTransform& parent) {
    return *UiFactory::CreateRect(std::move(name), parent);
}

// A full-screen child of a canvas holding one window.
template <class W> W* WindowObject(const char* name, RectTransform& parent) {
    // The window stretches over the parent, so a layout loaded into it is placed against the whole
    // screen.
    RectTransform& rect = Stretch(Rect(name, parent));
    W* window = rect.gameObject()->AddComponent<W>();
    window->ShowClip = Click();
    return window;
}

// Only creates and places the button; Stack gives it its action and hands it to the window
// controller.
Button* BackButton(RectTransform& root) {
    Button* back = MenuButton("BackButton", root, "< Back", 38);
    Place(*back->rectTransform(), TopLeft, {40, -40}, {240, 84});
    return back;
}

// The track rows of the results window.
Template TrackRowTemplate() {
    // The recipe runs for each row that is instantiated, so it captures nothing and builds its
    // widgets from the object it is given.
    return Template("TrackRow", [](GameObject& go) {
        RectTransform& row = *go.AddComponent<RectTransform>();
        row.SetSizeDelta({1380, 34});
        auto* behaviour = go.AddComponent<TrackResultRow>();
        // The columns share the row's left edge as their origin, and the lambda takes the row by
        // reference because it is used only inside this call.
        auto column = [&row](const char* name, float x, float width, TextAnchor align, const Color& color) {
            Text* text = Label(name, row, "", 28, align, color);
            Place(*text->rectTransform(), Left, {x, 0}, {width, 34});
            return text;
        };
        // Offsets and widths are chosen so that columns do not overlap: the track name ends at 20
        // + 560 = 580 and the next column starts at 600. The last one ends at 1130 + 230 = 1360,
        // inside the row's 1380.
        behaviour->TrackText = column("Track", 20, 560, TextAnchor::MiddleLeft, Colors::Text);
        behaviour->RegimeText = column("Regime", 600, 260, TextAnchor::MiddleLeft, Colors::TextDim);
        behaviour->RaceTimeText = column("RaceTime", 880, 240, TextAnchor::MiddleRight, Colors::Text);
        behaviour->LapTimeText = column("LapTime", 1130, 230, TextAnchor::MiddleRight, Colors::Cool);
    });
}

// The results window's widgets from its layout file; the track rows are added as it opens.
void BindResults(const UiLayout& layout, BestResultsUI& window) {
    // Get is used for every widget here, so a layout that lacks one is caught by CheckLayouts
    // before the window is ever opened. The names must match the file exactly.
    window.BestTotalScoreText = layout.Get<Text>("BestTotalScoreText");
    window.BestScoreText = layout.Get<Text>("BestScoreText");
    window.BestRaceTimeText = layout.Get<Text>("BestRaceTimeText");
    window.TotalDistanceText = layout.Get<Text>("TotalDistanceText");
    window.TrackRows = layout.Get<RectTransform>("TrackRows");
}

// The dialog's widgets from its layout file.
void BindMessageBox(const UiLayout& layout, MessageBox& box) {
    box.MessageText = layout.Get<Text>("MessageText");
    box.ApplyButton = layout.Get<Button>("ApplyButton");
    box.CancelButton = layout.Get<Button>("CancelButton");
    // A dotted name reaches a part inside a widget: "ApplyButton.Label" is the caption that
    // belongs to "ApplyButton".
    box.ApplyButtonText = layout.Get<Text>("ApplyButton.Label");
    box.CancelButtonText = layout.Get<Text>("CancelButton.Label");
}

// Each name on the right is the one in the layout file and need not equal the field, as with
// "Fill" for the progress image. Changing one side alone breaks the binding.
void BindLoadingScreen(const UiLayout& layout, LoadingScreenUI& overlay) {
    overlay.BackGroundInage = layout.Get<UiImage>("BackGround");
    overlay.TrackNameText = layout.Get<Text>("TrackName");
    overlay.RegimeNameText = layout.Get<Text>("RegimeName");
    overlay.ProgressImage = layout.Get<UiImage>("Fill");
    overlay.LoadedProcentText = layout.Get<Text>("LoadedProcent");
}

// A template's canvas with its layout file; the file was checked at start-up (CheckLayouts).
template <class B, class Bind>
void BuildFromLayout(GameObject& go, int order, const char* layout, Bind bind) {
    // The canvas comes first because the layout is loaded into its rect. The order passed in
    // decides which canvases this one covers.
    Canvas* canvas = CanvasOn(go, order);
    auto* behaviour = go.AddComponent<B>();
    bind(UiLayouts::Load(layout, *canvas->rectTransform()), *behaviour);
}

// Loads a layout into a scratch object and binds it to a scratch behaviour that never wakes.
template <class B, class Bind> void CheckLayout(const char* layout, Bind bind) {
    GameObject* scratch = GameObject::Create("LayoutCheck");
    // Deactivated before the behaviour is added, so that it never wakes and cannot act on a screen
    // that is not really there.
    scratch->SetActive(false);
    RectTransform& root = *scratch->AddComponent<RectTransform>();
    try {
        bind(UiLayouts::Load(layout, root), *scratch->AddComponent<B>());
    } catch (...) {
        // The scratch object is removed on the failing path as well, then the same exception goes
        // on to CheckLayouts, which turns a LayoutError into a message.
        DestroyImmediate(scratch);
        throw;
    }
    DestroyImmediate(scratch);
}

void BindNickname(const UiLayout& layout, ChangeNickName& dialog) {
    dialog.ApplyButton = layout.Get<Button>("ApplyButton");
    dialog.CancelButton = layout.Get<Button>("CancelButton");
    dialog.InputField = layout.Get<::InputField>("InputField");
}

void BindAttention(const UiLayout& layout, AttentionUI& attention) {
    // The behaviour switches whole objects, not texts, so the object of each prompt is stored.
    attention.PCTextObject = layout.Get<Text>("PCText")->gameObject();
    attention.MobileTextObject = layout.Get<Text>("MobileText")->gameObject();
}

// The pause page's window is the layout's "InGameMainMenu" rect.
void BindPause(const UiLayout& layout, InGameMenu& menu) {
    // The blocker is kept as an object because it is switched on and off as a whole, while the
    // buttons are kept as buttons so that the menu can attach its actions.
    menu.BlockerImage = layout.Get<UiImage>("BlockerImage")->gameObject();
    menu.PauseButton = layout.Get<Button>("PauseButton");
    menu.SetNextCameraButton = layout.Get<Button>("SetNextCameraButton");
    menu.RestartCarButton = layout.Get<Button>("RestartCarButton");
    menu.ContinueButton = layout.Get<Button>("ContinueButton");
    menu.RestartButton = layout.Get<Button>("RestartButton");
    menu.SettingsButton = layout.Get<Button>("SettingsButton");
    menu.ExitButton = layout.Get<Button>("ExitButton");
    GameObject* page = layout.Get<RectTransform>("InGameMainMenu")->gameObject();
    // A window component already on the page is reused; adding a second one would leave two
    // windows on one object.
    auto* window = page->GetComponent<SimpleWindow>();
    menu.InGameMainMenu = window ? window : page->AddComponent<SimpleWindow>();
}

// Only the buttons come from the file. The windows they open are built in code and assigned in
// BuildMainMenu.
void BindMainMenu(const UiLayout& layout, MainMenuUI& menu) {
    menu.StartGameButton = layout.Get<Button>("StartGameButton");
    menu.StartMultiplayerButton = layout.Get<Button>("StartMultiplayerButton");
    menu.SettingsButton = layout.Get<Button>("SettingsButton");
    menu.ResultsButton = layout.Get<Button>("ResultsButton");
    menu.QuitButton = layout.Get<Button>("QuitButton");
    menu.DeveloperPageButton = layout.Get<Button>("DeveloperPageButton");
    menu.GameServicesButton = layout.Get<Button>("GameServicesButton");
}

// Each name is used both by CheckLayouts and by the code that builds the screen, so the constant
// keeps the two on the same file.
constexpr const char* MainMenuLayout = "MainMenu";
constexpr const char* NicknameLayout = "ChangeNickName";
constexpr const char* PauseLayout = "PauseMenu";
constexpr const char* AttentionLayout = "Attention";
constexpr const char* MessageBoxLayout = "MessageBox";
constexpr const char* LoadingScreenLayout = "LoadingScreen";
constexpr const char* ResultsLayout = "Results";
constexpr const char* CountdownLayout = "Countdown";
constexpr const char* SettingsLayout = "Settings";

// The quality levels are the engine's, so the drop-down is filled here rather than in the file.
void BindSettings(const UiLayout& layout, SettingsUI& window) {
    window.QualityDropdown = layout.Get<Dropdown>("QualityDropdown");
    // The options must come after the drop-down has been looked up in the line above. They follow
    // the order of the engine's level names.
    window.QualityDropdown->SetOptions(QualitySettings::names());
    window.ArrowsControlButton = layout.Get<Button>("ArrowsControl");
    window.SteerWheelControlButton = layout.Get<Button>("WheelControl");
    window.AccelerometrControlButton = layout.Get<Button>("TiltControl");
    window.MuteSoundToogle = layout.Get<Toggle>("MuteSoundToogle");
    window.EnableAiToogle = layout.Get<Toggle>("EnableAiToogle");
    window.ChangeNickNameButton = layout.Get<Button>("ChangeNickNameButton");
    // The row style tints the check orange; the captions stay white.
    for (const char* label : {"MuteSoundToogle.Label", "EnableAiToogle.Label"})
        layout.Get<Text>(label)->SetColor(Colors::Text);
}

void BindCountdown(const UiLayout& layout, CountdownUI& countdown) {
    countdown.CountText = layout.Get<Text>("Count");
}

// The widgets come from the layout file, while the track rows come from a template built in code.
// The spacing of 34 equals the row height set in TrackRowTemplate, so rows touch without
// overlapping; change both together.
BestResultsUI* BuildResultsWindow(RectTransform& root) {
    auto* window = WindowObject<BestResultsUI>("ResultsWindow", root);
    BindResults(UiLayouts::Load(ResultsLayout, *window->GetComponent<RectTransform>()), *window);
    window->TrackRowRef = TrackRowTemplate();
    window->RowSpacing = 34;
    return window;
}

// A ranking row's widgets from the mode file's "RankingRow" template: a place badge and a name for a
// lap race, a name and the points for drift.
template <class Row> void BindRankingRow(const UiLayout& row, Row& behaviour) {
    // The mark is stored as an object because DriftRatingPlayerUI::SetIsPlayer switches it on and
    // off.
    behaviour.PlayerMark = row.Get<UiImage>("PlayerMark")->gameObject();
    behaviour.PlayerNameText = row.Get<Text>("PlayerName");
    // The choice is made at compile time, because each row type has only one of the two fields. An
    // ordinary if would not compile for either type.
    if constexpr (std::is_same_v<Row, RaceRatingPlayerUI>)
        behaviour.PositionText = row.Get<Text>("Position");
    else
        behaviour.ScoreText = row.Get<Text>("Score");
}

// Each row is a rect the ranking places, holding one instance of the template.
template <class Row> Template RankingRowTemplate(const UiLayout& hud) {
    // The layout is captured by value: the recipe is run later, when the local layout in
    // BuildModeHud is already gone.
    return Template("RankingRow", [hud](GameObject& go) {
        RectTransform& row = *go.AddComponent<RectTransform>();
        // The row hangs from its own top left corner, so the positions the ranking gives it are
        // measured from the top left of the rows' parent.
        row.SetAnchors(TopLeft, TopLeft);
        row.SetPivot(TopLeft);
        row.SetSizeDelta({440, 58});
        auto* behaviour = go.AddComponent<Row>();
        BindRankingRow(hud.Instantiate("RankingRow", row), *behaviour);
    });
}

// The template is checked on a scratch row before play.
template <class Row> void BindRankingRowOnRoot(const UiLayout& hud, Row& behaviour) {
    // The row is instantiated under the scratch layout's own root, so it disappears together with
    // the scratch object. This catches a missing or misnamed widget inside the template, which
    // loading the mode's panels alone does not look up.
    BindRankingRow(hud.Instantiate("RankingRow", *hud.root()), behaviour);
}

template <class Ranking, class Row> void BuildRanking(const UiLayout& layout) {
    // On a phone the touch buttons take the right edge.
    RectTransform& rows = Place(Rect("Ranking", *layout.root()), TopRight,
                                {Input::isMobile() ? -170.0f : -30.0f, -30}, {440, 6 * 64});
    auto* ranking = rows.gameObject()->AddComponent<Ranking>();
    // The row type must fit the ranking type, since the ranking fills rows of that type;
    // BuildRaceHud passes the matching pairs.
    ranking->PlayerUIRef = RankingRowTemplate<Row>(layout);
    ranking->RowsParent = &rows;
    ranking->FirstPanelPosition = {0, 0};
    // Negative y goes down the screen. Rows are 58 high, so a step of 64 leaves a gap of 6, and
    // six rows take 6 * 64 = 384, the height given to the parent above.
    ranking->OffsetToNextPosition = {0, -64};
}

// The gauge's drawn part under `centre`: a dial of ticks sweeping clockwise from bottom-left, the needle.
void DrawDial(RectTransform& centre, CarStateUI& state) {
    // Angles run counter-clockwise from the right, so a negative sweep turns clockwise. The dial
    // starts at 247.5 and ends at 247.5 - 315 = -67.5, which leaves a gap of 45 degrees centred on
    // straight down.
    constexpr float StartAngle = 247.5f, Sweep = -315.0f, Radius = 170;
    // Two squares, one turned by 45 degrees, make the dial's octagonal face.
    for (const float turn : {0.0f, 45.0f}) {
        UiImage* face = Panel("Face", centre, Colors::HudPanel.WithAlpha(0.4f));
        // The face is only decoration and must not catch clicks or touches meant for something
        // else.
        face->SetRaycastTarget(false);
        // The side is 2 * 170 * 0.93 = 316.2, a little less than the dial's diameter of 340.
        face->rectTransform()->SetSizeDelta({2 * Radius * 0.93f, 2 * Radius * 0.93f});
        face->transform()->SetLocalRotation(Quaternion::AngleAxis(turn, Vector3::forward()));
    }
    Dial(centre, Radius, 29, StartAngle, Sweep, 4, Colors::Text);
    // The red zone: the last eighth of the sweep.
    Dial(centre, Radius - 30, 6, StartAngle + Sweep * 0.875f, Sweep * 0.125f, 0, Colors::Warning);
    RectTransform& arrow = Place(Rect("TahometerArrow", centre), Centre, {0, 0}, {0, 0});
    RectTransform& needleHolder = Place(Rect("NeedleHolder", arrow), Centre, {0, 0}, {0, 0});
    // The start angle sits on a holder of its own, so that the arrow above it can count from 0. An
    // arrow angle of -157.5, half the sweep, points the needle at 247.5 - 157.5 = 90, straight up.
    needleHolder.transform()->SetLocalRotation(Quaternion::AngleAxis(StartAngle, Vector3::forward()));
    UiImage* needle = Panel("Needle", needleHolder, Colors::Accent);
    RectTransform& needleRect = *needle->rectTransform();
    // The pivot is the middle of the needle's left end, so its width grows towards the tip. It is
    // 158 long and shifted by -18, so it reaches from 18 behind the centre to 140 in front of it.
    needleRect.SetPivot({0, 0.5f});
    needleRect.SetAnchoredPosition({-18, 0});
    needleRect.SetSizeDelta({Radius - 12, 8});
    // Added after the needle so that it covers the point the needle turns about.
    Place(*Panel("Hub", centre, Colors::Accent)->rectTransform(), Centre, {0, 0}, {26, 26});
    state.TahometerArrow = &arrow;
    state.MinArrowAngle = 0;
    // These limits are relative to the holder's start angle. They must keep the same sweep as the
    // ticks, or the needle would no longer agree with the dial.
    state.MaxArrowAngle = Sweep;
}

constexpr const char* InstrumentsLayout = "HudInstruments";

void BindInstruments(const UiLayout& layout, CarStateUI& state) {
    state.SpeedText = layout.Get<Text>("Speed");
    state.CurrentGearText = layout.Get<Text>("Gear");
    // The layout supplies only an empty rect for the dial; its ticks and needle are drawn under
    // that rect in code. CheckLayouts runs this too, on its scratch object.
    DrawDial(*layout.Get<RectTransform>("DialCentre"), state);
    // The minimap has no behaviour in the file, so it is added to the layout's widget here and
    // given its colours from the shared set.
    auto* minimap = layout.Get<UiImage>("Minimap")->gameObject()->AddComponent<Minimap>();
    minimap->MapRect = layout.Get<RectTransform>("Map");
    minimap->LineColor = Colors::Text.WithAlpha(0.7f);
    minimap->DotColor = Colors::Accent;
    minimap->PlayerColor = Colors::Cool;
}

void BuildInstruments(RectTransform& hud) {
    const UiLayout layout = UiLayouts::Load(InstrumentsLayout, hud);
    RectTransform& gauge = *layout.Get<RectTransform>("CarState");
    BindInstruments(layout, *gauge.gameObject()->AddComponent<CarStateUI>());
    // On a desktop the gauge and the map stay where the layout file puts them.
    if (!Input::isMobile()) return;
    // On a phone the pedals take the lower right corner: the gauge sits between them and the steering,
    // which takes the lower left: the map goes under the lap panel.
    Place(gauge, Bottom, {0, 10}, {400, 400});
    // Hangs the map from the top left corner, 350 down, which leaves the space above it to the
    // panel.
    Place(*layout.Get<RectTransform>("Minimap"), TopLeft, {30, -350}, {380, 380});
}

constexpr const char* RaceHudLayout = "RaceHud";
constexpr const char* DriftHudLayout = "DriftHud";

// What the lap and the drift panels share: the group hidden at the end, lap, time and the banner.
template <class Panel> void BindStatistics(const UiLayout& layout, Panel& panel) {
    // The whole layout root is the group, while the panel behaviour sits on the canvas object
    // above it. Hiding the group at the end of a race therefore does not switch off the panel
    // itself.
    panel.InGameStatistics = layout.root()->gameObject();
    panel.LapText = layout.Get<Text>("Lap");
    panel.TotalRaceTimeText = layout.Get<Text>("TotalRaceTime");
    panel.WrongDirectionObject = layout.Get<UiImage>("WrongDirection")->gameObject();
}

void BindRaceHud(const UiLayout& layout, RacePanelUI& race) {
    // The shared widgets are bound by the template, so both HUD files must use the same names for
    // them.
    BindStatistics(layout, race);
    race.CurrentLapTimeText = layout.Get<Text>("CurrentLapTime");
    race.BestLapTimeText = layout.Get<Text>("BestLapTime");
}

void BindDriftHud(const UiLayout& layout, DriftPanelUI& drift) {
    BindStatistics(layout, drift);
    drift.TotalScoreText = layout.Get<Text>("TotalScore");
    drift.BestScoreText = layout.Get<Text>("BestScore");
    drift.CurrentScoreText = layout.Get<Text>("CurrentScore");
    drift.MultiplierScoreText = layout.Get<Text>("Multiplier");
    // The two images are fills: DriftPanelUI sets their amount between empty and full every frame.
    drift.DriftTimeImage = layout.Get<UiImage>("DriftTimeFill");
    drift.MultiplierTimeImage = layout.Get<UiImage>("MultiplierTimeFill");
}

// The panels come from the mode's layout file; the ranking, then the gauge and the minimap go on top.
template <class Panel, class Ranking, class Row, class Bind>
void BuildModeHud(RectTransform& hud, const char* layoutName, Bind bind) {
    // The layout is a local, so anything that needs it after this function returns has to keep its
    // own copy, as the ranking row template does.
    const UiLayout layout = UiLayouts::Load(layoutName, hud);
    auto* panel = hud.gameObject()->AddComponent<Panel>();
    bind(layout, *panel);
    // The banner is taken back from the panel, so this has to come after the bind call. The pulse
    // lives on the banner object itself, which the panel switches on only while the player drives
    // the wrong way.
    GameObject* banner = panel->WrongDirectionObject.Get();
    banner->AddComponent<PulseAlpha>();
    // The ranking and the instruments are both put under the layout root, which is also the
    // panel's group, so they vanish together with the statistics when the game ends.
    BuildRanking<Ranking, Row>(layout);
    BuildInstruments(*layout.root());
}

void BuildPause(RectTransform& root, InGameMenu& menu) {
    const UiLayout layout = UiLayouts::Load(PauseLayout, root);
    BindPause(layout, menu);
    for (Button* touch :
         {menu.PauseButton.Get(), menu.SetNextCameraButton.Get(), menu.RestartCarButton.Get()})
        touch->gameObject()->AddComponent<HideObjectForBuildStandalone>();
    // The binding has already made sure that the page carries this component, so the result is
    // used without a test. BuildPause must keep BindPause as its first step after loading.
    auto* pause = menu.InGameMainMenu->gameObject()->GetComponent<SimpleWindow>();
    pause->ShowClip = Click();
    // Gives keyboard and pad players a starting point when the page opens.
    pause->FirstSelected = menu.ContinueButton.Get();
    // The settings window over the blocker, beside the pause page.
    menu.InGameSettings = BuildSettingsWindow(root);
}

// The window stack of a canvas, with its back button when `backButton`.
WindowsController* Stack(RectTransform& root, Window* main, bool backButton) {
    GameObject* go = GameObject::Create("WindowsController");
    auto* stack = go->AddComponent<WindowsController>();
    stack->MainWindow = main;
    if (backButton) {
        Button* back = BackButton(root);
        stack->BackButton = back->gameObject();
        // The stack is the owner of the handler and is also captured by it, so both the key for
        // removal and the target are the same object.
        back->onClick.Add(stack, [stack] { stack->OnBack(false); });
    }
    return stack;
}

// The build function is copied into the template and runs on each instance, not at registration.
// It must not hold references to locals of the caller; the lambdas in RegisterTemplates capture
// nothing.
template <class Build> void RegisterCanvasTemplate(const std::string& name, Build build) {
    Template::Register(Template(name, [build](GameObject& go) { build(go); }));
}

} // namespace

// Tries the layouts one after another and returns the message of the first that fails, or an empty
// text when all of them bind. A LayoutError ends the check at once, so a second broken file shows
// only after the first is corrected. Other exceptions are not caught here. A new layout needs its
// own line here to be checked.
std::string CheckLayouts() {
    try {
        CheckLayout<MessageBox>(MessageBoxLayout, BindMessageBox);
        CheckLayout<LoadingScreenUI>(LoadingScreenLayout, BindLoadingScreen);
        CheckLayout<ChangeNickName>(NicknameLayout, BindNickname);
        CheckLayout<AttentionUI>(AttentionLayout, BindAttention);
        CheckLayout<MainMenuUI>(MainMenuLayout, BindMainMenu);
        CheckLayout<InGameMenu>(PauseLayout, BindPause);
        CheckLayout<BestResultsUI>(ResultsLayout, BindResults);
        CheckLayout<CountdownUI>(CountdownLayout, BindCountdown);
        CheckLayout<SettingsUI>(SettingsLayout, BindSettings);
        CheckLayout<RacePanelUI>(RaceHudLayout, BindRaceHud);
        CheckLayout<DriftPanelUI>(DriftHudLayout, BindDriftHud);
        CheckLayout<CarStateUI>(InstrumentsLayout, BindInstruments);
        // The HUD files are loaded a second time for their ranking rows, because BindRaceHud and
        // BindDriftHud look only at the panels.
        CheckLayout<RaceRatingPlayerUI>(RaceHudLayout, BindRankingRowOnRoot<RaceRatingPlayerUI>);
        CheckLayout<DriftRatingPlayerUI>(DriftHudLayout, BindRankingRowOnRoot<DriftRatingPlayerUI>);
    } catch (const LayoutError& error) {
        return error.what();
    }
    return "";
}

// Must run before anything asks for these templates by name. The names come from the balance
// settings, apart from the countdown, which uses a constant. Nothing is built yet: each canvas
// appears when its template is instantiated.
void RegisterTemplates() {
    UiLayouts::UseStyleSheet();
    const GameBalance::ResourcesSettings& names = B::ResourcesSettings();
    SoundControllerInUI::RegisterTemplate(names.SoundControllerInUI());
    RegisterCanvasTemplate(names.MessageBox(), [](GameObject& go) {
        BuildFromLayout<MessageBox>(go, DialogOrder, MessageBoxLayout, BindMessageBox);
    });
    RegisterCanvasTemplate(names.LoadingScreenUI(), [](GameObject& go) {
        BuildFromLayout<LoadingScreenUI>(go, LoadingOrder, LoadingScreenLayout, BindLoadingScreen);
    });
    RegisterCanvasTemplate(CountdownTemplateName, [](GameObject& go) {
        BuildFromLayout<CountdownUI>(go, CountdownOrder, CountdownLayout, BindCountdown);
    });
}

// Used for both the main menu and the pause menu, each of which gets its own window under its own
// canvas.
SettingsUI* BuildSettingsWindow(RectTransform& parent) {
    auto* settings = WindowObject<SettingsUI>("SettingsWindow", parent);
    settings->ClickClip = Click();
    BindSettings(UiLayouts::Load(SettingsLayout, *settings->GetComponent<RectTransform>()), *settings);
    // The drop-down is known only after the binding, so the first focus is set last.
    settings->FirstSelected = settings->QualityDropdown.Get();
    return settings;
}

void BuildAttention(const Options& options) {
    Canvas* canvas = MakeCanvas("AttentionCanvas", MenuOrder);
    // The screen's widgets are wired before the behaviour wakes (it picks the prompt as it wakes).
    canvas->gameObject()->SetActive(false);
    const UiLayout layout = UiLayouts::Load(AttentionLayout, RootOf(*canvas));
    auto* attention = canvas->gameObject()->AddComponent<AttentionUI>();
    BindAttention(layout, *attention);
    for (GameObject* prompt : {attention->PCTextObject.Get(), attention->MobileTextObject.Get()})
        prompt->AddComponent<PulseAlpha>();
    // The version text is not a field of the behaviour, so it is written straight into the
    // layout's widget.
    layout.Get<Text>("Version")->SetText(options.VersionText);
    attention->ClickClip = Click();
    attention->NextSceneName = options.NextSceneName;
    // Activated last, when the prompts, the clip and the next scene are all in place.
    canvas->gameObject()->SetActive(true);
}

void BuildMainMenu(const Options& options) {
    Canvas* canvas = MakeCanvas("MainMenuCanvas", MenuOrder);
    RectTransform& root = RootOf(*canvas);
    // The window's widgets are wired before it wakes (it wires its buttons as it wakes).
    const UiLayout layout = UiLayouts::Load(MainMenuLayout, root);
    GameObject* page = layout.root()->gameObject();
    // Only the menu page is put to sleep, not the canvas, so the other windows can be built under
    // the same root in the usual way.
    page->SetActive(false);
    auto* menu = page->AddComponent<MainMenuUI>();
    BindMainMenu(layout, *menu);
    menu->ShowClip = Click();
    menu->DeveloperPageUrl = options.DeveloperPageUrl;
    menu->FirstSelected = menu->StartGameButton.Get();
    page->SetActive(true);
    // These windows are assigned after the page has woken, so the menu must look them up when a
    // button is pressed and not while waking.
    menu->SettingsWindow = BuildSettingsWindow(root);
    menu->ResultsWindow = BuildResultsWindow(root);
    menu->SelectTrackWindow = SelectionScreens::Build(root, (B::AssetsFolder() / "ui").string());
    menu->GameServicesWindow = SelectionScreens::BuildGameServices(root, (B::AssetsFolder() / "ui").string());
    // The stack is made after the windows, which also puts the back button after them among the
    // children of the root, in front of their pages.
    Stack(root, menu, true);
    // The nickname dialog wakes after the stack, so a new player's first look opens it over the menu.
    auto* holder = WindowObject<SimpleWindow>("ChangeNickNameWindow", root);
    // On an object of its own: the stack keeps window objects inactive until they open.
    auto* dialog = GameObject::Create("ChangeNickName")->AddComponent<ChangeNickName>();
    BindNickname(UiLayouts::Load(NicknameLayout, *holder->GetComponent<RectTransform>()), *dialog);
    dialog->Holder = holder;
    // The field is found by the binding two steps above, so this line cannot move before it.
    holder->FirstSelected = dialog->InputField.Get();

    // The panel is anchored to the top right corner, so negative offsets move it inwards by 40 on
    // both sides.
    RectTransform& money =
        Place(*Panel("TotalMoney", root, Colors::HudPanel)->rectTransform(), TopRight, {-40, -40}, {300, 84});
    Text* moneyText = Label("TotalMoneyText", money, "", 48, TextAnchor::MiddleCenter, Colors::Accent, true);
    Stretch(*moneyText->rectTransform());
    // The updating behaviour sits on the canvas object while its holder is the panel, so hiding
    // the panel does not switch off the behaviour that would show it again.
    auto* shown = canvas->gameObject()->AddComponent<TotalMoneyText>();
    shown->Money = money.gameObject()->AddComponent<TotalMoney>();
    shown->MoneyText = moneyText;
    shown->Holder = money.gameObject();
    Place(*Label("Version", root, options.VersionText, 26, TextAnchor::LowerRight, Colors::TextDim)
               ->rectTransform(),
          BottomRight, {-30, 20}, {500, 40});
}

// Makes two canvases, the HUD below and the pause menu above it. The flag picks the panel, the
// ranking, the row type and the layout file together; they have to belong to the same mode,
// because the drift panel and ranking expect the drift rules object at start.
void BuildRaceHud(bool drift) {
    Canvas* hudCanvas = MakeCanvas("HudCanvas", HudOrder);
    RectTransform& hud = RootOf(*hudCanvas);
    if (drift)
        BuildModeHud<DriftPanelUI, DriftRatingOfPlayersUI, DriftRatingPlayerUI>(hud, DriftHudLayout,
                                                                                BindDriftHud);
    else
        BuildModeHud<RacePanelUI, RaceRatingOfPlayersUI, RaceRatingPlayerUI>(hud, RaceHudLayout, BindRaceHud);

    Canvas* menuCanvas = MakeCanvas("PauseCanvas", MenuOrder);
    RectTransform& root = RootOf(*menuCanvas);
    // The menu behaviour goes on the canvas object and not on the pause page, so it is not
    // switched off with the page.
    auto* menu = menuCanvas->gameObject()->AddComponent<InGameMenu>();
    BuildPause(root, *menu);
    // The pause menu's own buttons lead back; a back button would sit on the HUD.
    Stack(root, nullptr, false);
}

} // namespace FrontEndScreens
