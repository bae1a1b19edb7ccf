// Screens from layout files: the tree, placement and look the file describes, typed lookup by name,
// containers, templates, and a broken file failing with one line naming the file and the widget.
#include "engine/ui/UiLayout.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>

namespace {
// Parses layout JSON into live widgets under a headless 1920 x 1080 canvas, then checks the tree,
// the world rectangles, the input behaviour and the error texts that come out. Most tests go the
// same way: parse a string, call UpdateLayout so that sizes and positions are worked out, then
// look widgets up by name and compare. Lookups go through the UiLayout that Parse returns, while
// clicks and key presses go through the fixture's event system. This constant is only the file
// name handed to Parse, and it has to match the prefix of the expected messages below.
constexpr const char* MenuFile = "menus/Main.json";

// The sizes here feed the numbers expected further down: changing a spacing, a padding or a
// child's height moves the rectangles in BuildsTheTreeAndPlacesItAsWritten. The line comment
// inside the text is part of the input, so the parser has to accept comments in its JSON.
const char* const MenuLayout = R"({
    // The main menu as a designer would write it.
    "Root": {
        "Name": "MainMenu", "Type": "Rect", "Anchor": "Stretch", "Size": [0, 0], "FirstFocus": "Start",
        "Children": [
            { "Name": "Shade", "Type": "Image", "Anchor": "StretchTop", "Size": [0, 200] },
            { "Name": "Backdrop", "Type": "Image", "Anchor": "Stretch" },
            { "Name": "Title", "Type": "Text", "Anchor": "Top", "Position": [0, -60], "Size": [900, 120],
              "Text": "SKARNIVAL", "FontSize": 96, "Align": "MiddleCenter" },
            { "Name": "Buttons", "Type": "Panel", "Anchor": "Center", "Size": [520, 0],
              "Layout": { "Type": "Column", "Spacing": 20, "Padding": 30, "Align": "Stretch", "Fit": true },
              "Children": [
                  { "Name": "Start", "Type": "Button", "Size": [0, 100], "Text": "START" },
                  { "Name": "Settings", "Type": "Button", "Size": [0, 100], "Text": "SETTINGS", "Icon": "IconGear" },
                  { "Name": "Mute", "Type": "Toggle", "Size": [0, 60], "Text": "Mute", "IsOn": true },
                  { "Name": "Volume", "Type": "Slider", "Size": [0, 50], "Value": 0.25 }
              ] },
            { "Name": "Back", "Type": "Button", "Anchor": "TopLeft", "Position": [40, -40], "Size": [96, 96],
              "Icon": "IconBack", "Active": false }
        ]
    },
    "Templates": {
        "Row": { "Name": "Row", "Type": "Panel", "Size": [400, 60],
                 "Children": [ { "Name": "Caption", "Type": "Text", "Anchor": "Stretch", "Size": [0, 0] } ] }
    }
})";

// Adds parsing helpers to the canvas and event system of UiFixture. Both helpers build under the
// same fixture root, which is why the broken-file test can count what is left there.
struct UiLayoutTest : UiFixture {
    UiLayout Menu() { return UiLayout::Parse(MenuLayout, MenuFile, root); }
    // The message a broken layout fails with, or "" when it loads.
    std::string Failure(const std::string& text) {
        // Only LayoutError is turned into a message. An exception of another type leaves this
        // helper and fails the test, so a broken file has to be reported as a layout error and not
        // as some parser's own exception.
        try {
            UiLayout::Parse(text, MenuFile, root);
        } catch (const LayoutError& e) {
            return e.what();
        }
        return "";
    }
};
} // namespace

