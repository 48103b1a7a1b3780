/*
 * Drives components through awake, onEnable, start, the per-phase updates, onDisable and
 * onDestroy, and owns the objects they sit on. Activation wakes and enables components and queues
 * their starts; each phase drains that queue before dispatching its hook. Destruction has two
 * stages: hooks run and objects are marked dead first, then the flush prunes the raw pointer lists
 * and frees the memory. Because dead entries can linger until that flush, most walks test alive().
 * Execution numbers, settled once when the scene goes live, decide the order of starts and
 * updates.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/core/engine_context.h"
#include "engine/core/registry.h"

namespace rb {

Scene::Scene(EngineContext& engine, std::string name, int buildIndex)
    : m_engine(&engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    if (!m_unloading) destroyAll();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // The list holds unique_ptrs, so the returned reference stays valid when the vector grows.
    // Nothing is woken here; activateTree does that once the tree is built.
    auto obj = std::make_unique<SceneObject>(*this, std::move(name), m_nextId++);
    SceneObject& ref = *obj;
    m_objects.push_back(std::move(obj));
    if (parent) {
        ref.m_parent = parent;
        parent->m_children.push_back(&ref);
        // A new child under an inactive parent starts inactive in the hierarchy, although its own
        // flag is on.
        ref.m_activeInHierarchy = parent->m_activeInHierarchy && ref.m_activeSelf;
    } else {
        m_roots.push_back(&ref);
    }
    return ref;
}

std::vector<SceneObject*> Scene::allObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_objects.size());
    for (auto& o : m_objects)
        if (o->alive()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::findByName(std::string_view name) const {
    for (auto& o : m_objects)
        if (o->alive() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

// Naming a second object the same way replaces the first. The Ref makes a later lookup give
// nullptr once the object is destroyed.
void Scene::nameObject(const std::string& name, SceneObject& obj) { m_named[name] = Ref<SceneObject>(&obj); }

SceneObject* Scene::namedObject(const std::string& name) const {
    auto it = m_named.find(name);
    return it == m_named.end() ? nullptr : it->second.get();
}

void Scene::registerComponent(Component& c) {
    c.m_order = m_nextOrder++;
    c.m_execution = m_nextExecution++;
    m_components.push_back(&c);
    // Type lists that already exist must learn of the new component here, since a list is filled
    // by a full scan only on its first request. The stored pointer is the one match returned,
    // already converted to the requested type.
    for (auto& [type, tc] : m_typed)
        if (void* t = tc.match(&c)) tc.list.push_back({&c, t});
}

void Scene::setLive() {
    if (m_live) return;
    // Must come before the scene turns live: starts are queued by execution number as soon as
    // components are enabled.
    settleExecutionOrder();
    m_live = true;
}

namespace {
// Sort key comparing rank, then path, then creation number. With equal ranks, path {"Enemy1"}
// sorts before {"Enemy1", "Radar"}, so a parent's components run before those of its children. The
// views point into the objects' names, so no object may be renamed or freed while keys exist.
struct ExecutionKey {
    int rank;
    // Names from the root down, seen in the objects rather than copied: every
    // component of an object would otherwise hold its own copy of each name
    // above it (a name can be as long as the file).
    std::vector<std::string_view> path;
    uint32_t created;
    bool operator<(const ExecutionKey& o) const {
        if (rank != o.rank) return rank < o.rank;
        if (path != o.path) return path < o.path;
        return created < o.created;
    }
};
}  // namespace

// The components read with the scene run by rank, then by object path, so that
// moving an object's lines elsewhere in the file changes nothing; file order
// (creation) only separates objects of one path. Paths are taken here, once
// every template instance has its placed name. Components added after this
// get ever larger numbers, so every list stays in order by appending.
void Scene::settleExecutionOrder() {
    std::vector<std::pair<ExecutionKey, Component*>> keyed;
    keyed.reserve(m_components.size());
    for (Component* c : m_components) {
        ExecutionKey k{c->typeInfo() ? c->typeInfo()->executionRank : 0, {}, c->m_order};
        for (const SceneObject* o = &c->object(); o; o = o->parent()) k.path.push_back(o->name());
        // The walk up the parents collects names leaf first; comparison needs the root first.
        std::reverse(k.path.begin(), k.path.end());
        keyed.emplace_back(std::move(k), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Numbering restarts at zero to match the sorted positions. With three components they get 0,
    // 1 and 2, and the next one registered gets 3, which keeps appending in order.
    m_nextExecution = 0;
    for (size_t i = 0; i < keyed.size(); ++i) {
        m_components[i] = keyed[i].second;
        m_components[i]->m_execution = m_nextExecution++;
    }
    auto byExecution = [](auto& a, auto& b) { return a.first->m_execution < b.first->m_execution; };
    // Lists requested before this point were built in the earlier order and must be sorted again.
    for (auto& [type, tc] : m_typed) std::sort(tc.list.begin(), tc.list.end(), byExecution);
}

void Scene::queueStart(Component& c) {
    // Keeps the queue sorted by execution number: with 3 and 7 waiting, a component numbered 5
    // goes between them.
    auto at = std::upper_bound(m_pendingStart.begin(), m_pendingStart.end(), c.m_execution,
                               [](uint64_t e, const Component* p) { return e < p->m_execution; });
    m_pendingStart.insert(at, &c);
}

void Scene::guarded(Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const MissingReference& e) {
        m_engine->logMissing(c.typeName(), c.object().name(), e.field(), hook, &c);
    } catch (const std::exception& e) {
        m_engine->log(std::string("Exception in ") + c.typeName() + "." + hook + " on '" + c.object().name() +
                      "': " + e.what());
    }
}

void Scene::wake(Component& c) {
    if (c.m_awoken || !c.alive()) return;
    // Set before the hook runs, so awake is called once even if it throws or leads back here. The
    // enabled flag is not tested: a disabled component on an active object is woken too.
    c.m_awoken = true;
    guarded(c, "awake", [&] { c.awake(); });
}

void Scene::enableNotify(Component& c) {
    if (!c.alive() || !c.m_enabled || c.m_enabledNotified || !c.object().activeInHierarchy()) return;
    c.m_enabledNotified = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // Any component not yet started is queued again on each enable, so the queue can hold it
    // twice; runPendingStarts sorts that out.
    if (!c.m_started) queueStart(c);
}

void Scene::disableNotify(Component& c) {
    // Pairs onDisable with an earlier onEnable: a component that was never notified as enabled
    // gets no call.
    if (!c.m_enabledNotified) return;
    c.m_enabledNotified = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Scene::objectBecameActive(SceneObject& obj) {
    // The count is taken before any hook runs, so components added by a hook are left out of both
    // loops; the second bound covers a list that shrinks. All components are woken before the
    // first is enabled, so onEnable can rely on its siblings' awake having run.
    auto comps = obj.m_components.size();
    for (size_t i = 0; i < comps && i < obj.m_components.size(); ++i) wake(*obj.m_components[i]);
    for (size_t i = 0; i < comps && i < obj.m_components.size(); ++i) {
        if (!obj.activeInHierarchy()) break;  // an awake or onEnable hook may deactivate it
        enableNotify(*obj.m_components[i]);
    }
}

void Scene::objectBecameInactive(SceneObject& obj) {
    for (size_t i = 0; i < obj.m_components.size(); ++i) disableNotify(*obj.m_components[i]);
}

void Scene::activateTree(SceneObject& root) {
    if (!live() || !root.alive() || !root.activeInHierarchy()) return;
    objectBecameActive(root);
    // Walks a copy of the children, because hooks may add, remove or reparent them.
    for (auto* ch : std::vector<SceneObject*>(root.m_children)) activateTree(*ch);
}

void Scene::componentEnabledChanged(Component& c) {
    if (!live() || !c.object().activeInHierarchy()) return;
    if (c.enabled()) {
        wake(c);
        enableNotify(c);
    } else {
        disableNotify(c);
    }
}

void Scene::runPendingStarts() {
    while (!m_pendingStart.empty()) {
        std::vector<Component*> batch;
        // Swapping leaves the member queue free to take components that a start hook enables; the
        // outer loop then starts those in the same call.
        batch.swap(m_pendingStart);
        for (Component* c : batch) {
            // Skips duplicates, and components disabled since they were queued. The latter are not
            // lost, as enabling them again queues them again.
            if (!c->alive() || c->m_started || !c->m_enabledNotified) continue;
            c->m_started = true;
            guarded(*c, "start", [c] { c->start(); });
        }
    }
}

template <class F>
void Scene::dispatch(uint32_t hookBit, const char* hookName, F&& call) {
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        // The flags are read just before each call, so a component disabled earlier in the phase
        // is skipped at once. One enabled during the phase waits until its start has run, at the
        // beginning of a later phase.
        if ((c->m_unusedHooks & hookBit) || !c->m_enabledNotified || !c->m_started || !c->alive()) continue;
        try {
            call(c);
        } catch (const MissingReference& e) {
            m_engine->logMissing(c->typeName(), c->object().name(), e.field(), hookName, c);
        } catch (const std::exception& e) {
            m_engine->log(std::string("Exception in ") + c->typeName() + "." + hookName + ": " + e.what());
        }
    }
}

void Scene::runFixedUpdate() {
    runPendingStarts();
    dispatch(kHookFixedUpdate, "fixedUpdate", [](Component* c) { c->fixedUpdate(); });
}
void Scene::runUpdate() {
    runPendingStarts();
    dispatch(kHookUpdate, "update", [](Component* c) { c->update(); });
}
void Scene::runLateUpdate() {
    runPendingStarts();
    dispatch(kHookLateUpdate, "lateUpdate", [](Component* c) { c->lateUpdate(); });
}

void Scene::destroy(SceneObject& obj, float delay) {
    if (!obj.alive()) return;
    if (delay > 0.f) {
        // Held through a Ref, since the object may be destroyed by other means before the time
        // comes. The sequence number orders requests due at the same time.
        m_delayedDestroys.push_back({m_engine->time().time + delay, m_destroySeq++, Ref<SceneObject>(&obj)});
        return;
    }
    if (obj.m_destroyRequested) return;
    obj.m_destroyRequested = true;
    m_destroyQueue.push_back(&obj);
}

void Scene::destroyImmediate(SceneObject& obj) {
    if (!obj.alive()) return;
    // The object may already be queued by destroy; the flush skips the second entry because the
    // first leaves it dead.
    obj.m_destroyRequested = true;
    m_destroyQueue.push_back(&obj);
    flushDestroyed();
}

void Scene::tickDelayedDestroys(double scaledTime) {
    if (m_delayedDestroys.empty()) return;
    std::vector<DelayedDestroy> due;
    // Entries still in the future stay in front; a time equal to the current one counts as due.
    auto it = std::stable_partition(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                    [&](const DelayedDestroy& d) { return d.at > scaledTime; });
    due.assign(it, m_delayedDestroys.end());
    m_delayedDestroys.erase(it, m_delayedDestroys.end());
    // Destruction follows due time, not request order: 1.5 with sequence 6 goes before 2.0 with
    // sequence 4, and equal times go by sequence.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& d : due)
        if (auto* o = d.obj.get()) destroy(*o);
}

static void collectTree(SceneObject& obj, std::vector<SceneObject*>& out) {
    out.push_back(&obj);
    for (auto* ch : obj.children()) collectTree(*ch, out);
}

void Scene::destroyTree(SceneObject& root) {
    std::vector<SceneObject*> tree;
    collectTree(root, tree);
    // Separate passes let every onDisable in the tree run before the first onDestroy, and both
    // while all objects still count as alive. Marking them dead comes last, and memory is freed
    // elsewhere.
    for (auto* o : tree)
        for (auto& c : o->m_components) disableNotify(*c);
    for (auto* o : tree)
        for (auto& c : o->m_components)
            if (c->m_awoken && c->alive()) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    for (auto* o : tree) o->markDestroyed();
    m_componentsDirty = true;
}

void Scene::flushDestroyed() {
    bool any = false;
    // Hooks run by destroyTree may queue further objects, so batches are taken until none remain.
    while (!m_destroyQueue.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(m_destroyQueue);
        for (SceneObject* o : batch) {
            if (!o->alive()) continue;
            m_engine->trace().destroy(o->path(), o->templateName());
            destroyTree(*o);
            // Only the top of the destroyed tree is unlinked; its descendants die with it, so
            // their links to each other need no repair.
            if (o->m_parent) {
                auto& sib = o->m_parent->m_children;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
                o->m_parent = nullptr;
            } else {
                m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), o), m_roots.end());
            }
            any = true;
        }
    }
    if (!any && !m_componentsDirty) return;
    m_componentsDirty = false;
    // The raw pointer lists are pruned before m_objects, because the tests read components that
    // those objects own.
    for (auto& [type, tc] : m_typed)
        tc.list.erase(std::remove_if(tc.list.begin(), tc.list.end(), [](auto& e) { return !e.first->alive(); }),
                      tc.list.end());
    m_components.erase(
        std::remove_if(m_components.begin(), m_components.end(), [](Component* c) { return !c->alive(); }),
        m_components.end());
    m_pendingStart.erase(
        std::remove_if(m_pendingStart.begin(), m_pendingStart.end(), [](Component* c) { return !c->alive(); }),
        m_pendingStart.end());
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const std::unique_ptr<SceneObject>& o) { return !o->alive(); }),
                    m_objects.end());
}

void Scene::destroyAll() {
    // Set first so that the destructor does not tear the scene down a second time.
    m_unloading = true;
    for (auto* r : std::vector<SceneObject*>(m_roots))
        if (r->alive()) destroyTree(*r);
    m_pendingStart.clear();
    m_destroyQueue.clear();
    m_delayedDestroys.clear();
    m_components.clear();
    m_typed.clear();
    m_named.clear();
    m_roots.clear();
    // Cleared last, as it owns what the lists above point to.
    m_objects.clear();
}

}  // namespace rb
