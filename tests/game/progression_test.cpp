// The reason to come back, end to end on the shipped levels: looks bought in
// the shop and worn after a restart, the stars of a win and the best kept, the
// finish panel's bar towards the next look, and the level map that replays
// won levels; and the rules under them (game/flow/progress.h).
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/runner.h"
#include "engine/core/services.h"
#include "engine/platform/preferences.h"
#include "engine/render/character_model.h"
#include "engine/runtime/scene_manager.h"
#include "engine/scene/content.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/level_manager.h"
#include "game/flow/look_catalogue.h"
#include "game/flow/progress.h"
#include "game/presentation/level_map_panel.h"
#include "game/presentation/level_stars.h"
#include "game/presentation/shop_panel.h"
#include "game/presentation/unlock_progress.h"
#include "tests/engine/test_support.h"
#include "tests/game/playtest_support.h"
#include "tests/game/scratch_content.h"

namespace rb::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

// The shipped catalogue, as the levels read it.
class ShippedLooks : public EngineTest {
protected:
    // The base fixture goes first because the catalogue is loaded through its engine.
    void SetUp() override {
        EngineTest::SetUp();
        looks = engine->content().load<LookCatalogue>("assets/looks.json");
    }
    // Gives the index of the first look with that name, or -1 when there is none. The tests index
    // the catalogue and shift bits with the result unchecked, so the names they pass must exist in
    // the shipped looks.
    int named(const std::string& name) const {
        for (size_t i = 0; i < looks->looks.size(); ++i)
            if (looks->looks[i].name == name) return int(i);
        return -1;
    }
    std::shared_ptr<LookCatalogue> looks;
    Preferences prefs;  // in memory
};

// Starts from empty preferences, so whatever is owned or worn here follows from the catalogue
// alone: a look priced 0 counts as owned without any stored key.
TEST_F(ShippedLooks, ANewPlayerWearsTheFreeLooksAndOwnsNothingElse) {
    ASSERT_TRUE(looks);
    const int blue = looks->defaultOf(Look::Slot::Body), bare = looks->defaultOf(Look::Slot::Hat);
    EXPECT_EQ(looks->looks[size_t(blue)].name, "BLUE");
    EXPECT_EQ(looks->looks[size_t(bare)].hat, Hat::None);
    EXPECT_EQ(progress::worn(prefs, *looks, Look::Slot::Body), blue);
    EXPECT_EQ(progress::worn(prefs, *looks, Look::Slot::Hat), bare);
    for (size_t i = 0; i < looks->looks.size(); ++i)
        EXPECT_EQ(progress::owns(prefs, *looks, int(i)), looks->looks[i].price == 0) << looks->looks[i].name;
    EXPECT_EQ(progress::nextUnlock(prefs, *looks), named("GREEN"));  // the cheapest
}

TEST_F(ShippedLooks, BuyingSpendsTheBalanceOnceAndOnlyWhatThePlayerHas) {
    const int cap = named("CAP"), price = looks->looks[size_t(cap)].price;
    // One diamond short is the tightest refusal. It must leave both the balance and the ownership
    // key as they were, hence the check that the key does not even exist afterwards.
    prefs.setInt("diamond", price - 1);
    EXPECT_FALSE(progress::buy(prefs, *looks, cap));
    EXPECT_EQ(prefs.getInt("diamond"), price - 1);
    EXPECT_FALSE(prefs.hasKey(progress::kOwnedLooks));
    // Starting from price + 5, a remainder of exactly 5 shows that the purchase takes the price
    // and no more.
    prefs.setInt("diamond", price + 5);
    EXPECT_TRUE(progress::buy(prefs, *looks, cap));
    EXPECT_EQ(prefs.getInt("diamond"), 5);
    EXPECT_TRUE(progress::owns(prefs, *looks, cap));
    EXPECT_FALSE(progress::buy(prefs, *looks, cap)) << "owned already";
    EXPECT_EQ(prefs.getInt("diamond"), 5);
    // One step outside either end of the catalogue. The -1 matters in practice, since nextUnlock
    // gives it when nothing is left to buy.
    EXPECT_FALSE(progress::buy(prefs, *looks, -1));
    EXPECT_FALSE(progress::buy(prefs, *looks, int(looks->looks.size())));
}

