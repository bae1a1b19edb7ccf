/*
 * Builds a keyboard panel on the canvas that holds a text field and turns button clicks into edits
 * of that field. Open finds the canvas, attaches the component and calls Build, which lays out the
 * preview line, the character rows and the bottom row. The click handlers share the field
 * reference and the case flag kept in the component, reading both at the moment of the press.
 * LateUpdate copies the field's text into the preview, and Close drops the field and destroys the
 * panel.
 */
#include "engine/ui/OnScreenKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/WidgetParts.h"

#include <cctype>
#include <string>

namespace {
constexpr const char* Rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr Vector2 KeySize{112, 88};
constexpr float Spacing = 12;

// The sheet's "Button" style wins where it sets a sprite, colour, outline or font, and the values
// here fill the gaps. Font size and padding are overridden regardless, so captions suit the fixed
// key size.
UiStyle KeyStyle() {
    UiStyle style;
    if (const UiStyle* sheet = UiStyleSheet::Current().Find("Button")) style = *sheet;
    if (style.sprite.empty()) style.sprite = "Box";
    if (!style.color) style.color = Color{0.22f, 0.26f, 0.36f, 1};
    if (!style.outline) style.outline = Color::white();
    if (style.font.empty()) style.font = "Bold";
    style.fontSize = 44;
    std::fill(std::begin(style.padding), std::end(style.padding), 0.0f);
    return style;
}

RectTransform* Row(RectTransform& parent) {
    RectTransform* row = UiFactory::CreateRect("Row", parent);
    // Width 0 is enough because the panel's column stretches its rows across; the height is what
    // the column reads as the row's wanted size.
    row->SetSizeDelta({0, KeySize.y});
    auto* layout = row->gameObject()->AddComponent<LayoutGroup>();
    layout->kind = LayoutKind::Row;
    layout->spacing = {Spacing, 0};
    layout->justify = LayoutAlign::Center;
    layout->align = LayoutAlign::Stretch;
    return row;
}
} // namespace

OnScreenKeyboard* OnScreenKeyboard::Open(InputField& field) {
    Canvas* canvas = nullptr;
    // The climb starts at the field's own object and stops at the nearest canvas.
    for (Transform* t = field.transform(); t && !canvas; t = t->parent())
        canvas = t->gameObject()->GetComponent<Canvas>();
    if (!canvas) return nullptr;
    RectTransform* panelRect = UiFactory::CreateRect("OnScreenKeyboard", *canvas->rectTransform());
    auto* keyboard = panelRect->gameObject()->AddComponent<OnScreenKeyboard>();
    keyboard->m_Field = &field;
    keyboard->Build();
    return keyboard;
}