TEST_F(UiLayoutTest, BuildsTheTreeAndPlacesItAsWritten) {
    UiLayout layout = Menu();
    // The column's height and its children's places come from the layout pass, so world bounds are
    // read only after it.
    canvas->UpdateLayout();
    ASSERT_NE(layout.root(), nullptr);
    EXPECT_EQ(layout.root()->transform()->parent(), root.transform());

    // Y grows upwards from the bottom of the screen. The band along the top therefore starts at
    // 1080 - 200 = 880, and the title's lower edge lies at 1080 - 60 - 120 = 900.
    ExpectRect(layout.Get<RectTransform>("Backdrop")->WorldBounds(), {0, 0, 1920, 1080},
               "stretched with no size: the parent exactly");
    ExpectRect(layout.Get<RectTransform>("Shade")->WorldBounds(), {0, 880, 1920, 200},
               "a band along the top");
    Text* title = layout.Get<Text>("Title");
    EXPECT_EQ(title->text(), "SKARNIVAL");
    EXPECT_FLOAT_EQ(title->fontSize(), 96);
    ExpectRect(title->rectTransform()->WorldBounds(), {510, 900, 900, 120}, "title hangs 60 below the top");

    // The column fits its children: 30 + 100 + 20 + 100 + 20 + 60 + 20 + 50 + 30.
    RectTransform* buttons = layout.Get<RectTransform>("Buttons");
    // The file gives the panel a height of 0; "Fit" replaces it with the sum of the children, the
    // gaps and the padding.
    EXPECT_FLOAT_EQ(buttons->rect().height, 430);
    // The panel is 520 x 430 about (960, 540), so it covers x 700..1220 and y 325..755. The first
    // button's top is at 755 - 30 = 725 and its bottom at 625; its width of 0 in the file becomes
    // 520 - 2 * 30 = 460.
    ExpectRect(layout.Get<Button>("Start")->rectTransform()->WorldBounds(),
               {700 + 30, 540 + 215 - 130, 460, 100},
               "first button at the top, stretched across less the padding");
    ExpectRect(layout.Get<Slider>("Volume")->rectTransform()->WorldBounds(), {730, 540 - 215 + 30, 460, 50},
               "last control at the bottom");

    // The caption and the icon are widgets of their own, registered under the owner's name, a dot
    // and the part's name.
    EXPECT_EQ(layout.Get<Text>("Start.Label")->text(), "START");
    EXPECT_TRUE(layout.Get<Toggle>("Mute")->isOn());
    EXPECT_FLOAT_EQ(layout.Get<Slider>("Volume")->value(), 0.25f);
    EXPECT_EQ(layout.Get<UiImage>("Settings.Icon")->sprite().texture, UiSprites::Drawn("IconGear")->texture);
    // An inactive widget is still built and can be looked up, so a window can fetch it first and
    // show it later.
    EXPECT_FALSE(layout.Get<Button>("Back")->gameObject()->activeSelf());
    // A panel is a rounded box, not a flat rectangle.
    EXPECT_TRUE(layout.Get<UiImage>("Buttons")->sprite().sliced());
    // Find answers an unknown name with null, whereas Get throws, as the lookup test below shows.
    EXPECT_EQ(layout.Find<Button>("NoSuchButton"), nullptr);
}

// Follows one counter through both kinds of input: the mouse click brings it to 1, and the Submit
// on the refocused button brings it to 2.
TEST_F(UiLayoutTest, ButtonsOfALayoutClickAndTheFirstFocusTakesTheFirstKeyPress) {
    UiLayout layout = Menu();
    int starts = 0;
    layout.Get<Button>("Start")->onClick.Add(this, [&] { ++starts; });
    canvas->UpdateLayout();
    // The point is taken from the laid-out rectangle, so the click still lands on the button if
    // the menu's numbers change.
    const Vector2 centre = layout.Get<Button>("Start")->rectTransform()->WorldBounds().center();
    Click(PointerEventData::MousePointerId, centre, centre);
    EXPECT_EQ(starts, 1);

    // Clearing the selection first makes the next key press start from nothing. That press must
    // only give focus to "Start"; had it also moved on, "Settings" would be selected one step too
    // early.
    events->SetSelected(nullptr);
    events->Navigate(MoveDirection::Down); // nothing focused: the layout's first focus takes it
    EXPECT_EQ(events->selected(), layout.Get<Button>("Start"));
    events->Navigate(MoveDirection::Down);
    EXPECT_EQ(events->selected(), layout.Get<Button>("Settings"));
    events->Navigate(MoveDirection::Up);
    events->Submit();
    EXPECT_EQ(starts, 2);
}

// Each instance comes back as a UiLayout with its own set of names, so two rows can both hold a
// "Caption" without clashing, and neither name leaks into the layout that owns the template.
TEST_F(UiLayoutTest, TemplatesBuildRowsWithTheirOwnNames) {
    UiLayout layout = Menu();
    RectTransform* list = layout.Get<RectTransform>("Buttons");
    UiLayout first = layout.Instantiate("Row", *list);
    UiLayout second = layout.Instantiate("Row", *list);
    first.Get<Text>("Caption")->SetText("Downtown");
    second.Get<Text>("Caption")->SetText("Race circuit");
    EXPECT_EQ(first.Get<Text>("Caption")->text(), "Downtown");
    EXPECT_NE(first.root(), second.root());
    EXPECT_FALSE(layout.Has("Caption"));
    // "Column" is a container type and not an entry under "Templates", so asking for it must
    // throw.
    EXPECT_THROW(layout.Instantiate("Column", *list), LayoutError);
}

