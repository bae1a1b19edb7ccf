/*
 * Keeps the enabled canvases in one list sorted by sorting order, and walks each canvas's object
 * tree to lay out widgets, collect pointer targets and, on request, fill the draw list.
 * UpdateLayout and Rebuild share that pass: Refresh sizes the root, then Visit recurses down,
 * parents before children. Raycast only reads the targets the last pass left, so after a change a
 * caller has to run UpdateLayout before it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

#include <algorithm>

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// upper_bound finds the place after all canvases of the same order: with orders 0, 0 and 5 in the
// list, a new 0 goes in at index 2, above the other zeros.
void Insert(Canvas* canvas) {
    auto& all = Registry();
    auto at = std::upper_bound(all.begin(), all.end(), canvas->sortingOrder(),
                               [](int order, const Canvas* c) { return order < c->sortingOrder(); });
    all.insert(at, canvas);
}
} // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

void Canvas::OnEnable() {
    Insert(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

void Canvas::SetSortingOrder(int order) {
    if (order == m_SortingOrder) return;
    m_SortingOrder = order;
    auto& all = Registry();
    // A canvas that is not in the list only stores the number; OnEnable sorts it in later.
    if (std::find(all.begin(), all.end(), this) == all.end()) return;
    std::erase(all, this);
    Insert(this);
}

void Canvas::UpdateLayout() {
    Refresh(false);
}

void Canvas::Rebuild() {
    Refresh(true);
}

void Canvas::Refresh(bool draw) {
    RectTransform* root = rectTransform();
    if (!root) return;
    m_ScaleFactor = m_Scaler.ScaleFor(m_ScreenSize);
    // A 1280x720 screen at a scale of 2/3 gives a root of 1920x1080 units.
    const Vector2 size = m_ScreenSize / m_ScaleFactor;
    root->LayoutRoot(size);
    // The root's position is its pivot in screen pixels, so a pivot of 0.5, 0.5 on 1280x720 puts
    // it at 640, 360 and the rect starts at the screen's corner.
    const Vector3 position{m_ScreenSize.x * root->pivot().x, m_ScreenSize.y * root->pivot().y, 0};
    const Vector3 scale{m_ScaleFactor, m_ScaleFactor, 1};
    if (!(transform()->localPosition() == position)) transform()->SetLocalPosition(position);
    if (!(transform()->localScale() == scale)) transform()->SetLocalScale(scale);

    // Targets are collected anew in both kinds of pass, while the draw list keeps its last content
    // when only the layout is refreshed.
    m_Targets.clear();
    if (draw) m_DrawList.Clear();
    Visit(*transform(), root->rect(), nullptr, 1.0f, true, draw);
}

void Canvas::Visit(const Transform& parent, const Rect& parentRect, const Rect* clip, float alpha,
                   bool catches, bool draw) {
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        auto* rect = go->GetComponent<RectTransform>();
        if (!rect) continue; // not a widget: nothing below it is laid out either
        auto* group = go->GetComponent<LayoutGroup>();
        if (group && !group->enabled()) group = nullptr;
        // The order matters: the group's size is fitted before the rect is laid out in its parent,
        // and the children are arranged before the recursion below lays them out.
        if (group) group->FitSize(*rect);
        rect->Layout(parentRect);
        if (group) group->Arrange(*rect);
        float ownAlpha = alpha;
        bool ownCatches = catches;
        if (auto* fade = go->GetComponent<CanvasGroup>(); fade && fade->enabled()) {
            ownAlpha *= fade->alpha();
            ownCatches = ownCatches && fade->blocksRaycasts() && fade->interactable();
        }
        if (ownAlpha <= 0 && !ownCatches) continue; // invisible and untouchable: nothing to do below

        // Lives in this call's frame and stays valid for the recursion below, which gets a pointer
        // to it; targets outlive the call, so they copy the rect. Nested masks can only shrink the
        // area, as each one is intersected with the clip from above.
        Rect ownClip;
        const Rect* childClip = clip;
        if (auto* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
            ownClip = clip ? rect->WorldBounds().Intersect(*clip) : rect->WorldBounds();
            childClip = &ownClip;
        }
        if (auto* graphic = go->GetComponent<Graphic>(); graphic && graphic->enabled()) {
            if (draw) {
                Color color = graphic->finalColor();
                color.a *= ownAlpha;
                if (color.a > 0) {
                    UiMeshWriter writer(m_DrawList, child->localToWorldMatrix(), color, childClip);
                    graphic->Populate(writer);
                }
            }
            if (ownCatches && graphic->raycastTarget())
                m_Targets.push_back({graphic, childClip ? *childClip : Rect{}, childClip != nullptr});
        }
        Visit(*child, rect->rect(), childClip, ownAlpha, ownCatches, draw);
    }
}

Graphic* Canvas::Raycast(const Vector2& screenPoint) const {
    // Targets are stored parent first, in draw order, so the search runs backwards to meet the
    // topmost graphic first.
    for (auto it = m_Targets.rbegin(); it != m_Targets.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(screenPoint)) continue;
        if (it->graphic->rectTransform()->ContainsScreenPoint(screenPoint)) return it->graphic;
    }
    return nullptr;
}
