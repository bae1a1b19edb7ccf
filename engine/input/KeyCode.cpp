/*
 * Turns a key name, as written in settings or passed by game code, into a KeyCode. Letters and
 * digits are computed from the character, and longer names are looked up in a table.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace {

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

constexpr std::array<NamedKey, 30> kNamedKeys{{
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"delete", KeyCode::Delete},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},
    {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},
    {"f4", KeyCode::F4},
    {"f5", KeyCode::F5},
    {"f6", KeyCode::F6},
    {"f7", KeyCode::F7},
    {"f8", KeyCode::F8},
    {"f9", KeyCode::F9},
    {"f10", KeyCode::F10},
    {"f11", KeyCode::F11},
}};

// Works only while the letters, and likewise the digits, have consecutive values in KeyCode.
KeyCode Offset(KeyCode first, int offset) {
    return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

} // namespace

// "R" is lowered to 'r', 17 places after 'a', and gives KeyCode::A + 17. Only single characters
// ignore case: "Escape" does not match "escape". An empty or unknown name gives None.
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return Offset(KeyCode::A, c - 'a');
        if (c >= '0' && c <= '9') return Offset(KeyCode::Alpha0, c - '0');
        return KeyCode::None;
    }
    if (name == "f12") return KeyCode::F12;
    for (const NamedKey& named : kNamedKeys)
        if (named.name == name) return named.key;
    return KeyCode::None;
}