// Compares the whole message, unlike the broken-file test, which compares only its beginning. The
// last case shows that Find is lenient only about a missing name: a widget of the wrong type
// throws there too.
TEST_F(UiLayoutTest, ALookupTheLayoutCannotSatisfyNamesTheFileAndTheWidget) {
    UiLayout layout = Menu();
    const struct {
        std::function<void()> lookup;
        std::string message;
    } cases[] = {
        {[&] { layout.Get<Button>("Quit"); },
         "menus/Main.json: widget 'Quit': the window expects a Button of that name, the layout has none"},
        {[&] { layout.Get<Button>("Title"); },
         "menus/Main.json: widget 'Title': the window expects a Button here, the layout has a Text"},
        {[&] { layout.Find<Toggle>("Volume"); },
         "menus/Main.json: widget 'Volume': the window expects a Toggle here, the layout has a Slider"},
    };
    // Reaching ADD_FAILURE means the lookup returned instead of throwing; without it such a case
    // would pass unnoticed.
    for (const auto& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Feeds one mistake at a time to Parse and checks how the failure is worded. The cases share one
// root, so the single child count at the end covers the leftovers of them all.
TEST_F(UiLayoutTest, ABrokenFileFailsWithOneLineAndLeavesNothingOnScreen) {
    // Wraps the members of one widget in a complete file: the body is written without its outer
    // braces, and the tail closes "Start", the children list, the root and the file in turn. Since
    // "Start" sits inside "Screen", a failure there happens below a parent.
    const auto widget = [](const std::string& body) {
        return R"({ "Root": { "Name": "Screen", "Type": "Rect", "Children": [ { "Name": "Start", )" + body +
               "} ] } }";
    };
    // Expected texts are beginnings, so a case may stop early: the "Anchor" one lists just the
    // first two allowed values. In the duplicate case the inner "Start" is nested in the outer
    // one, which shows that names are unique across the whole layout and not only among siblings.
    const struct {
        std::string text, message;
    } cases[] = {
        {widget(R"("Type": "Button", "Sizee": [1, 2])"),
         "menus/Main.json: widget 'Start': field 'Sizee': unknown field (misspelt, or not part of this "
         "asset)"},
        {widget(R"("Type": "Button", "Size": "big")"),
         "menus/Main.json: widget 'Start': field 'Size': expected a vector [x, y], got a string"},
        {widget(R"("Type": "Button", "Interactable": 1)"),
         "menus/Main.json: widget 'Start': field 'Interactable': expected true or false, got an integer"},
        {widget(R"("Type": "Knob")"),
         "menus/Main.json: widget 'Start': field 'Type': must be \"Rect\", \"Panel\", "
         "\"Image\", \"Text\", \"Button\", \"Toggle\", \"Slider\", \"Dropdown\", "
         "\"InputField\" or \"ScrollList\", not \"Knob\""},
        {widget(R"("Type": "Text", "Anchor": "Middle")"),
         "menus/Main.json: widget 'Start': field 'Anchor': must be \"TopLeft\", \"Top\""},
        {widget(R"("Type": "Text", "Color": "Chartreuse")"),
         "menus/Main.json: widget 'Start': field 'Color': no colour 'Chartreuse' in the style sheet"},
        {widget(R"("Type": "Text", "LayoutSize": [1, 1])"),
         "menus/Main.json: widget 'Start': field 'LayoutSize': only children of a widget with a \"Layout\" "
         "take this"},
        {widget(R"("Type": "Rect", "Children": [ { "Name": "Start", "Type": "Rect" } ])"),
         "menus/Main.json: widget 'Start': field 'Name': 'Start' is used by another widget of this layout"},
        {widget(R"("Type": "Rect", "Animator": { "Initial": "Shown", "States": { "Hidden": {} } })"),
         "menus/Main.json: widget 'Start': field 'Animator.Initial': no state 'Shown' in \"States\""},
        {R"({ "Root": { "Name": "Screen", "Type": "Rect", "FirstFocus": "Play" } })",
         "menus/Main.json: widget 'Screen': field 'FirstFocus': 'Play' is not a button or other control of "
         "this "
         "layout"},
        {R"({ "Root": { "Name": "Screen", "Type": "Rect" }, "Templates": { "Row": { "Name": "Row" } } })",
         "menus/Main.json: widget 'Row': field 'Type': required but left out"},
        {R"({ "Screen": {} })", "menus/Main.json: layout: field 'Root': required but left out"},
        {R"({ "Root": )", "menus/Main.json: malformed JSON"},
    };
    for (const auto& c : cases) {
        const std::string failure = Failure(c.text);
        // Failure returns an empty string for a file that loads, and that cannot equal a non-empty
        // expected beginning, so a mistake that goes unreported fails here as well.
        EXPECT_EQ(failure.substr(0, c.message.size()), c.message) << c.text;
        EXPECT_EQ(failure.find('\n'), std::string::npos) << failure;
    }
    EXPECT_EQ(root.transform()->childCount(), 0) << "a layout that failed left widgets behind";
}

// Draws the line between a warning and a failure: a missing sprite, font or style still yields a
// usable screen, while an unknown colour name, tested above, stops the load.
TEST_F(UiLayoutTest, AMissingSpriteOrFontFallsBackToAPlainLookWithAWarning) {
    const std::string text = R"({ "Root": { "Name": "Screen", "Type": "Rect", "Children": [
        { "Name": "Logo", "Type": "Image", "Sprite": "looks/missing-logo.png" },
        { "Name": "Caption", "Type": "Text", "Font": "Fancy", "Text": "Hi" },
        { "Name": "Play", "Type": "Button", "Style": "Button.Huge", "Text": "PLAY" } ] } })";
    // The capture has to exist before Parse runs, because the warnings are logged during parsing.
    LogCapture log;
    UiLayout layout = UiLayout::Parse(text, MenuFile, root);
    EXPECT_EQ(layout.Get<UiImage>("Logo")->sprite().texture, nullptr);
    EXPECT_EQ(&layout.Get<Text>("Caption")->font(), &Font::Regular());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "menus/Main.json: widget 'Logo': no sprite 'looks/missing-logo.png'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No font 'Fancy'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "menus/Main.json: widget 'Play': no style 'Button.Huge'"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Shows the order in which a look is decided: a widget without a "Style" key takes the style named
