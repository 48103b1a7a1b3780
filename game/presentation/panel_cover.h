#pragma once
// What a panel opened over another does to the one below: hides its parts
// (the canvas groups given) and locks their controls, then gives them back
// as they were when it closes. The shop and the level map open over the
// pause panel and over the level-finish panel alike.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"

namespace rb {

class PanelCover {
public:
    void cover(const std::vector<Ref<CanvasGroup>>& groups) {
        uncover();
        for (const Ref<CanvasGroup>& ref : groups)
            if (CanvasGroup* g = ref.get()) {
                m_saved.push_back({ref, g->alpha, g->interactable, g->blocksRaycasts});
                g->alpha = 0.f;
                g->interactable = g->blocksRaycasts = false;
            }
    }
    void uncover() {
        for (const Saved& s : m_saved)
            if (CanvasGroup* g = s.group.get()) {
                g->alpha = s.alpha;
                g->interactable = s.interactable;
                g->blocksRaycasts = s.blocksRaycasts;
            }
        m_saved.clear();
    }
    bool covering() const { return !m_saved.empty(); }

private:
    struct Saved {
        Ref<CanvasGroup> group;
        float alpha;
        bool interactable, blocksRaycasts;
    };
    std::vector<Saved> m_saved;
};

}  // namespace rb
