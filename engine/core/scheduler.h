#pragma once
// Delayed and repeating calls of a component's named operations, closures
// owned by a component, and waiting routines. Everything here belongs to an
// owner and silently ends when the owner is destroyed; the whole schedule is
// dropped when the scene is replaced.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace rb {

class Component;
struct Time;

class Scheduler {
public:
    // `operation` must be a named operation of the owner's registered type;
    // an unknown name is logged and nothing is scheduled.
    void invoke(Component& owner, std::string_view operation, float delay, float period = -1.f);
    void cancel(const Component& owner, std::string_view operation);
    void cancelAll(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view operation) const;

    void after(Component* owner, float delay, std::function<void()> fn, bool realTime = false);
    void start(Component& owner, Routine routine);

    // Runs everything due at the current time, in due-time order (ties in
    // scheduling order). Calls scheduled while ticking wait for a later tick
    // unless their delay is zero.
    void tick(const Time& time);
    void clear();
    size_t pendingCount() const { return m_items.size() + m_routines.size(); }

private:
    struct Item {
        double due;
        uint64_t seq;
        bool realTime;
        float period;  // < 0: once
        Component* owner;
        LifeToken life;         // owner's token, or null for scene-owned closures
        std::string operation;  // empty for closures
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct RoutineItem {
        double due;
        uint64_t seq;
        bool realTime;
        Component* owner;
        LifeToken life;
        Routine::Handle handle;
    };
    void resume(RoutineItem& r, const Time& time);
    void runItem(Item& it);

    std::vector<Item> m_items;
    std::vector<Item> m_batch;  // calls being run by the current tick
    std::vector<RoutineItem> m_routines;
    uint64_t m_seq = 0;
    double m_now = 0, m_nowReal = 0;
};

}  // namespace rb