// after its type, one with the key takes the style it names, and keys on the widget itself
// override both.
TEST_F(UiLayoutTest, WidgetsStartFromTheStyleSheetAndTheirOwnKeysWin) {
    auto sheet = UiStyleSheet::Parse(R"({
        "Colors": { "Accent": [1, 0.5, 0, 1], "Ink": [0.1, 0.1, 0.1, 1] },
        "Styles": {
            "Button": { "Sprite": "Pill", "Color": "Accent", "TextColor": "Ink", "FontSize": 44,
                        "States": { "Pressed": [0.5, 0.5, 0.5, 1] } },
            "Text.Title": { "FontSize": 80, "Color": "Ink" }
        } })",
                                     "style.json");
    // The current sheet is shared by whatever is parsed while it is set, so it is set just before
    // Parse and cleared right after. The checks then run without it, which means the widgets must
    // carry their look themselves.
    UiStyleSheet::SetCurrent(std::move(sheet));
    const std::string text = R"({ "Root": { "Name": "Screen", "Type": "Rect", "Children": [
        { "Name": "Play", "Type": "Button", "Text": "PLAY" },
        { "Name": "Quit", "Type": "Button", "Text": "QUIT", "Color": [0, 0, 1, 1], "FontSize": 30 },
        { "Name": "Title", "Type": "Text", "Style": "Text.Title", "Text": "Hi" } ] } })";
    UiLayout layout = UiLayout::Parse(text, MenuFile, root);
    UiStyleSheet::SetCurrent(nullptr);

    EXPECT_EQ(layout.Get<UiImage>("Play")->color(), Color(1, 0.5f, 0, 1));
    // "Pill" in the style is what gives the rounded ends. The style's text colour and font size go
    // to the button's label, not to its image.
    EXPECT_TRUE(layout.Get<UiImage>("Play")->sprite().roundEnds);
    EXPECT_EQ(layout.Get<Text>("Play.Label")->color(), Color(0.1f, 0.1f, 0.1f, 1));
    EXPECT_FLOAT_EQ(layout.Get<Text>("Play.Label")->fontSize(), 44);
    EXPECT_EQ(layout.Get<Button>("Play")->colors().pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    // Both buttons share one style, but this one sets its own colour and font size: blue instead
    // of the accent, and 30 instead of 44.
    EXPECT_EQ(layout.Get<UiImage>("Quit")->color(), Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(layout.Get<Text>("Quit.Label")->fontSize(), 30);
    EXPECT_FLOAT_EQ(layout.Get<Text>("Title")->fontSize(), 80);

    // A misspelt key is an error in a style sheet too, not something silently skipped.
    EXPECT_THROW(
        UiStyleSheet::Parse(R"({ "Styles": { "Button": { "Colour": [1, 1, 1, 1] } } })", "style.json"),
        LayoutError);
}

// Nests a grid in a row. The screen is 1000 x 200 about the centre, so it covers x 460..1460 and y
// 440..640. "LayoutSize" tells the row how much room to give the grid, whose own width in the file
// is 0: two cells of 40 and a gap of 10 make 90.
TEST_F(UiLayoutTest, RowsAndGridsPlaceTheirChildren) {
    const std::string text = R"({ "Root": { "Name": "Screen", "Type": "Rect", "Size": [1000, 200],
        "Layout": { "Type": "Row", "Spacing": 10, "Padding": [20, 0, 20, 0], "Align": "Center" },
        "Children": [
            { "Name": "A", "Type": "Rect", "Size": [100, 50] },
            { "Name": "B", "Type": "Rect", "Size": [100, 80], "Flexible": 1 },
            { "Name": "Hidden", "Type": "Rect", "Size": [300, 80], "Active": false },
            { "Name": "Grid", "Type": "Rect", "Size": [0, 200],
              "Layout": { "Type": "Grid", "CellSize": [40, 40], "Columns": 2, "Spacing": [10, 10], "Align": "Start" },
              "LayoutSize": [90, 200],
              "Children": [ { "Name": "G0", "Type": "Rect" }, { "Name": "G1", "Type": "Rect" },
                            { "Name": "G2", "Type": "Rect" } ] } ] } })";
    UiLayout layout = UiLayout::Parse(text, MenuFile, root);
    canvas->UpdateLayout();
    // 1000 - 40 padding - 20 spacing - 100 - 100 - 90 leaves 650 more for the flexible one; the hidden one
    // takes no room.
    const float left = 960 - 500;
    ExpectRect(layout.Get<RectTransform>("A")->WorldBounds(), {left + 20, 540 - 25, 100, 50}, "A");
    // B starts after the padding, A and one gap: 20 + 100 + 10 = 130. It is its own 100 wide plus
    // all 650 spare units, as no other child is flexible.
    ExpectRect(layout.Get<RectTransform>("B")->WorldBounds(), {left + 130, 540 - 40, 750, 80}, "B");
    ExpectRect(layout.Get<RectTransform>("Grid")->WorldBounds(), {left + 890, 440, 90, 200}, "grid");
    // With two columns the third cell opens a second row: its top is at 640 - 40 - 10 = 590 and
    // its bottom at 550.
    ExpectRect(layout.Get<RectTransform>("G2")->WorldBounds(), {left + 890, 640 - 90, 40, 40}, "third cell");
    ExpectRect(layout.Get<RectTransform>("G1")->WorldBounds(), {left + 940, 600, 40, 40}, "second cell");
}

