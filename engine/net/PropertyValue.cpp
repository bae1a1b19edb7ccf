/*
 * Checks a filter entry by entry; variants of different types are unequal, so int 1 never matches
 * float 1.
 */
#include "engine/net/PropertyValue.h"

bool MatchesFilter(const Properties& properties, const Properties& filter) {
    for (const auto& [key, value] : filter) {
        auto found = properties.find(key);
        if (found == properties.end() || found->second != value) return false;
    }
    return true;
}
