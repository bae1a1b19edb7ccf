/*
 * Scans the text once, counting open brackets outside strings, so the nesting can be judged
 * without recursion.
 */
#include "engine/storage/JsonText.h"

namespace JsonText {

bool NestsDeeperThan(std::string_view text, int depth) {
    int open = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a depth of 2, "[[" passes and a third "[" returns true at once.
            if (++open > depth) return true;
        } else if (c == ']' || c == '}') {
            --open;
        }
    }
    return false;
}

} // namespace JsonText
