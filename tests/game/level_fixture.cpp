#include "tests/game/level_fixture.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace rb::test {

void LevelFixture::SetUp() {
    GameTest::SetUp();
    useContent("");
}

void LevelFixture::build(int enemyCount, int spotCount) {
    startScene("Level1");
    buildManagers();
    buildPlayer(PlayerKit::bare, vec3(0.f, 1.f, 0.f));
    addSpotGuns(spotCount);
    for (int i = 0; i < enemyCount; ++i) addListedEnemy(vec3(-4.f, 1.f, 2.f * float(i)));
    if (beforeWake) beforeWake();
    wake();
}

void LevelFixture::begin(vec3 playerAt) {
    startScene("Arena");
    buildFloor(30.f);
    buildManagers({.levelUi = false, .timerPlaysOnAwake = false});
    buildPlayer(PlayerKit::equipped, playerAt);
}

void LevelFixture::finish() {
    buildNavigation();
    wake();
}

void LevelFixture::startScene(const std::string& name) {
    scene = &emptyScene(name);
    scene->suspendWake();
}

void LevelFixture::buildFloor(float size) { floor = &box("Floor", vec3(0, -0.5f, 0), vec3(size, 1, size)); }

void LevelFixture::buildManagers() { buildManagers(ManagerOptions{}); }

void LevelFixture::buildManagers(ManagerOptions options) {
    managers = &scene->createObject("Managers");
    events = &managers->addComponent<EventHub>();
    gm = &managers->addComponent<MatchController>();
    gui = &managers->addComponent<LevelUi>();
    gui->Ui_items.indicators.remainingkillstxt = &child(*managers, "Kills").addComponent<Text>();
    if (options.levelUi) {
        gui->Ui_items.indicators.gunimg = &child(*managers, "GunIcon").addComponent<Image>();
        gui->Ui_items.Images.transition = &child(*managers, "Transition", false).addComponent<CanvasGroup>();
        gui->Ui_items.panels.IngamePanel = &child(*managers, "IngamePanel");
        gui->Ui_items.panels.handgesture = &child(*managers, "Hand");
    }
    sound = &managers->addComponent<SoundManager>();
    sound->sounds = std::make_shared<SoundList>();
    for (int i = 0; i < 12; ++i) sound->sounds->sounds.push_back(std::make_shared<AudioClip>());
    sound->sfxsource = &child(*managers, "Sfx").addComponent<AudioSource>();
    sound->footstepSource = &child(*managers, "Footsteps").addComponent<AudioSource>();
    sound->musicsource = &child(*managers, "Music").addComponent<AudioSource>();
    SceneObject& timer = child(*managers, "TimerSound", false);
    AudioSource& ticking = timer.addComponent<AudioSource>();
    ticking.loop = true;
    ticking.playOnAwake = options.timerPlaysOnAwake;
    ticking.clip = std::make_shared<AudioClip>();
    sound->timersource = &ticking;

    SceneObject& cam = scene->createObject("VirtualCamera");
    vcam = &cam.addComponent<VirtualCamera>();
    shake = &cam.addComponent<CameraEffects>();
    shake->amplitude = 2.f;
    shake->timer = 0.3f;
    shake->tweeetime = 1.f;

    stick = &child(scene->createObject("UI"), "Joystick").addComponent<Joystick>();
}

void LevelFixture::buildPlayer(PlayerKit kit, vec3 at) {
    const bool equipped = kit == PlayerKit::equipped;
    playerObj = &scene->createObject("Player");
    playerObj->setTag("player");
    playerObj->transform().setPosition(at);
    body = &playerObj->addComponent<Rigidbody>();
    body->useGravity = false;
    body->freezeRotation = true;
    CapsuleCollider& capsule = playerObj->addComponent<CapsuleCollider>();
    if (equipped) {
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = vec3(0, 0.9f, 0);
    }
    animator = &playerObj->addComponent<Animator>();
    if (equipped) animator->controller = engine->content().load<AnimatorController>("animations/character.json");
    player = &playerObj->addComponent<PlayerController>();
    health = &playerObj->addComponent<Health>();
    shooting = &playerObj->addComponent<Shooter>();
    if (!equipped) {
        shooting->player = player;
        shooting->bulletscount = 12;
    }
    melee = &playerObj->addComponent<PlayerMelee>();
    if (!equipped) playerObj->addComponent<ClosestEnemyTracker>().playerScript = player;
    gizmos = &playerObj->addComponent<PlayerMeleeRange>();

    player->joystick = stick;
    player->speed = 6.f;
    player->otherAttacks = melee;
    SceneObject& gun = child(*playerObj, "Gun", false);
    SceneObject* muzzle = nullptr;
    if (equipped) {
        gun.transform().setLocalPosition(vec3(0.3f, 1.1f, 0.5f));
        muzzle = &child(gun, "Muzzle");
        muzzle->transform().setLocalPosition(vec3(0, 0, 0.4f));
    }
    player->Guninhand = &gun;
    player->batinhand = &child(*playerObj, "Bat", false);
    player->chairInHand = &child(*playerObj, "Chair", false);
    player->lampinHand = &child(*playerObj, "Lamp", false);
    player->plantinhand = &child(*playerObj, "Plant", false);
    SceneObject& rifle = child(*playerObj, "Riffle", false);
    SceneObject* rifleMuzzle = nullptr;
    if (equipped) {
        rifle.transform().setLocalPosition(vec3(0.3f, 1.1f, 0.5f));
        rifleMuzzle = &child(rifle, "Muzzle");
        rifleMuzzle->transform().setLocalPosition(vec3(0, 0, 0.6f));
    }
    player->riffle = &rifle;

    SceneObject& radar = child(*playerObj, "Radar", false);
    if (equipped) {
        // The shooting ring: the sprite on the ring, the trigger below it.
        ringSprite = &radar.addComponent<SpriteRenderer>();
        SceneObject& trig = child(radar, "Trigger");
        SphereCollider& zone = trig.addComponent<SphereCollider>();
        zone.isTrigger = true;
        zone.radius = 6.f;
        ring = &trig.addComponent<RangeRing>();
        ring->Enemy = RangeRing::enemy::cpu;
        ring->thisobj = playerObj;
    }
    player->radar = &radar;

    SceneObject& label = child(*playerObj, "BulletText", false);
    playerLabel = &label.addComponent<TextMesh>();
    player->Bullettxt = &label;
    SceneObject& meleeImage = child(*playerObj, "MeleeImage", false);
    gizmos->radarimg = &meleeImage.addComponent<SpriteRenderer>();

    if (equipped) {
        shooting->instantiation_point = &muzzle->transform();
        shooting->launcherpoint = &rifleMuzzle->transform();
        shooting->Bullet_prefab = templ("templates/bullet.json");
        shooting->launcher_prefab = templ("templates/rifle_projectile.json");
        shooting->gun = &gun.transform();
        shooting->muzzle = &muzzle->addComponent<ParticleSystem>();
        shooting->rflash = &rifleMuzzle->addComponent<ParticleSystem>();
        shooting->shooting_time = 0.5f;
        shooting->bulletscount = 0;
        shooting->setEnabled(false);
    }

    health->isplayer = true;
    health->health = 100;
    if (equipped) health->ragdoll = templ("templates/ragdoll_player.json");
    else
        health->ragdoll.tmpl = std::make_shared<Template>(
            Template{"templates/test_ragdoll.json", std::make_shared<Json>(Json{{"name", "Ragdoll"}})});
    SceneObject& holder = child(*playerObj, "HealthBar");
    health->healthrenderer = &child(holder, "Bar").transform();
}

