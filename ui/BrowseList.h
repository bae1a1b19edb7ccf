#pragma once
// The index a browsing window stands on in its list (tracks or cars): it steps and wraps, keeps its place
// across openings, and starts again at 0 when the game switches between the single-player and the
// multiplayer list.
#include "common/MathExtentions.h"

class BrowseList {
public:
    // The window is shown for a game that is (or is not) multiplayer; a change of list resets the index.
    void Adopt(bool multiplayer) {
        if (multiplayer == m_IsMultiplayer) return;
        m_IsMultiplayer = multiplayer;
        m_Index = 0;
    }
    // Steps by `delta` and wraps within `count` entries (one entry steps onto itself).
    int Step(int delta, int count) {
        m_Index = MathExtentions::LoopClamp(m_Index + delta, 0, count);
        return m_Index;
    }
    // The index, held inside a list that may have become shorter.
    int Index(int count) {
        m_Index = MathExtentions::LoopClamp(m_Index, 0, count);
        return m_Index;
    }
    bool IsMultiplayer() const { return m_IsMultiplayer; }

private:
    bool m_IsMultiplayer = false; // the list the index belongs to
    int m_Index = 0;
};
