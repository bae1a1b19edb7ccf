/*
 * Turns a play script into a list of timed input actions, and stops at the first line it can't
 * read. Load reads the file and passes its text to Parse, which strips comments, splits each line
 * into words and checks the time. ParseAction then turns the words into one action, and Parse
 * stamps it with its time and line number. Times never decrease through the finished list. The
 * inner reason for a failure gets the file name and line put in front on its way out.
 */
#include "apps/skarnival/PlayScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

using Action = InputScriptAction;

// The unsigned char matters: std::tolower is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The whole token must be a number: "1.5s" fails because parsing stops at the "s". from_chars also
// accepts "inf" and "nan", so those are refused here and the range checks of the callers see
// finite values only.
std::optional<double> Number(const std::string& token) {
    double value = 0;
    const auto [end, failure] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (failure != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Names here must be lower case: Lookup lowers the script's word but not the key, so a capital in
// the table would never match.
constexpr std::array<std::pair<const char*, GamepadButton>, 15> Buttons{{
    {"a", GamepadButton::A},
    {"b", GamepadButton::B},
    {"x", GamepadButton::X},
    {"y", GamepadButton::Y},
    {"leftshoulder", GamepadButton::LeftShoulder},
    {"rightshoulder", GamepadButton::RightShoulder},
    {"back", GamepadButton::Back},
    {"start", GamepadButton::Start},
    {"leftstick", GamepadButton::LeftStick},
    {"rightstick", GamepadButton::RightStick},
    {"guide", GamepadButton::Guide},
    {"dpadup", GamepadButton::DPadUp},
    {"dpaddown", GamepadButton::DPadDown},
    {"dpadleft", GamepadButton::DPadLeft},
    {"dpadright", GamepadButton::DPadRight},
}};

constexpr std::array<std::pair<const char*, GamepadAxis>, 6> Axes{{
    {"leftx", GamepadAxis::LeftX},
    {"lefty", GamepadAxis::LeftY},
    {"rightx", GamepadAxis::RightX},
    {"righty", GamepadAxis::RightY},
    {"lefttrigger", GamepadAxis::LeftTrigger},
    {"righttrigger", GamepadAxis::RightTrigger},
}};

// Ignores case, so "DPadUp" finds "dpadup". Returns nothing for an unknown name, which lets the
// caller try the next table.
template <class T, std::size_t N>
std::optional<T> Lookup(const std::array<std::pair<const char*, T>, N>& table, const std::string& name) {
    for (const auto& [key, value] : table)
        if (Lower(name) == key) return value;
    return std::nullopt;
}

// Phases are case-sensitive, unlike key and pad names. "move" counts only for pointers; for a key
// or button it gives nothing, like any unknown word.
std::optional<Action::Phase> PhaseOf(const std::string& word, bool moveAllowed) {
    if (word == "down") return Action::Phase::Down;
    if (word == "up") return Action::Phase::Up;
    if (word == "move" && moveAllowed) return Action::Phase::Move;
    return std::nullopt;
}

// One line's action after its time; the reason in `error` when it cannot be read.
std::optional<Action> ParseAction(const std::vector<std::string>& words, std::string& error) {
    Action action;
    // words[0] is the time. Parse has made sure there are at least two words, so this index is
    // valid.
    const std::string& verb = words[1];
    const std::size_t count = words.size();
    // The count includes the time and the verb, so a bare quit has 2. A known verb with the wrong
    // count falls through to the last error.
    if (verb == "quit" && count == 2) {
        action.kind = Action::Kind::Quit;
        return action;
    }
    if (verb == "screenshot" && count == 3) {
        action.kind = Action::Kind::Screenshot;
        // The file is a single word, so its name can't contain spaces.
        action.file = words[2];
        return action;
    }
    if (verb == "key" && count >= 4) {
        // Key names may have spaces ("Left Shift"): everything between the verb and the phase.
        std::string name = words[2];
        // For "1.5 key Left Shift down" the count is 5: index 3 adds "Shift", and the loop stops
        // before the phase at index 4.
        for (std::size_t i = 3; i + 1 < count; ++i)
            name += " " + words[i];
        const auto phase = PhaseOf(words.back(), false);
        action.kind = Action::Kind::Key;
        action.key = KeyCodeFromName(Lower(name));
        // Checked before the phase, so a line with both wrong reports the key. The message quotes
        // the name as it was written.
        if (action.key == KeyCode::None) {
            error = "unknown key \"" + name + "\"";
            return std::nullopt;
        }
        if (!phase) {
            error = "a key goes down or up, not \"" + words.back() + "\"";
            return std::nullopt;
        }
        action.phase = *phase;
        return action;
    }
    if (verb == "pad" && count == 4) {
        // Buttons and axes share the verb but no names, so the order of the two lookups doesn't
        // affect the result.
        if (const auto button = Lookup(Buttons, words[2])) {
            const auto phase = PhaseOf(words[3], false);
            if (!phase) {
                error = "a pad button goes down or up, not \"" + words[3] + "\"";
                return std::nullopt;
            }
            action.kind = Action::Kind::PadButton;
            action.button = *button;
            action.phase = *phase;
            return action;
        }
        if (const auto axis = Lookup(Axes, words[2])) {
            const auto value = Number(words[3]);
            // Triggers have no negative half: -0.2 is accepted for LeftX but refused for
            // LeftTrigger.
            const bool trigger = *axis == GamepadAxis::LeftTrigger || *axis == GamepadAxis::RightTrigger;
            if (!value || *value < (trigger ? 0.0 : -1.0) || *value > 1.0) {
                error = "the value of pad axis " + words[2] + " must be a number from " +
                        (trigger ? "0" : "-1") + " to 1, not \"" + words[3] + "\"";
                return std::nullopt;
            }
            action.kind = Action::Kind::PadAxis;
            action.axis = *axis;
            action.value = static_cast<float>(*value);
            return action;
        }
        error = "unknown pad button or axis \"" + words[2] + "\"";
        return std::nullopt;
    }
    if ((verb == "mouse" || verb == "finger") && count == 5) {
        const auto x = Number(words[2]), y = Number(words[3]);
        const auto phase = PhaseOf(words[4], true);
        // Both edges are allowed, so 0 and 1 reach the window's borders.
        if (!x || !y || *x < 0 || *x > 1 || *y < 0 || *y > 1) {
            error = verb + " X and Y must be numbers from 0 to 1";
            return std::nullopt;
        }
        if (!phase) {
            error = verb + " goes down, up or move, not \"" + words[4] + "\"";
            return std::nullopt;
        }
        action.kind = verb == "mouse" ? Action::Kind::Mouse : Action::Kind::Finger;
        action.point = {static_cast<float>(*x), static_cast<float>(*y)};
        action.phase = *phase;
        return action;
    }
    // Time and verb are left out of the number: "2 quit now" has 3 words and is reported as "quit"
    // with 1 value.
    error = "unknown action \"" + verb + "\" with " + std::to_string(count - 2) +
            " values (key, pad, mouse, finger, screenshot, quit)";
    return std::nullopt;
}

} // namespace

namespace PlayScript {

// All or nothing: one wrong line discards the actions read before it. Text with only blanks and
// comments is valid and gives an empty list, which differs from no result.
std::optional<std::vector<InputScriptAction>> Parse(const std::string& text, const std::string& fileName,
                                                    std::string& error) {
    std::vector<InputScriptAction> actions;
    std::istringstream lines(text);
    std::string line;
    double lastTime = 0;
    // Counts blank and comment lines too, so the number in an error matches the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // With no "#" find returns npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream wordsOf(line);
        std::vector<std::string> words;
        // Extraction splits on any whitespace, including the carriage return of a Windows line
        // ending.
        for (std::string word; wordsOf >> word;)
            words.push_back(word);
        if (words.empty()) continue;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const auto time = Number(words[0]);
        if (!time || *time < 0) {
            error = where + "a line starts with its time in seconds (>= 0), not \"" + words[0] + "\"";
            return std::nullopt;
        }
        // Equal times pass, so several actions can share a moment; they keep their order in the
        // file.
        if (*time < lastTime) {
            error = where + "time " + words[0] + " goes back before the line above";
            return std::nullopt;
        }
        if (words.size() < 2) {
            error = where + "no action after the time";
            return std::nullopt;
        }
        std::string reason;
        std::optional<InputScriptAction> action = ParseAction(words, reason);
        if (!action) {
            error = where + reason;
            return std::nullopt;
        }
        action->time = *time;
        action->line = number;
        lastTime = *time;
        actions.push_back(std::move(*action));
    }
    return actions;
}

std::optional<std::vector<InputScriptAction>> Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the play script " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string(), error);
}

} // namespace PlayScript
