#pragma once
// What the two live rankings share: one row per car made from the row template under the rows'
// parent, rows placed at FirstPanelPosition + OffsetToNextPosition x place, rows past MaxPanels hidden,
// and rows gliding to a new place at MovePanelSpeed (in game time, so they stand still while paused).
// A move ends when the row has arrived in both coordinates.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <string>
#include <vector>

template <class Statistic, class Row> class RankingRows : public Behaviour {
public:
    Template PlayerUIRef;          // makes one row (a Row component on a rect)
    Ref<RectTransform> RowsParent; // where the rows go
    Vector2 FirstPanelPosition;    // anchored position of the first row
    Vector2 OffsetToNextPosition;  // from one row to the next
    float MovePanelSpeed = 400;    // anchored units per second
    int MaxPanels = 6;             // rows after this many are hidden
    std::map<const Statistic*, Ref<Row>> PanelCarStatisticsDict;

    // A row for every car that has none yet, then every row at its place at once.
    void UpdatePlayersList() {
        for (const Statistic* statistic : AllCars()) {
            if (PanelCarStatisticsDict.contains(statistic)) continue;
            GameObject* made = RowsParent ? PlayerUIRef.Instantiate(Vector3::zero(), Quaternion::identity(),
                                                                    RowsParent->transform())
                                          : nullptr;
            Row* row = made ? made->GetComponent<Row>() : nullptr;
            if (!row) continue;
            made->SetActive(true);
            PanelCarStatisticsDict[statistic] = row;
        }
        // Room for every row's glide now, so a change of places takes nothing from the heap mid-race.
        m_Glides.reserve(PanelCarStatisticsDict.size());
        UpdateRating(true);
    }
    void UpdateRating() { UpdateRating(false); }
    void UpdateRating(bool forceSetPositions) {
        m_Glides.clear();
        const std::vector<Statistic*>& cars = AllCars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const auto found = PanelCarStatisticsDict.find(cars[i]);
            Row* row = found == PanelCarStatisticsDict.end() ? nullptr : found->second.Get();
            if (!row) {
                Log::Error("Panel for player(" + cars[i]->PlayerName() + ") not found");
                continue;
            }
            const Vector2 target = FirstPanelPosition + OffsetToNextPosition * static_cast<float>(i);
            Fill(*row, *cars[i], static_cast<int>(i));
            row->gameObject()->SetActive(static_cast<int>(i) + 1 <= MaxPanels);
            if (isActiveAndEnabled() && !forceSetPositions && row->isActiveAndEnabled())
                m_Glides.push_back({row->Rect(), target});
            else
                row->Rect()->SetAnchoredPosition(target);
        }
    }

protected:
    virtual const std::vector<Statistic*>& AllCars() const = 0;
    // Writes the row's texts for the car at `index` of the running order.
    virtual void Fill(Row& row, const Statistic& statistic, int index) = 0;

    // Each gliding row steps toward its place once a frame.
    void Update() override {
        for (std::size_t i = 0; i < m_Glides.size();) {
            Glide& glide = m_Glides[i];
            if (glide.rect && !Arrived(glide.rect->anchoredPosition(), glide.target)) {
                glide.rect->SetAnchoredPosition(MoveTowards(glide.rect->anchoredPosition(), glide.target,
                                                            Time::deltaTime() * MovePanelSpeed));
                ++i;
            } else {
                glide = m_Glides.back();
                m_Glides.pop_back();
            }
        }
    }

private:
    struct Glide {
        Ref<RectTransform> rect;
        Vector2 target;
    };
    std::vector<Glide> m_Glides; // rows still on their way

    static bool Arrived(const Vector2& at, const Vector2& target) {
        return Mathf::Approximately(at.x, target.x) && Mathf::Approximately(at.y, target.y);
    }
    // A straight-line step of at most `step` that never overshoots.
    static Vector2 MoveTowards(const Vector2& from, const Vector2& to, float step) {
        const Vector2 delta = to - from;
        const float distance = delta.magnitude();
        if (distance <= step || distance == 0) return to;
        return from + delta * (step / distance);
    }
};