TEST_F(ShippedLooks, OnlyOwnedLooksOfTheirOwnSlotAreWorn) {
    const int cap = named("CAP"), green = named("GREEN");
    EXPECT_FALSE(progress::wear(prefs, *looks, cap)) << "not bought";
    // Grants the cap without paying by setting its bit. Ownership is one bit per look, at the
    // look's position in the catalogue, so reordering the catalogue changes what a stored value
    // means.
    prefs.setInt(progress::kOwnedLooks, 1 << cap);
    EXPECT_TRUE(progress::wear(prefs, *looks, cap));
    EXPECT_EQ(progress::worn(prefs, *looks, Look::Slot::Hat), cap);
    // Stored values that make no sense wear the free look of the slot.
    struct Case {
        const char* key;
        int value;
    } damaged[] = {{progress::kWornHat, green}, {progress::kWornHat, 99}, {progress::kWornHat, -4},
                   {progress::kWornBody, green}, {progress::kWornBody, cap}};
    // The cap is owned in every case, so wearing it as a body fails on the slot alone, and GREEN
    // as a body fails on ownership alone. GREEN as a hat is wrong on both counts, and 99 and -4
    // lie outside the catalogue.
    for (const Case& c : damaged) {
        // Fresh preferences for each case, so one damaged key cannot hide the effect of the next.
        Preferences p;
        p.setInt(progress::kOwnedLooks, 1 << cap);
        p.setInt(c.key, c.value);
        const Look::Slot slot = std::string(c.key) == progress::kWornHat ? Look::Slot::Hat : Look::Slot::Body;
        EXPECT_EQ(progress::worn(p, *looks, slot), looks->defaultOf(slot)) << c.key << " " << c.value;
    }
}

TEST_F(ShippedLooks, TheNextUnlockIsTheCheapestNotOwnedAndNoneOnceAllAre) {
    prefs.setInt(progress::kOwnedLooks, 1 << named("GREEN"));
    EXPECT_EQ(progress::nextUnlock(prefs, *looks), named("CAP"));
    // Sets the bit of every look: with four looks, (1 << 4) - 1 is 15, bits 0 to 3.
    prefs.setInt(progress::kOwnedLooks, (1 << int(looks->looks.size())) - 1);
    EXPECT_EQ(progress::nextUnlock(prefs, *looks), -1);
}

TEST(ProgressRules, StarsKeepTheBestAndAWinOpensTheNextLevel) {
    Preferences prefs;
    int writes = 0;
    // Counting writes shows what the stored values cannot: a win that improves nothing must not
    // rewrite the same numbers.
    prefs.setWriteHook([&](const std::string&, int) { ++writes; });
    // A win of level 3 with 2 stars in a campaign of 15. It writes twice, once for the stars and
    // once for the reach, which becomes 3 + 1 = 4.
    progress::recordWin(prefs, 3, 2, 15);
    EXPECT_EQ(progress::stars(prefs, 3), 2);
    EXPECT_EQ(prefs.getInt(progress::kReach), 4);
    EXPECT_EQ(writes, 2);
    progress::recordWin(prefs, 3, 1, 15);  // worse: nothing written
    EXPECT_EQ(progress::stars(prefs, 3), 2);
    EXPECT_EQ(writes, 2);
    // Better stars on a level already passed: the reach stays at 4, so the stars are the one new
    // write, the third.
    progress::recordWin(prefs, 3, 3, 15);
    EXPECT_EQ(progress::stars(prefs, 3), 3);
    EXPECT_EQ(writes, 3);
    progress::recordWin(prefs, 15, 1, 15);  // the last level opens no level beyond it
    EXPECT_EQ(prefs.getInt(progress::kReach), 15);
}

TEST(ProgressRules, TheReachIsTheFurthestOfTheStoredLevelWhatWasReachedAndTheWins) {
    struct Case {
        std::map<std::string, int> stored;
        int reach;
    } cases[] = {
        {{}, 1},
        {{{"lvl", 6}}, 6},  // a player from before the stars: his stored level is open
        {{{"lvl", 2}, {"reach", 7}}, 7},
        {{{"lvl", 2}, {"stars9", 1}}, 10},
        {{{"lvl", 2}, {"stars9", 0}, {"starsx", 3}, {"stars", 2}}, 2},
    };
    // The reach is the largest of the stored level, the stored reach and one past the furthest
    // level with stars, and 1 when nothing is stored. A star on level 9 opens 10, while a count of
    // 0 is no win, and "starsx" and "stars" carry no level number and must be skipped.
    for (const Case& c : cases) {
        Preferences prefs;
        for (const auto& [k, v] : c.stored) prefs.setInt(k, v);
        EXPECT_EQ(progress::reach(prefs), c.reach) << ::testing::PrintToString(c.stored);
    }
}

