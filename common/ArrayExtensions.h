#pragma once
// Random pick from a list; an empty list is a designer error, reported and answered with the empty value.
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <vector>

namespace ArrayExtensions {

template <class T> T RandomChoice(const std::vector<T>* list, Random& random) {
    if (list == nullptr || list->empty()) {
        Log::Error("List is null or empty");
        return T{};
    }
    return (*list)[static_cast<size_t>(random.Range(0, static_cast<int>(list->size())))];
}

template <class T> T RandomChoice(const std::vector<T>& list, Random& random) {
    return RandomChoice(&list, random);
}

} // namespace ArrayExtensions
