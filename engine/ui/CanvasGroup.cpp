#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace {
// Walks the subtree in place: a window tweening in and out every few frames must not touch the heap.
void RefreshSelectables(const Transform& transform) {
    if (auto* selectable = transform.gameObject()->GetComponent<Selectable>();
        selectable && selectable->enabled())
        selectable->RefreshState();
    for (int i = 0; i < transform.childCount(); ++i)
        RefreshSelectables(*transform.GetChild(i));
}
} // namespace

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == m_Interactable) return;
    m_Interactable = interactable;
    RefreshSelectables(*transform());
}

bool CanvasGroup::AllowsInteraction(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>();
            group && group->enabled() && (!group->m_Interactable || !group->m_BlocksRaycasts))
            return false;
    return true;
}
