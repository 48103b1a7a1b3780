#include "engine/audio/register_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine_context.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/scene/content.h"

namespace rb {

namespace {

// Gives the device its real-time clock once a frame and silences the old
// scene's sounds when another scene replaces it.
class AudioSystem : public System {
public:
    // After the late updates, before the camera (600).
    static constexpr int kOrder = 500;
    explicit AudioSystem(EngineContext& e) : System(kOrder), m_engine(e) {}
    void run(Phase phase, Scene*) override {
        AudioDevice* d = m_engine.services().audio.get();
        if (!d) return;
        if (phase == Phase::AfterLateUpdate) d->update(m_engine.time().unscaledDeltaTime);
        if (phase == Phase::SceneUnloading) d->stopAll();
    }

private:
    EngineContext& m_engine;
};

}  // namespace

void registerAudio(EngineContext& engine, Content& content) {
    Registry& r = engine.registry();
    if (r.find("AudioSource")) return;
    AudioSource::registerType(r);
    content.addLoader(typeid(AudioClip), [](Content& c, const std::string& path) {
        return std::shared_ptr<void>(AudioClip::load(c, path));
    });
    if (!engine.services().audio) engine.services().audio = std::make_shared<HeadlessAudioDevice>();
    auto sys = std::make_shared<AudioSystem>(engine);
    engine.addSystem(sys.get());
    engine.services().systems.push_back(sys);
}

}  // namespace rb