// Checks each refusal by a fragment of its message, so rewording the errors of the catalogue's
// loader can break this test.
TEST_F(ShippedLooks, ACatalogueTheStoreCannotHoldIsRefused) {
    ScratchContent folder;
    engine->content().setRoot(folder.root());
    // Writes a catalogue with the given entries, loads it and returns the error text, or an empty
    // string when the load succeeds.
    auto refusal = [&](const std::string& list) {
        folder.write("looks.json", R"({"type": "LookCatalogue", "looks": [)" + list + "]}");
        // The file keeps its name from one call to the next, so without forgetting what was loaded
        // a later call could get the earlier catalogue back instead of reading the new text.
        engine->content().forgetLoaded();
        try {
            engine->content().load<LookCatalogue>("looks.json");
        } catch (const std::exception& ex) {
            return std::string(ex.what());
        }
        return std::string();
    };
    // The smallest catalogue that loads: a free look for each slot, which is what a player falls
    // back to. Later cases append to it so that just the added entry can be at fault.
    const std::string free = R"({"name": "A", "slot": "body"}, {"name": "B", "slot": "hat"})";
    EXPECT_EQ(refusal(free), "");
    EXPECT_THAT(refusal(R"({"name": "A", "slot": "body"})"), HasSubstr("free look"));
    EXPECT_THAT(refusal(free + R"(, {"name": "C", "slot": "hat", "price": -3})"), HasSubstr("negative price"));
    std::string many = free;
    // Thirty more on top of the two free ones makes 32, one over the limit. The limit comes from
    // keeping ownership as bits of a single int.
    for (int i = 0; i < 30; ++i) many += R"(, {"name": "X", "slot": "hat", "price": 5})";
    EXPECT_THAT(refusal(many), HasSubstr("at most 31"));
    EXPECT_THAT(refusal(R"({"name": "A", "slot": "feet"})"), HasSubstr("feet"));
}

// A run of the game with a preferences file of its own, headless.
class Session {
public:
    // Keeps just the path; no engine exists until run() makes one, so the lookups that use the
    // engine need a run before them.
    explicit Session(const fs::path& prefs) : m_prefs(prefs) {}
    // The engine goes first: its last records still reach the hook.
    ~Session() { engine.reset(); }
    // Plays `scene` (Home: the stored level) with `script` for `seconds`;
    // the engine stays for the test to look at until the next run.
    void run(const std::string& scene, const std::string& script, double seconds, uint64_t seed = 7) {
        trace.clear();
        engine.reset();  // one engine at a time
        engine = std::make_unique<Engine>();
        RunOptions opt;
        opt.headless = opt.quiet = opt.seedGiven = true;
        opt.seed = seed;
        opt.seconds = seconds;
        opt.scene = scene;
        opt.content = sourceDir() + "/content";
        // A real file, unlike the in-memory preferences of the rule tests: it is what carries
        // purchases and stars from one engine to the next, as a restart of the game would.
        opt.prefs = m_prefs.string();
        std::vector<InputCommand> input;
        std::string error;
        // ASSERT_TRUE returns from this function on failure, which is why run() is void. The
        // calling test goes on after such a return.
        ASSERT_TRUE(parseInputScript(script, input, error)) << error;
        ASSERT_TRUE(setupEngine(*engine, opt, error)) << error;
        // Hooked after the setup, so the trace holds no records written during setupEngine.
        engine->trace().setHook([this](const std::string& l) { trace.push_back(l); });
        runHeadless(*engine, opt, input);
    }
    // Records that contain all the given parts, in the order they were written. Parts are matched
    // as plain substrings, so they depend on the exact spelling of the JSON, quotes and lack of
    // spaces included.
    std::vector<std::string> lines(std::initializer_list<std::string> parts) const {
        std::vector<std::string> out;
        for (const std::string& l : trace) {
            bool all = true;
            for (const std::string& p : parts) all = all && l.find(p) != std::string::npos;
            if (all) out.push_back(l);
        }
        return out;
    }
    // The last record with every part, or "(none)".
    std::string last(std::initializer_list<std::string> parts) const {
        const auto all = lines(parts);
        return all.empty() ? "(none)" : all.back();
    }
    // The default of -999 tells a missing key apart from a stored 0.
    int stored(const std::string& key) const { return engine->prefs().getInt(key, -999); }
    // Null when no scene is active or the scene has no such object. The pointer belongs to the
    // running engine's scene, so it must not be used after the next run().
    template <class T>
    T* find() const {
        return engine->activeScene() ? engine->activeScene()->findObjectOfType<T>() : nullptr;
    }

