/*
 * Keeps a list of timed calls and a list of suspended routines, and runs from both whatever is due
 * when tick is called. Calls enter through invoke or after, get a due time on the scaled or real
 * clock and a sequence number for ties, and pass through m_batch while they run. Routines run up
 * to their first wait inside start, then wait in m_routines until tick resumes them. A life token
 * stored beside the raw owner pointer tells whether that owner still exists, so it has to be
 * tested before the pointer is used.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace rb {

namespace {
double nowOf(bool realTime) {
    const Time& t = EngineContext::current().time();
    return realTime ? t.unscaledTime : t.time;
}

// Takes one non-null exception pointer: missing is tested first, and other is read without a check
// when missing is null. The object name stays empty when the owner is no longer alive.
void reportFailure(Component* owner, const std::string& what, const MissingReference* missing,
                   const std::exception* other) {
    EngineContext& e = EngineContext::current();
    std::string type = owner ? owner->typeName() : std::string("scene");
    std::string obj = owner && owner->alive() ? owner->object().name() : std::string();
    if (missing) e.logMissing(type, obj, missing->field(), what, owner);
    else e.log("Exception in " + type + "." + what + ": " + other->what());
}
}  // namespace

void Scheduler::invoke(Component& owner, std::string_view operation, float delay, float period) {
    const TypeInfo* type = owner.typeInfo();
    const std::function<void(Component&)>* op = type ? type->findOperation(operation) : nullptr;
    if (!op) {
        EngineContext::current().log("Trying to invoke " + owner.typeName() + "." + std::string(operation) +
                                     ": no such operation");
        return;
    }
    Item it;
    it.due = nowOf(false) + std::max(0.f, delay);
    it.seq = m_seq++;
    it.realTime = false;
    // A zero or negative period means a single call. Tiny periods are raised to 0.0001 s so that
    // each repeat moves the due time forward.
    it.period = period > 0.f ? std::max(period, 1e-4f) : -1.f;
    it.owner = &owner;
    // The closure below captures a bare pointer to the owner, so tick must check this token before
    // it runs the call.
    it.life = owner.lifeToken();
    it.operation = std::string(operation);
    Component* c = &owner;
    auto fn = *op;
    it.fn = [c, fn] { fn(*c); };
    m_items.push_back(std::move(it));
}

// Marks entries instead of erasing them, because this may be called from inside a running call
// while tick walks m_batch by index. Marking the batch too stops calls that are due in this round
// but haven't had their turn. When the same operation was invoked twice, both entries are
// cancelled.
void Scheduler::cancel(const Component& owner, std::string_view operation) {
    for (auto& it : m_items)
        if (it.owner == &owner && it.operation == operation) it.cancelled = true;
    for (auto& it : m_batch)
        if (it.owner == &owner && it.operation == operation) it.cancelled = true;
}

// Closures scheduled with after have an empty operation name and are left to run.
void Scheduler::cancelAll(const Component& owner) {
    for (auto& it : m_items)
        if (it.owner == &owner && !it.operation.empty()) it.cancelled = true;
    for (auto& it : m_batch)
        if (it.owner == &owner && !it.operation.empty()) it.cancelled = true;
}

// Looks at m_items alone. A single call that asks about itself while running gets false, whereas a
// repeating one gets true because its next run is already queued.
bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    for (auto& it : m_items)
        if (!it.cancelled && it.owner == &owner && it.operation == operation && it.life && it.life->alive) return true;
    return false;
}

void Scheduler::after(Component* owner, float delay, std::function<void()> fn, bool realTime) {
    Item it;
    it.due = nowOf(realTime) + std::max(0.f, delay);
    it.seq = m_seq++;
    it.realTime = realTime;
    it.period = -1.f;
    it.owner = owner;
    // With no owner the token is null and the later life checks are skipped, so the closure stays
    // until it runs or clear drops it.
    it.life = owner ? owner->lifeToken() : nullptr;
    it.fn = std::move(fn);
    m_items.push_back(std::move(it));
}

void Scheduler::start(Component& owner, Routine routine) {
    RoutineItem r;
    r.due = 0;
    r.seq = m_seq++;
    r.realTime = false;
    r.owner = &owner;
    r.life = owner.lifeToken();
    // From here the item owns the coroutine frame through a plain handle, which must be destroyed
    // by hand exactly once.
    r.handle = routine.release();
    if (!r.handle) return;
    const Time& t = EngineContext::current().time();
    resume(r, t);
    // A routine that finished or failed before its first wait has had its handle emptied by resume
    // and is not stored.
    if (r.handle) m_routines.push_back(r);
}

// Runs the routine to its next wait, its end or an exception. Afterwards the handle is either
// still set, with a new due time, or destroyed and emptied, and callers must test it to know
// which.
void Scheduler::resume(RoutineItem& r, const Time& time) {
    auto& p = r.handle.promise();
    // Cleared first, so that a true value afterwards can only come from a wait requested during
    // this run.
    p.waiting = false;
    r.handle.resume();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const MissingReference& e) {
            reportFailure(r.owner, "routine", &e, nullptr);
        } catch (const std::exception& e) {
            reportFailure(r.owner, "routine", nullptr, &e);
        }
        p.error = nullptr;
        r.handle.destroy();
        r.handle = {};
        return;
    }
    if (r.handle.done() || !p.waiting) {
        r.handle.destroy();
        r.handle = {};
        return;
    }
    r.realTime = p.pending.realTime;
    // The wait counts from the current time, not from the previous due time. A 0.5 s wait due at
    // 1.0 but resumed at 1.02 is next due at 1.52 if it asks for 0.5 s again.
    r.due = (r.realTime ? time.unscaledTime : time.time) + std::max(0.f, p.pending.seconds);
}

void Scheduler::runItem(Item& it) {
    try {
        it.fn();
    } catch (const MissingReference& e) {
        reportFailure(it.owner, it.operation.empty() ? "delayed call" : it.operation, &e, nullptr);
    } catch (const std::exception& e) {
        reportFailure(it.owner, it.operation.empty() ? "delayed call" : it.operation, nullptr, &e);
    }
}

void Scheduler::tick(const Time& time) {
    m_now = time.time;
    m_nowReal = time.unscaledTime;
    // The small tolerance keeps rounding in summed times from delaying a call by a whole frame.
    auto isDue = [&](double due, bool real) { return due <= (real ? m_nowReal : m_now) + 1e-9; };

    // Calls: everything due now, in due-time order (ties in scheduling order).
    // A repeating call falls due again after its period and may fire again in
    // the same tick when the frame was longer than the period.
    for (int round = 0; round < 1000; ++round) {
        std::vector<Item>& batch = m_batch;
        batch.clear();
        for (auto& it : m_items) {
            if (it.cancelled || !isDue(it.due, it.realTime)) continue;
            bool ownerGone = it.owner && !(it.life && it.life->alive);
            if (!ownerGone) batch.push_back(std::move(it));
            // Set for moved entries and for those whose owner is gone, so later rounds skip the
            // leftovers and the erase below removes them.
            it.cancelled = true;
        }
        // Rounds end when nothing more is due. The cap of 1000 stops a call that keeps scheduling
        // itself with zero delay from hanging the frame; what remains waits for the next tick.
        if (batch.empty()) break;
        std::sort(batch.begin(), batch.end(),
                  [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
        for (size_t i = 0; i < batch.size(); ++i) {
            // Checked again because an earlier call in this batch may have cancelled this one or
            // destroyed its owner.
            if (batch[i].cancelled || (batch[i].owner && !(batch[i].life && batch[i].life->alive))) continue;
            Item& it = batch[i];
            if (it.period > 0.f) {
                // Re-armed before the call, so the call can cancel itself by name.
                Item next = it;
                // Counts from the planned time, so late frames cause no drift. With due 1.0,
                // period 0.1 and a tick at 1.25, the call runs for 1.0, 1.1 and 1.2, and stays
                // queued for 1.3.
                next.due += it.period;
                next.seq = m_seq++;
                m_items.push_back(std::move(next));
            }
            runItem(it);
        }
        batch.clear();
    }
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(),
                       [](const Item& it) { return it.cancelled || (it.owner && !(it.life && it.life->alive)); }),
        m_items.end());

    // Routines: resume those whose wait is over; they end with their owner.
    std::vector<RoutineItem> due;
    for (auto& r : m_routines) {
        bool gone = !(r.life && r.life->alive);
        // An inactive owner ends its routines for good rather than pausing them, even if they
        // aren't due yet. The life test must come first, since a dead owner can't be asked for its
        // object.
        if (gone || !r.owner->object().activeInHierarchy()) {
            r.handle.destroy();
            r.handle = {};
        } else if (isDue(r.due, r.realTime)) {
            due.push_back(r);
            // Ownership of the frame moves to the copy in due. Emptying this handle lets the erase
            // below drop the entry without destroying the frame.
            r.handle = {};
        }
    }
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), [](auto& r) { return !r.handle; }),
                     m_routines.end());
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Resumed from a separate list, because a routine may start others and so grow m_routines
    // during the loop.
    for (auto& r : due) {
        resume(r, time);
        if (r.handle) m_routines.push_back(r);
    }
}

void Scheduler::clear() {
    m_items.clear();
    // Erasing an entry doesn't free its coroutine frame, so each frame is destroyed before the
    // list is emptied.
    for (auto& r : m_routines)
        if (r.handle) r.handle.destroy();
    m_routines.clear();
}

}  // namespace rb
