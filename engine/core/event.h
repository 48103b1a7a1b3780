#pragma once
// A parameterless event: ordered listeners, raised synchronously. A listener
// whose owning component was destroyed is skipped and stays in the list.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace rb {

class Component;

class Event {
public:
    explicit Event(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

    // Adds a listener at the end. `owner` may be null for a scene-bound listener.
    void subscribe(Component* owner, std::function<void()> fn);
    // Every live listener runs to completion, in subscription order. A missing
    // reference met inside one listener ends that listener only.
    void raise();
    size_t listenerCount() const { return m_listeners.size(); }

private:
    struct Listener {
        Component* owner;
        LifeToken life;
        std::function<void()> fn;
    };
    std::string m_name;
    std::vector<Listener> m_listeners;
};

}  // namespace rb
