/*
 * Runs an event's listeners one after another on the caller's stack, each in its own try block, so
 * a standard exception from one is logged and the next still runs.
 */
#include "engine/core/event.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/engine_context.h"
#include "engine/core/scene_object.h"

namespace rb {

void Event::subscribe(Component* owner, std::function<void()> fn) {
    m_listeners.push_back({owner, owner ? owner->lifeToken() : nullptr, std::move(fn)});
}

void Event::raise() {
    EngineContext& e = EngineContext::current();
    if (!m_name.empty()) e.trace().event(m_name);
    // Listeners added while raising wait for the next raise.
    const size_t n = m_listeners.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied because fn may subscribe to this same event and reallocate the vector while it is
        // running.
        Listener l = m_listeners[i];
        // Listeners without an owner have no life to check and run on every raise.
        if (l.owner && !(l.life && l.life->alive)) continue;
        try {
            l.fn();
        } catch (const MissingReference& ex) {
            e.logMissing(l.owner ? l.owner->typeName() : "listener", l.owner ? l.owner->object().name() : "",
                         ex.field(), m_name, l.owner);
        } catch (const std::exception& ex) {
            e.log("Exception in listener of " + m_name + ": " + ex.what());
        }
    }
}

}  // namespace rb