// Reads the real style file from the source tree, so a sprite name there that the sprite drawer
// does not know fails here by style name. Styles that name no sprite are passed over.
TEST(HouseStyle, LoadsAndDrawsEverySpriteItNames) {
    const auto sheet = UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json");
    ASSERT_NE(sheet->Find("Button"), nullptr);
    for (const auto& [name, style] : sheet->styles()) {
        if (!style.sprite.empty()) {
            EXPECT_NE(UiSprites::Drawn(style.sprite), nullptr) << name;
        }
    }
}

// Every screen shape the game runs on shows the whole 1920 x 1080 design, with body text big enough to
// read: 16:9 fills the screen exactly, a wide phone gains room at the sides, 4:3 above and below.
TEST(ScreenCanvas, TheWholeDesignFitsAndStaysReadableOnEveryShape) {
    // Builds its own engine and canvas because CreateScreenCanvas is what is being tested, and the
    // fixture's canvas comes from CreateCanvas.
    Engine engine;
    Canvas* canvas = UiFactory::CreateScreenCanvas("Screen");
    RectTransform* design = UiFactory::CreateRect("Design", *canvas->rectTransform());
    design->SetSizeDelta({1920, 1080});
    RectTransform* corner = UiFactory::CreateRect("BackButton", *canvas->rectTransform());
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({40, -40});
    corner->SetSizeDelta({96, 96});
    // The expected scale is the smaller of width / 1920 and height / 1080. For 2340 x 1080 that is
    // min(1.219, 1) = 1, and for 1024 x 768 it is min(0.533, 0.711) = 0.533.
    const struct {
        Vector2 screen;
        float scale;
    } shapes[] = {{{1280, 720}, 2.0f / 3}, {{1920, 1080}, 1},      {{2340, 1080}, 1},
                  {{1440, 1080}, 0.75f},   {{1024, 768}, 0.5333f}, {{2048, 1536}, 1.0667f}};
    for (const auto& shape : shapes) {
        canvas->SetScreenSize(shape.screen);
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), shape.scale, 1e-3f) << shape.screen.x;
        const Rect bounds = design->WorldBounds();
        EXPECT_GE(bounds.xMin(), -0.01f) << shape.screen.x;
        EXPECT_GE(bounds.yMin(), -0.01f) << shape.screen.x;
        EXPECT_LE(bounds.xMax(), shape.screen.x + 0.01f) << shape.screen.x;
        EXPECT_LE(bounds.yMax(), shape.screen.y + 0.01f) << shape.screen.x;
        // The smallest scale in the table is the tight one: 36 * 0.5333 is about 19.2 pixels, so a
        // smaller shape or a smaller body size would soon break this.
        EXPECT_GE(36 * canvas->scaleFactor(), 19) << "body text under 19 pixels at " << shape.screen.x;
        const Rect back = corner->WorldBounds();
        // The button is anchored to the canvas and not to the design, so it follows the screen's
        // real corner. At 1440 x 1080 the design leaves a strip free above it, yet the button's
        // top is still at 1080 - 40 * 0.75 = 1050.
        EXPECT_NEAR(back.xMin(), 40 * shape.scale, 0.1f) << "the back button keeps to its corner";
        EXPECT_NEAR(back.yMax(), shape.screen.y - 40 * shape.scale, 0.1f);
    }
}