    // Members are destroyed in reverse order, so left to themselves the trace would go before the
    // engine, and the engine's last records would be pushed into a dead vector. The explicit reset
    // in the destructor prevents that.
    std::unique_ptr<Engine> engine;
    std::vector<std::string> trace;

private:
    fs::path m_prefs;
};

// Gives each test a folder with its own preferences file and one session that can run the game
// several times on it.
class Progression : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("rb_progress_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        prefs = dir / "prefs.json";
    }
    void TearDown() override {
        // Ends the engine before its preferences file is deleted.
        session.reset();
        fs::remove_all(dir);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is written out before the next run reads it.
    void startWith(const std::string& json) { std::ofstream(prefs) << json; }
    // Makes the session on first use and returns the same one afterwards, so a reference taken
    // before a second run stays valid and then shows the second run's engine and trace.
    Session& play() {
        if (!session) session = std::make_unique<Session>(prefs);
        return *session;
    }
    // Level2's recorded playtest (a win at 2.6 s, seed 7), then `after`.
    static std::string level2Win(const std::string& after) {
        // The extra commands are joined directly to the recorded ones, so they need times of their
        // own on the same clock, later than the win if they are meant for the finish panel.
        std::ifstream in(playtestScriptPath("Level2"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str() + after;
    }
    fs::path dir, prefs;
    std::unique_ptr<Session> session;
};

constexpr const char* kPauseAndShop = "0.5 joystick 0.2 0\n0.7 joystick 0 0\n1.0 press showsettingspanel\n"
                                      "1.3 press openshop\n";

TEST_F(Progression, ALookBoughtFromThePausePanelIsWornAfterARestart) {
    startWith(R"({"diamond": 500, "lvl": 1, "vol": 1})");
    // The shop opens at the cheapest look not owned (GREEN, the second);
    // eight to the right is the top hat.
    std::string script = kPauseAndShop;
    // Presses at 1.5, 1.6 and so on to 2.2 s, which leaves the purchase at 2.5 s clear of the last
    // step.
    for (int i = 0; i < 8; ++i) script += std::to_string(1.5 + 0.1 * i) + " press shopnext\n";
    script += "2.5 press shopbuy\n2.8 press closeshop\n3.0 press resume\n";
    play().run("Level1", script, 4.0);
    Session& s = *session;
    ASSERT_FALSE(s.lines({"UI/Shop/Card/Name"}).empty());
    EXPECT_THAT(s.lines({"UI/Shop/Card/Name"}).front(), HasSubstr("\"value\":\"GREEN\""));
    // The top hat costs 120: 500 - 120 = 380.
    EXPECT_THAT(s.trace, Contains(HasSubstr("\"key\":\"diamond\",\"value\":380")));
    // GREEN is at index 1, and eight steps on is 9, the index stored as the worn hat.
    EXPECT_THAT(s.trace, Contains(HasSubstr("\"key\":\"lookhat\",\"value\":9")));
    EXPECT_THAT(s.trace, Contains(HasSubstr("\"op\":\"unlockedsfx\"")));
    EXPECT_THAT(s.last({"UI/IngamePanel/Diamonds"}), HasSubstr("\"value\":\"380\""));
    // Tried on while browsing, worn after the shop closes.
    const auto looks = s.lines({"\"kind\":\"look\"", "\"object\":\"Player\""});
    ASSERT_GE(looks.size(), 9u);
    EXPECT_THAT(looks.back(), HasSubstr("\"hat\":\"tophat\""));
    EXPECT_THAT(s.trace, Contains(HasSubstr("\"name\":\"Gamestart\"")));

    // A new run of the game from Home, with what the first one stored.
    play().run("Home", "", 1.0);
    EXPECT_EQ(s.stored("diamond"), 380);
    // Bit 9 alone: the free looks are owned by their price and are not written into the stored
    // bits.
    EXPECT_EQ(s.stored(progress::kOwnedLooks), 1 << 9);
    const auto worn = s.lines({"\"kind\":\"look\"", "\"object\":\"Player\""});
    // Without any browsing, dressing the player at the start is the one change of look. The body
    // is still the free blue, as just a hat was bought.
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_THAT(worn[0], HasSubstr("\"body\":[0.2500,0.5500,1.0000],\"hat\":\"tophat\""));
    CharacterModel* figure = nullptr;
    // Other characters may carry a model too, so the player's is picked by its object name.
    for (CharacterModel* c : s.engine->activeScene()->findObjectsOfType<CharacterModel>())
        if (c->object().name() == "Player") figure = c;
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->hat, Hat::TopHat);
}

TEST_F(Progression, AFreshPlayerLooksAsTheTemplateDrawsHimAndNothingIsTraced) {
    // No startWith here: the preferences file does not exist when the run begins, which is what
    // makes the player new.
    play().run("Level1", "0.5 joystick 0.2 0\n0.7 joystick 0 0\n", 2.0);
    EXPECT_TRUE(session->lines({"\"kind\":\"look\""}).empty());
    EXPECT_TRUE(session->lines({"\"kind\":\"prefs\"", "look"}).empty());
}

TEST_F(Progression, TheShopHidesThePausePanelAndGivesItBackAndTakesNoPressItCannotPay) {
    startWith(R"({"diamond": 10, "lvl": 1, "vol": 1})");
    // The order is the point: resume while the shop covers the panel, a purchase with 10 diamonds
    // against a price of 40, then close and resume again. ElementsAre below allows exactly two
    // refused presses, so the second resume must have been taken.
    play().run("Level1", std::string(kPauseAndShop) + "1.6 press resume\n1.7 press shopbuy\n1.9 press closeshop\n"
                                                       "2.0 press resume\n",
               3.0);
    Session& s = *session;
    // Covered, the pause panel's resume takes no press; too dear, nor does buy.
    EXPECT_THAT(s.lines({"No control bound to "}),
                ::testing::ElementsAre(HasSubstr("No control bound to resume"),
                                       HasSubstr("No control bound to shopbuy")));
    EXPECT_THAT(s.last({"UI/Shop/Card/Status"}), HasSubstr("40 DIAMONDS, 30 MORE NEEDED"));
    EXPECT_EQ(s.stored("diamond"), 10);
    // Closed, the resume works again: the game runs.
    EXPECT_THAT(s.last({"\"kind\":\"timescale\""}), HasSubstr("\"scale\":1.0000"));
    // The try-on is taken off again.
    EXPECT_THAT(s.last({"\"kind\":\"look\""}), HasSubstr("\"body\":[0.2500,0.5500,1.0000],\"hat\":\"\""));
}

TEST_F(Progression, AWinEarnsStarsLightsThemAndPointsTheBarAtTheNextLook) {
    startWith(R"({"diamond": 10, "lvl": 2, "vol": 1})");
    play().run("Level2", level2Win(""), 8.0);
    Session& s = *session;
    LevelStars* stars = s.find<LevelStars>();
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->earned(), 3);  // won in about 3 s of a par of 30, unhurt
    EXPECT_EQ(s.stored("stars2"), 3);
    EXPECT_EQ(s.stored(progress::kReach), 3);
    // One activation for each lit star, so a star lit twice would fail this as well as one left
    // dark.
    EXPECT_EQ(s.lines({"\"kind\":\"active\"", "Stars/Star", "/Lit", "true"}).size(), 3u);
    EXPECT_THAT(s.last({"UI/LevelFinishPanel/StarDetail"}), HasSubstr("HEALTH 20 / 20"));
    // Level2 pays 25: 35 of GREEN's 40.
    EXPECT_THAT(s.last({"UI/LevelFinishPanel/Progress/Label"}), HasSubstr("NEXT LOOK: GREEN  35 / 40"));
    UnlockProgress* bar = s.find<UnlockProgress>();
    ASSERT_TRUE(bar);
    // The balance is 10 + 25 = 35, and 35 / 40 is 0.875. The fill's x scale is checked against the
    // same share further down, so the number and the drawn bar cannot drift apart.
    EXPECT_NEAR(bar->share(), 35.f / 40.f, 1e-5f);
    SceneObject* panel = s.engine->activeScene()->findByName("LevelFinishPanel");
    ASSERT_TRUE(panel);
    SceneObject* fill = panel->findChild("Progress")->findChild("Fill");
    ASSERT_TRUE(fill);
    EXPECT_NEAR(fill->transform().localScale().x, 35.f / 40.f, 1e-3f);
}

