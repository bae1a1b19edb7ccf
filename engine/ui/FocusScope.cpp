/*
 * Keeps a list of enabled scopes in the order they were enabled and answers focus questions from
 * it or from a transform's parents.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace {
std::vector<FocusScope*>& Registry() {
    static std::vector<FocusScope*> scopes;
    return scopes;
}
} // namespace

void FocusScope::OnEnable() {
    Registry().push_back(this);
}

void FocusScope::OnDisable() {
    std::erase(Registry(), this);
}

const FocusScope* FocusScope::Of(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto* scope = t->gameObject()->GetComponent<FocusScope>(); scope && scope->enabled())
            return scope;
    return nullptr;
}

Selectable* FocusScope::DefaultFocus() {
    const auto& all = Registry();
    // Newest first: a scope whose first focus is unset or not interactable is passed over, and an
    // older one gets its turn.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Selectable* first = (*it)->firstFocus(); first && first->IsInteractable()) return first;
    return nullptr;
}
