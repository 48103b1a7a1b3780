/*
 * Assembles small levels for the game tests and keeps pointers to their parts in the fixture's
 * members. build() makes a complete level without a floor in one call, while begin() and finish()
 * bracket a level with a floor and a navigation mesh, leaving the test to add its own objects in
 * between. Either way startScene() holds back waking until wake(), so components can be added and
 * wired in several steps first. The order matters: the managers come before guns and enemies,
 * which are entered in the match controller's lists, and the player comes before enemies, which
 * read its transform or health.
 */
#include "tests/game/level_fixture.h"

#include <memory>

#include "engine/core/math.h"
#include "engine/scene/content.h"

namespace rb::test {

void LevelFixture::SetUp() {
    GameTest::SetUp();
    useContent("");
}

// Listed enemies stand in a row at x = -4, two units apart: z = 0, 2, 4 and so on.
void LevelFixture::build(int enemyCount, int spotCount) {
    startScene("Level1");
    buildManagers();
    buildPlayer(vec3(0.f, 1.f, 0.f));
    body->useGravity = false;    // the level has no floor to stand on
    shooting->bulletCount = 12;  // fires without a pickup first
    addSpotGuns(spotCount);
    for (int i = 0; i < enemyCount; ++i) addListedEnemy(vec3(-4.f, 1.f, 2.f * float(i)));
    // Runs last before waking, so a test can reach everything built above and still change it
    // before any component starts.
    if (beforeWake) beforeWake();
    wake();
}

// Returns with the scene still asleep. Nothing added afterwards wakes until finish() is called.
void LevelFixture::begin(vec3 playerAt) {
    startScene("Arena");
    buildFloor(30.f);
    buildManagers({.levelUi = false, .timerPlaysOnAwake = false});
    buildPlayer(playerAt);
    shooting->setEnabled(false);  // until armPlayer()
}

// The surface goes in after the test's own objects and before waking, so its agent radius is set
// by the time it wakes.
void LevelFixture::finish() {
    buildNavigation();
    wake();
}

void LevelFixture::startScene(const std::string& name) {
    scene = &emptyScene(name);
    scene->suspendWake();
}

// The box is one unit thick and centred at y = -0.5, which puts the walking surface at y = 0. A
// size of 30 reaches from -15 to 15 in x and z.
void LevelFixture::buildFloor(float size) { floor = &box("Floor", vec3(0, -0.5f, 0), vec3(size, 1, size)); }

void LevelFixture::buildManagers() { buildManagers(ManagerOptions{}); }

void LevelFixture::buildManagers(ManagerOptions options) {
    managers = &scene->createObject("Managers");
    events = &managers->addComponent<EventHub>();
    gm = &managers->addComponent<MatchController>();
    gui = &managers->addComponent<LevelUi>();
    gui->items.indicators.remainingKillsText = &child(*managers, "Kills").addComponent<Text>();
    // Without the level interface these fields stay unset; only the kill counter's text is made in
    // both cases.
    if (options.levelUi) {
        gui->items.indicators.gunIcon = &child(*managers, "GunIcon").addComponent<Image>();
        gui->items.images.transition = &child(*managers, "Transition", false).addComponent<CanvasGroup>();
        gui->items.panels.inGamePanel = &child(*managers, "IngamePanel");
        gui->items.panels.handGesture = &child(*managers, "Hand");
    }
    sound = &managers->addComponent<SoundManager>();
    sound->soundList = std::make_shared<SoundList>();
    // Twelve separate blank clips, so indices 0 to 11 each find one and a test can tell them apart
    // by pointer.
    for (int i = 0; i < 12; ++i) sound->soundList->clips.push_back(std::make_shared<AudioClip>());
    sound->effectsSource = &child(*managers, "Sfx").addComponent<AudioSource>();
    sound->footstepSource = &child(*managers, "Footsteps").addComponent<AudioSource>();
    sound->musicSource = &child(*managers, "Music").addComponent<AudioSource>();
    // Starts inactive, so that even with playOnAwake the ticking waits until the object is
    // switched on.
    SceneObject& timer = child(*managers, "TimerSound", false);
    AudioSource& ticking = timer.addComponent<AudioSource>();
    ticking.loop = true;
    ticking.playOnAwake = options.timerPlaysOnAwake;
    ticking.clip = std::make_shared<AudioClip>();
    sound->timerSource = &ticking;

    SceneObject& cam = scene->createObject("VirtualCamera");
    vcam = &cam.addComponent<VirtualCamera>();
    shake = &cam.addComponent<CameraEffects>();
    shake->shakeAmplitude = 2.f;
    shake->shakeDuration = 0.3f;
    shake->zoomDuration = 1.f;

    // Named as a scene file names it, so the player's template finds its stick.
    SceneObject& ui = scene->createObject("UI");
    scene->nameObject("UI", ui);
    stick = &child(ui, "Joystick").addComponent<Joystick>();
}

// Needs the interface from buildManagers() to exist already, since the template looks up its
// joystick there. The template must hold a BulletText child and a Radar child with a Trigger under
// it, as these are used without a check.
void LevelFixture::buildPlayer(vec3 at) {
    playerObj = &spawnTemplate("templates/player.json", at);
    body = playerObj->getComponent<Rigidbody>();
    animator = playerObj->getComponent<Animator>();
    player = playerObj->getComponent<PlayerController>();
    health = playerObj->getComponent<Health>();
    shooting = playerObj->getComponent<Shooter>();
    melee = playerObj->getComponent<PlayerMelee>();
    gizmos = playerObj->getComponent<PlayerMeleeRange>();
    playerLabel = playerObj->findChild("BulletText")->getComponent<TextMesh>();
    SceneObject& radar = *playerObj->findChild("Radar");
    ringSprite = radar.getComponent<SpriteRenderer>();
    ring = radar.findChild("Trigger")->getComponent<RangeRing>();
    health->hitPoints = 100;
}

// The guns start hidden, at x = 3, 6, 9 and so on with z = 4, so spots[1] is at (6, 0.5, 4). Each
// goes into the test's list and both of the controller's in the same order.
void LevelFixture::addSpotGuns(int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& spot = scene->createObject("SpotGun" + std::to_string(i + 1));
        spot.setActive(false);
        spot.transform().setPosition(vec3(3.f * float(i + 1), 0.5f, 4.f));
        spot.addComponent<PickupTrigger>();
        spots.push_back(&spot);
        gm->spotGuns.push_back(&spot);
        gm->gunsInScene.push_back(&spot);
    }
}

