#pragma once
// Raises an event only when somebody listens, so callers never check for subscribers themselves.
#include "engine/core/Event.h"

namespace ActionExtentions {

template <class... Params, class... Args> void SafeInvoke(Event<Params...>& action, Args&&... args) {
    if (action.HasSubscribers()) action.Invoke(std::forward<Args>(args)...);
}

} // namespace ActionExtentions
