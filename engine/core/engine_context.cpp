/*
 * Keeps the state around a running engine: which context is current, the ordered systems of the
 * frame loop, and the log. Each context remembers the one before it, so they nest like a stack.
 * Systems stay sorted as they are added, and runSystems() walks them for the phase it is given.
 * debug() and logMissing() decide what gets through to log(), which writes to the trace and
 * standard error.
 */
#include "engine/core/engine_context.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"

namespace rb {

static EngineContext* g_current = nullptr;

EngineContext::EngineContext() : m_registry(std::make_unique<Registry>()), m_services(std::make_unique<Services>()) {
    m_previous = g_current;
    g_current = this;
}

// Puts back the context noted at construction, so nested contexts must be destroyed in the reverse
// order of their creation.
EngineContext::~EngineContext() { g_current = m_previous; }

// Needs a living context, as nothing is checked; currentOrNull() serves callers that cannot be
// sure of one.
EngineContext& EngineContext::current() { return *g_current; }
EngineContext* EngineContext::currentOrNull() { return g_current; }

void EngineContext::makeCurrent() { g_current = this; }

void EngineContext::addSystem(System* system) {
    // Finds the first system whose order is not below the new one: with 10 and 30 present, 20
    // lands before 30. An equal order would sit exactly here, so one comparison finds a clash, and
    // the throw leaves the list unchanged.
    auto at = std::lower_bound(m_systems.begin(), m_systems.end(), system->order(),
                               [](const System* s, int order) { return s->order() < order; });
    if (at != m_systems.end() && (*at)->order() == system->order())
        throw std::logic_error("two frame-loop systems at order " + std::to_string(system->order()));
    m_systems.insert(at, system);
}

void EngineContext::removeSystem(System* system) {
    // Drops the pointer only; the list does not own its systems. One that was never added changes
    // nothing.
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void EngineContext::runSystems(Phase phase) {
    // The scene is null while none is active, so systems must allow for that.
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->run(phase, m_scene.get());
}

void EngineContext::log(std::string_view line) {
    m_trace.log(line);
    if (!m_quiet) {
        // A string_view need not end in a zero byte, hence the explicit length.
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void EngineContext::debug(std::string_view line) {
    if (m_debugLog) log(line);
}

namespace {
// One broken reference met every frame would flood the log; a second between
// lines keeps it readable and the count says how often it happened.
constexpr double kRepeatInterval = 1.0;
constexpr double kClockSlack = 1e-6;         // sixty frames of 1/60 make a second
constexpr size_t kRepeatedErrorsKept = 512;  // distinct errors remembered before quiet ones are dropped
}  // namespace

void EngineContext::logMissing(std::string_view component, std::string_view object, std::string_view field,
                               std::string_view hook, const void* source) {
    std::string msg = "NullReferenceException: ";
    msg += component;
    msg += ".";
    msg += field.empty() ? std::string_view("(reference)") : field;
    msg += " is missing";
    if (!object.empty()) {
        msg += " on '";
        msg += object;
        msg += "'";
    }
    if (!hook.empty()) {
        msg += " in ";
        msg += hook;
    }
    const double now = m_time.unscaledTime;
    // Copied before any repeat count is appended, so the count never splits one error into several
    // entries.
    std::string key = msg;
    key += '\0';
    key += std::to_string(reinterpret_cast<uintptr_t>(source));
    auto it = m_repeatedErrors.find(key);
    if (it == m_repeatedErrors.end()) {
        if (m_repeatedErrors.size() >= kRepeatedErrorsKept)
            std::erase_if(m_repeatedErrors, [now](const auto& kv) {
                // Entries with repeats still to be told are kept, so the map can grow past the
                // limit.
                return kv.second.notWritten == 0 && now - kv.second.lastWritten >= kRepeatInterval;
            });
        m_repeatedErrors.emplace(std::move(key), RepeatedError{now, 0});
        log(msg);
        return;
    }
    RepeatedError& r = it->second;
    // Written at 10.0 and met at 10.5, an error is only counted; at 11.0 it is written again with
    // "(repeated 1 times)". The second test writes at once if the clock has gone back, instead of
    // staying silent until it catches up.
    if (now + kClockSlack < r.lastWritten + kRepeatInterval && now >= r.lastWritten) {
        ++r.notWritten;
        return;
    }
    if (r.notWritten > 0) msg += " (repeated " + std::to_string(r.notWritten) + " times)";
    r = RepeatedError{now, 0};
    log(msg);
}

}  // namespace rb