void LevelFixture::buildNavigation() {
    SceneObject& nav = scene->createObject("Navigation");
    NavMeshSurface& surface = nav.addComponent<NavMeshSurface>();
    surface.agentRadius = 0.4f;
}

void LevelFixture::wake() {
    scene->resumeWake();
    // Goes over a copy of the roots, because a component that wakes may create or remove root
    // objects, which would upset a loop over the live list.
    for (auto* root : std::vector<SceneObject*>(scene->roots())) scene->activateTree(*root);
}

// A complete enemy from a template, with its sight and melee range pointed at the player. The
// number in its name comes from the list shared with addListedEnemy(), so the two kinds never get
// the same name.
EnemyBody& LevelFixture::addEnemy(vec3 at, float yawDegrees, const std::string& tmpl) {
    SceneObject& e = spawnTemplate(tmpl, at, yawDegrees);
    e.setName("Enemy" + std::to_string(enemies.size() + 1));
    e.getComponent<EnemySight>()->playerTransform = &playerObj->transform();
    e.getComponent<EnemyMeleeRange>()->other = &playerObj->transform();
    EnemyBody* c = e.getComponent<EnemyBody>();
    enemies.push_back(c);
    gm->enemies.push_back(c);
    return *c;
}

// A bare enemy for tests that need one to be counted or killed but not to act: its controller is
// disabled, so navAgent is filled in here by hand. It borrows the ragdoll template from the
// player's health, so the player must be built first.
EnemyBody& LevelFixture::addListedEnemy(vec3 at) {
    SceneObject& e = scene->createObject("Enemy" + std::to_string(enemies.size() + 1));
    e.setTag("enemy");
    e.transform().setPosition(at);
    NavMeshAgent& agent = e.addComponent<NavMeshAgent>();
    EnemyBody& ctrl = e.addComponent<ChasingEnemy>();
    ctrl.navAgent = &agent;
    ctrl.setEnabled(false);
    Health& h = e.addComponent<Health>();
    h.hitPoints = 10;
    h.ragdoll = health->ragdoll;
    h.barFill = &child(child(e, "HealthBar"), "Bar").transform();
    enemies.push_back(&ctrl);
    gm->enemies.push_back(&ctrl);
    return ctrl;
}

// Listed with the match controller but not in spots, so the indices of the spot guns do not shift.
SceneObject& LevelFixture::addGun(vec3 at, bool active, const std::string& tmpl) {
    SceneObject& g = spawnTemplate(tmpl, at);
    g.setActive(active);
    gm->spotGuns.push_back(&g);
    gm->gunsInScene.push_back(&g);
    return g;
}

void LevelFixture::armPlayer(int bullets, bool rifle) {
    // The count is set before the event, so whatever listens to the pickup already sees the new
    // number of bullets.
    shooting->bulletCount = bullets;
    if (rifle) events->playerGotRifle.raise();
    else events->playerGotGun.raise();
}

SceneObject& LevelFixture::box(const std::string& name, vec3 at, vec3 size) {
    SceneObject& o = scene->createObject(name);
    o.transform().setPosition(at);
    // The size goes to the collider and the transform keeps its scale, so children added to the
    // box are not stretched.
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