void LevelFixture::addSpotGuns(int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& spot = scene->createObject("SpotGun" + std::to_string(i + 1));
        spot.setActive(false);
        spot.transform().setPosition(vec3(3.f * float(i + 1), 0.5f, 4.f));
        spot.addComponent<PickupTrigger>();
        spots.push_back(&spot);
        gm->spotguns.push_back(&spot);
        gm->Gunsinscene.push_back(&spot);
    }
}

void LevelFixture::buildNavigation() {
    SceneObject& nav = scene->createObject("Navigation");
    NavMeshSurface& surface = nav.addComponent<NavMeshSurface>();
    surface.agentRadius = 0.4f;
}

void LevelFixture::wake() {
    scene->resumeWake();
    for (auto* root : std::vector<SceneObject*>(scene->roots())) scene->activateTree(*root);
}

EnemyController& LevelFixture::addEnemy(vec3 at, float yawDegrees) {
    SceneObject& e = spawnTemplate("templates/enemy.json", at, yawDegrees);
    e.setName("Enemy" + std::to_string(enemies.size() + 1));
    e.getComponent<EnemySight>()->player = &playerObj->transform();
    e.getComponent<EnemyMeleeRange>()->player = &playerObj->transform();
    EnemyController* c = e.getComponent<EnemyController>();
    enemies.push_back(c);
    gm->enemies.push_back(c);
    return *c;
}

EnemyController& LevelFixture::addListedEnemy(vec3 at) {
    SceneObject& e = scene->createObject("Enemy" + std::to_string(enemies.size() + 1));
    e.setTag("enemy");
    e.transform().setPosition(at);
    NavMeshAgent& agent = e.addComponent<NavMeshAgent>();
    EnemyController& ctrl = e.addComponent<EnemyController>();
    ctrl.navMesh = &agent;
    ctrl.setEnabled(false);
    Health& h = e.addComponent<Health>();
    h.health = 10;
    h.ragdoll = health->ragdoll;
    h.healthrenderer = &child(child(e, "HealthBar"), "Bar").transform();
    enemies.push_back(&ctrl);
    gm->enemies.push_back(&ctrl);
    return ctrl;
}

SceneObject& LevelFixture::addGun(vec3 at, bool active, const std::string& tmpl) {
    SceneObject& g = spawnTemplate(tmpl, at);
    g.setActive(active);
    gm->spotguns.push_back(&g);
    gm->Gunsinscene.push_back(&g);
    return g;
}

void LevelFixture::armPlayer(int bullets, bool rifle) {
    shooting->bulletscount = bullets;
    if (rifle) events->player_rifle.raise();
    else events->player_havethe_gun.raise();
}

SceneObject& LevelFixture::box(const std::string& name, vec3 at, vec3 size) {
    SceneObject& o = scene->createObject(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    return o;
}

SceneObject& LevelFixture::child(SceneObject& parent, const std::string& name, bool active) {
    SceneObject& o = scene->createObject(name, &parent);
    o.setActive(active);
    return o;
}

SceneObject& LevelFixture::spawnTemplate(const std::string& path, vec3 at, quat rot) {
    auto t = engine->content().loadTemplate(path);
    return *engine->content().instantiate(*scene, *t, at, rot);
}

SceneObject& LevelFixture::spawnTemplate(const std::string& path, vec3 at, float yawDegrees) {
    return spawnTemplate(path, at, fromEuler(vec3(0, yawDegrees, 0)));
}

TemplateRef LevelFixture::templ(const std::string& path) { return TemplateRef{engine->content().loadTemplate(path)}; }

}  // namespace rb::test
