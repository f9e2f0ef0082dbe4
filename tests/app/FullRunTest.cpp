// Whole runs of the real game, headless, played by the autoplayer through the
// player's inputs: a won level from PrePlay to the next level's PrePlay, a lost
// fight, the end of the road at several level layouts, a seeded run traced the
// same twice, and twenty levels in a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/FindObjects.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/level/map/Map.h"
#include "game/player/EggManager.h"
#include "game/player/PlayerController.h"
#include "tests/app/AppFixture.h"
#include "tests/support/TempDir.h"

namespace apptest {
namespace {

using ovorun::GameController;
using ovorun::GameState;

constexpr int kMinute = 60 * 60;  // frames

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// The states the run went through, in order, one entry per change.
struct StateLog {
    std::vector<GameState> states;
    void Watch() {
        if (states.empty() || states.back() != GameController::CurrentState) states.push_back(GameController::CurrentState);
    }
};

int SavedLevel(Game& game) {
    const std::optional<ovorun::GameData> data = ovorun::Database::Load(*game.engine().store());
    return data ? data->User.Level : -1;
}

// The lines of a trace as JSON.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// What the run recorder's lines say about one won level, checked against the game's rules.
void ExpectTheRecordFollowsTheRules(const std::vector<nlohmann::json>& lines, int roadBlocks) {
    const std::vector<std::string> parts = {"legs", "arms", "body", "head"};
    int partLines = 0, evolved = 0, kicks = 0, landings = 0, liveCameras = 0, placedGates = 0, detours = 0;
    std::vector<int> powers;
    int bossHp = -1;  // unknown until the fight's first hit line
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& l = lines[i];
        const std::string type = l["type"];
        if (type == "state" && l["state"] == "PrePlay") bossHp = -1;
        if (type == "placed") {
            const int block = l["block"];
            EXPECT_TRUE(block >= 0 && block < roadBlocks) << l;
            if (l["template"] == "Portal") {
                ++placedGates;
                EXPECT_EQ(block % 4, 0) << "gates stand on every fourth block: " << l;
            }
            if (l["pool"] == "Items") {
                EXPECT_EQ(block % 4, 3) << "DNA sets lie a block before a gate: " << l;
            }
        } else if (type == "part") {
            EXPECT_EQ(l["part"], parts[partLines % 4]) << l;
            const int kind = l["kind"], power = l["power"];
            EXPECT_TRUE(kind >= -1 && kind <= 9) << l;
            if (kind < 0) {
                EXPECT_EQ(power, 3) << l;
            } else {
                EXPECT_TRUE(power >= 7 && power < 12) << l;
            }
            powers.push_back(power);
            ++partLines;
        } else if (type == "evolved") {
            ++evolved;
            ASSERT_GE(powers.size(), 4u);
            const int legs = l["legs"], arms = l["arms"], body = l["body"], head = l["head"];
            EXPECT_EQ(l["total"], legs + arms + body + head) << l;
            // Blasts only take power away from what the gates gave.
            const size_t n = powers.size();
            EXPECT_LE(legs, powers[n - 4]);
            EXPECT_LE(arms, powers[n - 3]);
            EXPECT_LE(body, powers[n - 2]);
            EXPECT_LE(head, powers[n - 1]);
        } else if (type == "bossHit") {
            const int damage = l["damage"], hp = l["hp"];
            if (bossHp >= 0) {
                EXPECT_EQ(hp, bossHp - damage) << l;
            }
            bossHp = hp;
        } else if (type == "kick") {
            ++kicks;
            const float strength = l["strength"], gauge = l["gauge"], up = l["impulse"][1];
            EXPECT_GT(strength, 0.0f) << l;
            EXPECT_TRUE(gauge >= 0.4f && gauge <= 0.9f) << l;
            // The boss stands upright: the upward share of the impulse is (strength + 100) x gauge.
            EXPECT_NEAR(up, (strength + 100.0f) * gauge, 0.01f * up) << l;
        } else if (type == "landing") {
            ++landings;
            EXPECT_EQ(kicks, landings) << "a landing without a kick before it";
            EXPECT_EQ(l["label"], std::to_string(l["value"].get<int>())) << l;
            // The landing is told just before the event that pays it.
            auto bonus = std::find_if(lines.begin() + static_cast<long>(i), lines.end(),
                                      [](const nlohmann::json& e) { return e["type"] == "event" && e["name"] == "GetBonus"; });
            ASSERT_NE(bonus, lines.end());
            EXPECT_EQ((*bonus)["payload"][0], l["value"]);
        } else if (type == "camera") {
            if (l["index"] >= 0) ++liveCameras;
        } else if (type == "detour") {
            EXPECT_TRUE(l["module"] == "A1" || l["module"] == "A2") << l;
            ++detours;
        }
    }
    EXPECT_GE(partLines, 4);
    EXPECT_EQ(partLines % 4, 0);
    EXPECT_GE(evolved, 1);
    // Each layout tells both detour modules once and places four gates.
    EXPECT_GE(detours, 2);
    EXPECT_EQ(placedGates * 2, detours * 4);
    EXPECT_EQ(landings, 1);
    EXPECT_GE(liveCameras, 4) << "the run, egg, fight and end-fight cameras";
}

TEST(FullRun, AWonLevelRunsFromPrePlayToTheNextLevelsPrePlay) {
    testsupport::TempDir dir;
    Game game({.seed = 3, .trace = dir.path() / "run.jsonl"});
    // The states of the level being played; the bot plays on until it has won one.
    StateLog log;
    const bool done = game.RunUntil(
        [&] {
            const bool won = game.session().wins() > 0;
            if (!won && GameController::CurrentState == GameState::PrePlay &&
                (log.states.empty() || log.states.back() != GameState::PrePlay))
                log.states.clear();
            log.Watch();
            return won && GameController::CurrentState == GameState::PrePlay;
        },
        5 * 3 * kMinute);
    ASSERT_TRUE(done) << ovorun::ToString(GameController::CurrentState);

    const ovorun::app::LevelResult& level = game.session().results().back();
    EXPECT_EQ(level.result, "Win") << ovorun::app::GameSession::Describe(level);
    EXPECT_EQ(log.states, (std::vector<GameState>{GameState::PrePlay, GameState::Play,
                                                  GameState::BreakEgg, GameState::Evolve, GameState::Fighting,
                                                  GameState::EndFight, GameState::Win, GameState::Transition,
                                                  GameState::PrePlay}));
    // The body came down on a numbered block and paid its number.
    const std::vector<int> values = {100, 150, 200, 250, 300, 400, 500, 650, 800, 1000, 1250, 1500};
    EXPECT_NE(std::find(values.begin(), values.end(), level.reward), values.end()) << level.reward;
    EXPECT_EQ(SavedLevel(game), level.level + 1);
    EXPECT_EQ(ovorun::GameManager::Instance()->Data.User.Level, level.level + 1);

    // One landing per fight won, and only won fights end.
    std::fflush(nullptr);  // the trace is still open
    const std::string trace = ReadFile(dir.path() / "run.jsonl");
    EXPECT_EQ(Count(trace, "\"name\":\"GetBonus\""), 1);
    EXPECT_EQ(Count(trace, "\"name\":\"EndFight\""), 1);
    EXPECT_GE(Count(trace, "\"type\":\"save\""), 1);
    EXPECT_EQ(Count(trace, "\"type\":\"ad\",\"format\":\"interstitial\",\"placement\":\"Win game\",\"id\":1"), 1);
    // The run went on only through the screens' buttons, pressed where they were drawn, in this order.
    size_t at = 0;
    for (const char* button : {"tapToPlay", "fightBtn", "ClaimBtn", "startGameBtn"}) {
        const size_t found = trace.find(std::string("\"type\":\"button\",\"name\":\"") + button + "\"", at);
        ASSERT_NE(found, std::string::npos) << button << " was not pressed (after the earlier buttons)";
        at = found;
    }
    EXPECT_GE(Count(trace, "\"type\":\"panel\",\"panel\":\"PlayScreen\",\"visible\":true"), 1);
    const ovorun::Map* map = ovorun::Map::Instance();
    ASSERT_NE(map, nullptr);
    ExpectTheRecordFollowsTheRules(Lines(trace), static_cast<int>(map->roads.size()));
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

TEST(FullRun, ALostRunIsRestartedWithTheRestartButton) {
    testsupport::TempDir dir;
    Game game({.seed = 3, .trace = dir.path() / "run.jsonl", .goal = {.lose = true}});
    ASSERT_TRUE(game.RunUntilState(GameState::GameOver, 2 * kMinute));
    const int level = ovorun::GameManager::Instance()->Data.User.Level;
    ASSERT_TRUE(game.RunUntilState(GameState::PrePlay, kMinute)) << ovorun::ToString(GameController::CurrentState);
    EXPECT_EQ(ovorun::GameManager::Instance()->Data.User.Level, level);
    std::fflush(nullptr);
    const std::string trace = ReadFile(dir.path() / "run.jsonl");
    // The bot presses again while the failure fade plays; only the first press restarts.
    EXPECT_GE(Count(trace, "\"type\":\"button\",\"name\":\"restartBtn\""), 1);
    EXPECT_EQ(Count(trace, "\"placement\":\"Restart game\""), 1);
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

TEST(FullRun, ACreatureThatStopsFightingLosesTheFight) {
    Game game({.seed = 3});
    ASSERT_TRUE(game.RunUntilState(GameState::Fighting, 2 * kMinute));
    // No more taps: the boss's attacks wear the creature down.
    const bool lost = game.RunUntil([] { return GameController::CurrentState == GameState::GameOver; }, kMinute,
                                    /*feed=*/false);
    ASSERT_TRUE(lost) << ovorun::ToString(GameController::CurrentState);
    EXPECT_TRUE(engine::FindObjectOfType<ovorun::PlayerController>()->isDeath);
    EXPECT_EQ(ovorun::GameManager::Instance()->Data.User.Level, 1);
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

TEST(FullRun, AKindThatBuiltAllFourPartsUnlocksItsEggOnTheIsland) {
    testsupport::TempDir dir;
    Game game({.seed = 3, .trace = dir.path() / "run.jsonl"});
    ASSERT_TRUE(game.RunUntil(
        [&] { return GameController::CurrentState == GameState::Win || !game.session().results().empty(); },
        3 * kMinute));
    ASSERT_EQ(GameController::CurrentState, GameState::Win) << "the first level was not won";
    // As if every gate had been passed with kind 3 dominant.
    engine::FindObjectOfType<ovorun::PlayerController>()->_typeCount[3] = 4;
    ASSERT_TRUE(game.RunUntilState(GameState::Transition, kMinute));

    EXPECT_EQ(ovorun::GameManager::Instance()->Data.User.EggOpened, std::vector<int>{3});
    const std::optional<ovorun::GameData> saved = ovorun::Database::Load(*game.engine().store());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->User.EggOpened, std::vector<int>{3});
    std::fflush(nullptr);
    const std::string trace = ReadFile(dir.path() / "run.jsonl");
    for (const char* step : {"SelectEggToUnlock", "GotoBreakEgg", "LastCameraActive", "CameraFocusTarget"})
        EXPECT_EQ(Count(trace, std::string("\"name\":\"") + step + "\""), 1) << step;
    // The island's monster of that kind is awake.
    const ovorun::EggManager* island = engine::FindObjectOfType<ovorun::EggManager>();
    ASSERT_NE(island, nullptr);
    EXPECT_TRUE(island->listCharacters[3]->activeSelf());
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
}

// The bot dodges what it sees but is no perfect player: over a spread of layouts it must reach
// the endpoint in most runs, and no run may log an error.
TEST(BotRuns, TheBotSteersFromTheStartToTheEndpointOnMostLayouts) {
    int reached = 0, runs = 0;
    std::string stopped;
    for (int levelNumber : {1, 2, 5, 10})
        for (uint64_t seed : {5u, 6u}) {
            Game game({.seed = seed, .startLevel = levelNumber});
            const bool ended = game.RunUntil(
                [] {
                    const GameState s = GameController::CurrentState;
                    return s == GameState::BreakEgg || s == GameState::GameOver;
                },
                2 * kMinute);
            ASSERT_TRUE(ended) << "level " << levelNumber << " seed " << seed;
            EXPECT_EQ(ovorun::GameManager::Instance()->Data.User.Level, levelNumber);
            EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
            ++runs;
            if (GameController::CurrentState == GameState::BreakEgg)
                ++reached;
            else
                stopped += " level " + std::to_string(levelNumber) + "/seed " + std::to_string(seed);
        }
    EXPECT_GE(reached * 4, runs * 3) << "stopped on the road:" << stopped;
}

TEST(BotRuns, ASeededRunIsTracedTheSameTwice) {
    testsupport::TempDir dir;
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        Game game({.seed = 11, .trace = dir.path() / name});
        ASSERT_TRUE(game.RunLevels(2));
    }
    const std::string a = ReadFile(dir.path() / "a.jsonl");
    const std::string b = ReadFile(dir.path() / "b.jsonl");
    EXPECT_GT(Count(a, "\n"), 100);
    // Compared line by line, so a difference shows where the runs parted.
    std::istringstream la(a), lb(b);
    std::string lineA, lineB;
    int line = 0;
    while (std::getline(la, lineA)) {
        ++line;
        ASSERT_TRUE(std::getline(lb, lineB)) << "the second trace ends at line " << line;
        ASSERT_EQ(lineA, lineB) << "at line " << line;
    }
    EXPECT_FALSE(std::getline(lb, lineB)) << "the second trace goes on after line " << line;
}

TEST(BotRuns, TwentyLevelsAdvanceTheLevelByTheWins) {
    Game game({.seed = 2});
    bool moneyNegative = false;
    const bool done = game.RunUntil(
        [&] {
            if (const ovorun::GameManager* gm = ovorun::GameManager::Instance())
                moneyNegative = moneyNegative || gm->Data.User.Money < 0;
            return game.session().results().size() >= 20;
        },
        20 * 5 * kMinute);
    ASSERT_TRUE(done);
    EXPECT_EQ(ovorun::GameManager::Instance()->Data.User.Level, 1 + game.session().wins());
    EXPECT_GT(game.session().wins(), 0);
    EXPECT_FALSE(moneyNegative);
    EXPECT_EQ(game.Errors(), 0) << game.ErrorText();
    for (const ovorun::app::LevelResult& r : game.session().results()) EXPECT_NE(r.result, "Stuck");
}

}  // namespace
}  // namespace apptest