TEST_F(Progression, TheBarSaysWhenTheLookIsReadyAndWhenEveryLookIsOwned) {
    struct Case {
        const char* start;
        const char* label;
    } cases[] = {
        {R"({"diamond": 20, "lvl": 2})", "GREEN IS READY IN THE SHOP"},
        {R"({"diamond": 0, "lvl": 2, "looks": 2047})", "EVERY LOOK IS YOURS"},
    };
    // In the first case 20 + 25 = 45 is more than GREEN's 40, and the share must stop at 1 rather
    // than reach 1.125. In the second, 2047 sets bits 0 to 10, so no look is left to aim at and
    // the bar is full too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        startWith(c.start);
        play().run("Level2", level2Win(""), 4.0);
        EXPECT_THAT(session->last({"UI/LevelFinishPanel/Progress/Label"}), HasSubstr(c.label));
        EXPECT_FLOAT_EQ(session->find<UnlockProgress>()->share(), 1.f);
    }
}

TEST_F(Progression, FewerStarsForASlowOrHurtWinAndTheBestIsKept) {
    startWith(R"({"lvl": 2, "stars2": 2})");
    play().run("Level2", level2Win(""), 5.0);
    // Refers into the scene of this run, so it has to be used before the second run below replaces
    // the engine.
    LevelStars& rules = *session->find<LevelStars>();
    EXPECT_EQ(rules.par(), 30.f);  // 20 s and 10 a enemy
    struct Case {
        float seconds;
        int health;
        int stars;
    } cases[] = {{10, 20, 3}, {30, 10, 3}, {31, 20, 2}, {10, 9, 2}, {45, 3, 1}};
    // A win is worth one star, with one more for finishing within par and one for keeping at least
    // half the health. Both limits are inclusive: 30 s with 10 of 20 health still earns 3, while
    // 31 s or 9 health costs a star.
    for (const Case& c : cases) EXPECT_EQ(rules.starsFor(c.seconds, c.health, 20), c.stars) << c.seconds << " " << c.health;
    EXPECT_EQ(session->stored("stars2"), 3);

    startWith(R"({"lvl": 2, "stars2": 3})");
    play().run("Level2", level2Win(""), 5.0);
    EXPECT_TRUE(session->lines({"\"key\":\"stars2\""}).empty()) << "a win no better than the best writes nothing";
}

