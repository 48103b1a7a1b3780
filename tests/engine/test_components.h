/*
 * Gives engine tests components whose behaviour can be observed from outside. Recorder turns the
 * hooks it receives into text lines in one list shared by the whole process, so a test can compare
 * the order of calls across several objects. Holder mostly carries data, and its update can be
 * switched on to fail on a lost reference. Both must be registered before scene text or named
 * operations can reach them.
 */
#pragma once
// Small components used only by the engine tests.
#include <string>
#include <vector>

#include "engine/runtime/behaviour.h"
#include "engine/scene/template_ref.h"
#include "engine/scene/type_builder.h"

namespace rb::test {

// The list outlives each fixture, so entries from one test are still there in the next unless
// cleared through this reference.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every hook it receives into the journal, prefixed by its object's name.
class Recorder : public Component {
public:
    bool recordFixed = true;
    int pings = 0;
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override {
        if (recordFixed) note("fixedUpdate");
    }
    void onDestroy() override { note("onDestroy"); }
    void ping() {
        ++pings;
        note("ping");
    }
    void stopPing() {
        cancelInvoke("ping");
        note("stopPing");
    }
    void note(const std::string& what) { journal().push_back(object().name() + "." + what); }
};

// Holds references and values of every kind the scene files can set.
class Holder : public Component {
public:
    enum class Mode : int { calm = 0, angry = 1 };
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    vec3 offset{0};
    Color tint{1};
    Mode mode = Mode::calm;
    Ref<SceneObject> target;
    Ref<Transform> point;
    Ref<Recorder> recorder;
    std::vector<Ref<SceneObject>> list;
    TemplateRef prefab;
    bool useTargetEveryFrame = false;
    int updatesAfterFailure = 0;
    // An exception from the lost target leaves the counter untouched, so updatesAfterFailure
    // counts only the updates that got past the call.
    void update() override {
        if (!useTargetEveryFrame) return;
        target->setActive(true);  // throws when the target is gone
        ++updatesAfterFailure;
    }
};

inline void registerTestTypes(Registry& r) {
    TypeBuilder<Recorder>(r, "Recorder")
        .field("recordFixed", &Recorder::recordFixed)
        .op("ping", &Recorder::ping)
        .op("stopPing", &Recorder::stopPing);
    // useTargetEveryFrame and updatesAfterFailure are not registered, so tests reach them from
    // code.
    TypeBuilder<Holder>(r, "Holder")
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("flag", &Holder::flag)
        .field("label", &Holder::label)
        .field("offset", &Holder::offset)
        .field("tint", &Holder::tint)
        .enumField("mode", &Holder::mode, {"calm", "angry"})
        .field("target", &Holder::target)
        .field("point", &Holder::point)
        .field("recorder", &Holder::recorder)
        .field("list", &Holder::list)
        .field("prefab", &Holder::prefab);
}

}  // namespace rb::test