// The slider of a layout runs its fill along a thin track inset by half a handle at each end: a press
// anywhere over the slider sets the value the fill shows under it.
TEST_F(UiLayoutTest, ASliderFromALayoutTakesTheValueUnderThePointer) {
    const std::string text = R"({ "Root": { "Name": "Screen", "Type": "Slider", "Size": [600, 60] } })";
    UiLayout layout = UiLayout::Parse(text, MenuFile, root);
    canvas->UpdateLayout();
    Slider* slider = layout.Get<Slider>("Screen");
    // Points are measured from the track and not from the slider's 600 units, because the track is
    // shorter by the inset; a quarter of the slider's width would not be a quarter of the value.
    const Rect track = layout.Get<RectTransform>("Screen.Track")->WorldBounds();
    for (float at : {0.0f, 0.25f, 1.0f}) {
        const Vector2 point{track.xMin() + at * track.width, track.center().y + 20}; // above the thin track
        // Press and release share one point, so the press alone has to set the value, with no drag
        // to help.
        Click(PointerEventData::MousePointerId, point, point);
        EXPECT_NEAR(slider->value(), at, 1e-3f);
    }
}

// The label is a separate widget beside the mark, so the click has to find its way from there to
// the toggle that owns it.
TEST_F(UiLayoutTest, AToggleFlipsFromAClickOnItsLabel) {
    const std::string text =
        R"({ "Root": { "Name": "Mute", "Type": "Toggle", "Size": [500, 60], "Text": "Mute" } })";
    UiLayout layout = UiLayout::Parse(text, MenuFile, root);
    canvas->UpdateLayout();
    const Vector2 onLabel = layout.Get<RectTransform>("Mute.Label")->WorldBounds().center();
    Click(PointerEventData::MousePointerId, onLabel, onLabel);
    EXPECT_TRUE(layout.Get<Toggle>("Mute")->isOn());
}