void OnScreenKeyboard::Build() {
    auto& panel = *GetComponent<RectTransform>();
    // The panel spans the bottom edge, and its pivot there makes it grow upwards. Both anchors
    // have y 0, which lets the fitting column set the height: preview 72, five rows of 88, five
    // gaps of 12 and padding 36 make 608.
    panel.SetAnchors({0, 0}, {1, 0});
    panel.SetPivot({0.5f, 0});
    panel.SetSizeDelta({0, 0});
    UiImage* back = gameObject()->AddComponent<UiImage>();
    back->SetColor(Color{0.04f, 0.05f, 0.08f, 0.97f});
    back->SetSprite(UiSprites::Drawn("White"));
    auto* column = gameObject()->AddComponent<LayoutGroup>();
    column->kind = LayoutKind::Column;
    column->spacing = {0, Spacing};
    std::fill(std::begin(column->padding), std::end(column->padding), 18.0f);
    column->align = LayoutAlign::Stretch;
    column->fit = true; // as tall as its rows
    auto* scope = gameObject()->AddComponent<FocusScope>();

    const UiStyle style = KeyStyle();
    // Handlers hold a Ref rather than a bare pointer and test it at each press, since the keyboard
    // may be gone by then.
    Ref<OnScreenKeyboard> self = this;
    auto type = [self](char c) {
        if (OnScreenKeyboard* k = self.Get(); k && k->m_Field) {
            // Case is decided at the press, so a letter's handler stays the same when the case key
            // flips. Digits and the space pass through unchanged.
            const char typed = k->m_Upper && std::isalpha(static_cast<unsigned char>(c))
                                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                   : c;
            k->m_Field->OnText(std::string_view(&typed, 1));
        }
    };
    Text* preview = UiFactory::CreateText("Preview", panel, "", 48);
    preview->rectTransform()->SetSizeDelta({0, 72});
    preview->SetAlignment(TextAnchor::MiddleCenter);
    preview->SetWrap(false);
    WidgetParts::StyleText(*preview, style);
    // The key style carries size 44, so the preview's larger size is set again after styling.
    preview->SetFontSize(48);
    m_Preview = preview;

    Button* first = nullptr;
    for (const char* keys : Rows) {
        RectTransform* row = Row(panel);
        for (const char* k = keys; *k; ++k) {
            Button* key = WidgetParts::MakeButton(std::string(1, *k), *row, style, std::string_view(k, 1));
            key->rectTransform()->SetSizeDelta(KeySize);
            const char c = *k;
            key->onClick.Add(this, [type, c] { type(c); });
            // Digits have no case, so they stay out of `m_Letters`. They also cannot take first
            // focus, which therefore lands on "q", the first letter built.
            if (std::isalpha(static_cast<unsigned char>(c))) {
                m_Letters.emplace_back(key->GetComponentInChildren<Text>());
                if (!first) first = key;
            }
        }
    }
    RectTransform* bottom = Row(panel);
    Button* shift = WidgetParts::MakeButton("Case", *bottom, style, "Aa");
    // The bottom row's widths are 1.6, 5, 1.6 and 2.2 keys, which with three gaps make 1200.8
    // units, a little less than the 1228 of the ten-key top row.
    shift->rectTransform()->SetSizeDelta({KeySize.x * 1.6f, KeySize.y});
    shift->onClick.Add(this, [self] {
        if (OnScreenKeyboard* k = self.Get()) k->SetUpper(!k->m_Upper);
    });
    Button* space = WidgetParts::MakeButton("Space", *bottom, style, "");
    space->rectTransform()->SetSizeDelta({KeySize.x * 5, KeySize.y});
    space->onClick.Add(this, [type] { type(' '); });
    Button* erase = WidgetParts::MakeButton("Backspace", *bottom, style, "");
    erase->rectTransform()->SetSizeDelta({KeySize.x * 1.6f, KeySize.y});
    WidgetParts::AddButtonIcon(*erase->rectTransform(), *erase->GetComponentInChildren<Text>(),
                               UiSprites::Drawn("IconBack"), {52, 52}, style);
    erase->onClick.Add(this, [self] {
        if (OnScreenKeyboard* k = self.Get(); k && k->m_Field) k->m_Field->OnEditKey(KeyCode::Backspace);
    });
    UiStyle doneStyle = style;
    // The primary style replaces the key style as a whole, so the font size has to be set again
    // afterwards.
    if (const UiStyle* primary = UiStyleSheet::Current().Find("Button.Primary")) doneStyle = *primary;
    doneStyle.fontSize = 44;
    Button* done = WidgetParts::MakeButton("Done", *bottom, doneStyle, "OK");
    done->rectTransform()->SetSizeDelta({KeySize.x * 2.2f, KeySize.y});
    done->onClick.Add(this, [self] {
        if (OnScreenKeyboard* k = self.Get(); k && k->m_Field) k->m_Field->SubmitEdit();
    });

    scope->SetFirstFocus(first);
    // Must follow the loop that fills `m_Letters`: the captions were made in lower case, and this
    // brings them in line with the flag.
    SetUpper(true);
}

void OnScreenKeyboard::SetUpper(bool upper) {
    m_Upper = upper;
    // Captions are recased from the letter they show now; a caption that is gone or empty is
    // skipped.
    for (const Ref<Text>& letter : m_Letters)
        if (Text* t = letter.Get(); t && !t->text().empty()) {
            const char c = t->text()[0];
            const char shown = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                                       : std::tolower(static_cast<unsigned char>(c)));
            t->SetText(std::string_view(&shown, 1));
        }
}

void OnScreenKeyboard::LateUpdate() {
    // Copying the text on each update also shows edits that did not come from these keys.
    if (Text* preview = m_Preview.Get(); preview && m_Field) preview->SetText(m_Field->text());
}

void OnScreenKeyboard::Close() {
    // With the field dropped first, a late key press or update finds nothing to edit or show.
    // Destroy comes last because this component belongs to the object being destroyed.
    m_Field.Reset();
    gameObject()->SetActive(false);
    Destroy(gameObject());
}