TEST_F(Progression, TheMapShowsStarsAndLocksAndReplaysAWonLevel) {
    startWith(R"({"lvl": 2, "stars1": 2})");
    // Slots count from 0, so playslot5 asks for Level6, which is locked, and playslot0 for Level1.
    // The map opens at 6.0 s, well after the win at 2.6 s.
    play().run("Level2", level2Win("6.0 press openmap\n6.3 press playslot5\n6.5 press playslot0\n"), 8.0);
    Session& s = *session;
    auto tile = [&](int i, const std::string& part) { return "UI/LevelMap/Card/Grid/Tile" + std::to_string(i) + part; };
    // Level1 won with 2 stars, Level2 just now with 3; Level3 is next; beyond it all is locked.
    EXPECT_EQ(s.lines({"\"kind\":\"active\"", tile(0, "/Star"), "true"}).size(), 2u);
    EXPECT_EQ(s.lines({"\"kind\":\"active\"", tile(1, "/Star"), "true"}).size(), 3u);
    EXPECT_THAT(s.last({tile(2, "/Next\"")}), HasSubstr("true"));
    EXPECT_TRUE(s.lines({tile(2, "/Lock\""), "true"}).empty());
    EXPECT_THAT(s.last({tile(5, "/Lock\"")}), HasSubstr("true"));
    EXPECT_THAT(s.last({tile(14, "/Number\"")}), HasSubstr("\"value\":\"15\""));
    EXPECT_THAT(s.trace, Contains(HasSubstr("No control bound to playslot5")));
    // Level1 again: the stored level goes back to it, the furthest reached stays open.
    EXPECT_EQ(s.stored("lvl"), 1);
    // Replaying moves the stored level back, so what is open has to come from the reach: the win
    // of Level2 made it 3.
    EXPECT_EQ(s.stored(progress::kReach), 3);
    EXPECT_THAT(s.last({"\"kind\":\"scene\""}), HasSubstr("\"name\":\"Level1\""));
}

