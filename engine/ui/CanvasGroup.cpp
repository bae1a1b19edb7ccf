#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == m_Interactable) return;
    m_Interactable = interactable;
    for (Selectable* selectable : gameObject()->GetComponentsInChildren<Selectable>())
        selectable->RefreshState();
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>();
            group && group->enabled() && (!group->m_Interactable || !group->m_BlocksRaycasts))
            return false;
    return true;
}
