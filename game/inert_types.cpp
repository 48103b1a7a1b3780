#include "game/shared/inert_types.h"

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ui/text.h"
#include "game/player/player_controller.h"

namespace rb {

namespace inert {

// Markers without fields.
class DestroyHook final : public Component {};
class PhysicalAttacks final : public Component {};
class SphereTrigger final : public Component {};
class Weapon final : public Component {};
class BatMarker final : public Component {};

// A trigger volume once meant for bat hits; they land through the swing
// animation's impact instead.
class BatVolume final : public Component {
public:
    Ref<PlayerController> player;
};

// Two labels and two transforms a designer once read angles off.
class AngleReadout final : public Component {
public:
    Ref<Text> firstLabel;
    Ref<Text> secondLabel;
    Ref<Transform> firstTransform;
    Ref<Transform> secondTransform;
};

// An older name of the sound list asset ("soundSc"), with its shape. Nothing
// refers to one, so no file of this type is ever read.
struct SoundList {
    std::vector<std::shared_ptr<AudioClip>> clips;
};

}  // namespace inert

void registerInertTypes(Registry& r) {
    using namespace inert;
    registerInertType<DestroyHook>(r, "onDisable");
    registerInertType<PhysicalAttacks>(r, "physicalattacks");
    registerInertType<SphereTrigger>(r, "SphererTirgger");
    registerInertType<Weapon>(r, "IWeapon");
    registerInertType<BatMarker>(r, "batattack1");
    registerInertType<BatVolume>(r, "batattack", inertField("playerscript", &BatVolume::player));
    registerInertType<AngleReadout>(
        r, "Angle", inertField("onetxt", &AngleReadout::firstLabel), inertField("twotxt", &AngleReadout::secondLabel),
        inertField("one", &AngleReadout::firstTransform), inertField("twwo", &AngleReadout::secondTransform));
    registerInertType<inert::SoundList>(r, "soundsAsset", inertField("sounds", &inert::SoundList::clips));
}

}  // namespace rb