TEST_F(Progression, HomeStillOpensTheStoredLevelAndTheMapOpensFromThePausePanel) {
    // The stored reach of 5 outranks both the level 3 and the wins, which makes slot 4, Level5,
    // playable.
    startWith(R"({"lvl": 3, "stars1": 3, "stars2": 1, "reach": 5})");
    play().run("Home", "1.0 press showsettingspanel\n1.3 press openmap\n1.6 press playslot4\n", 3.0);
    Session& s = *session;
    const auto scenes = s.lines({"\"kind\":\"scene\""});
    ASSERT_GE(scenes.size(), 3u);
    // The first scene record is Home itself, so the level it opens is the second.
    EXPECT_THAT(scenes[1], HasSubstr("\"name\":\"Level3\""));
    EXPECT_THAT(scenes.back(), HasSubstr("\"name\":\"Level5\""));
    EXPECT_EQ(s.stored("lvl"), 5);
}

// Fifteen tiles a page: with forty levels the map has three pages and opens
// at the one of the next level.
TEST(LevelMapPages, ALongCampaignTurnsThePagesAndShowsOnlyItsLevels) {
    std::vector<std::string> trace;  // outlives the engine, whose end still writes records
    Engine engine;
    RunOptions opt = playtestOptions("Level2", 7);
    std::string error;
    ASSERT_TRUE(setupEngine(engine, opt, error)) << error;
    engine.trace().setHook([&](const std::string& l) { trace.push_back(l); });
    ASSERT_TRUE(engine.scenes().loadNow("Level2"));
    engine.frame(1.f / 60.f);
    // Changed on the loaded level and before the map opens. Forty levels fill two pages of 15 and
    // leave 10 for the third.
    LevelManager::instance->levelSettings->totalLevels = 40;
    engine.prefs().setInt(progress::kReach, 20);
    engine.prefs().setInt(progress::starsKey(17), 2);
    LevelMapPanel& map = *engine.activeScene()->findObjectOfType<LevelMapPanel>();
    // Hands one operation to the input and steps one frame so that it is acted on; two operations
    // set without a frame between them would leave just the second.
    auto press = [&](const char* op) {
        engine.services().input.pressedOperation = op;
        engine.frame(1.f / 60.f);
    };
    // The number a tile shows, or "-" when the tile is hidden, since a hidden tile may still hold
    // an old text.
    auto number = [&](int tile) {
        return map.tiles[size_t(tile)].button->object().activeSelf() ? map.tiles[size_t(tile)].number->text() : "-";
    };
    press("showsettingspanel");
    press("openmap");
    ASSERT_TRUE(map.isOpen());
    EXPECT_EQ(map.page(), 1);  // levels 16..30: the 20th is next
    EXPECT_EQ(map.pageText->text(), "2 / 3");
    EXPECT_EQ(number(0), "16");
    EXPECT_TRUE(map.tiles[1].stars[1]->activeSelf());  // level 17's two stars
    EXPECT_FALSE(map.tiles[1].stars[2]->activeSelf());
    // The page starts at 16, so tile 4 is level 20, the next to play, and tile 5 is level 21, the
    // first locked one.
    EXPECT_TRUE(map.tiles[4].nextMark->activeSelf());
    EXPECT_TRUE(map.tiles[5].lock->activeSelf());
    press("mapnext");
    EXPECT_EQ(map.pageText->text(), "3 / 3");
    // The third page starts at 31, so its tile 9 is level 40 and the tiles after it must be
    // hidden.
    EXPECT_EQ(number(9), "40");
    EXPECT_EQ(number(10), "-") << "no level 41";
    EXPECT_FALSE(map.nextButton->object().activeSelf());
    press("mapnext");
    EXPECT_EQ(map.page(), 2) << "no page after the last";
    // Two steps back from page index 2 reach 0, the first page, where the button for going further
    // back disappears.
    press("mapprev");
    press("mapprev");
    EXPECT_EQ(map.page(), 0);
    EXPECT_FALSE(map.previousButton->object().activeSelf());
    press("closemap");
    EXPECT_FALSE(map.isOpen());
}

}  // namespace
}  // namespace rb::test
