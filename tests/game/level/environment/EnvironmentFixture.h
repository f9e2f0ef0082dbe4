#pragma once
// A fresh engine with a game manager at a chosen level, a recording stand-in for
// the map's road skins, and helpers for cloud patterns and the state machine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/level/environment/CloudPattern.h"
#include "game/level/environment/RoadSkin.h"
#include "tests/support/TestWorld.h"

namespace environmenttest {

struct RecordingRoadSkin final : ovorun::RoadSkin {
    int skins = 4;
    std::vector<int> loaded;
    int SkinCount() const override { return skins; }
    void LoadMap(int n) override { loaded.push_back(n); }
};

// Rows of '#' (cloud) and '.' (clear); row z, column x.
inline std::shared_ptr<ovorun::CloudPattern> Pattern(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    auto pattern = std::make_shared<ovorun::CloudPattern>(width, height);
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < width; ++x)
            if (rows[z][x] == '#') pattern->SetAlpha(x, z, 255);
    return pattern;
}

// A w × w clear pattern with the given cells set.
inline std::shared_ptr<ovorun::CloudPattern> Cells(int w, const std::vector<std::pair<int, int>>& cells) {
    auto pattern = std::make_shared<ovorun::CloudPattern>(w, w);
    for (auto [x, z] : cells) pattern->SetAlpha(x, z, 128);
    return pattern;
}

class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        ovorun::GameManager::Instance();
        gm->Data.User.Level = 7;
        world.engine().Provide<ovorun::RoadSkin>(&road);
        world.Frames(1);
    }
    void TearDown() override { world.engine().Provide<ovorun::RoadSkin>(nullptr); }

    // Its start enters PrePlay.
    ovorun::GameController& StartController() {
        auto& gc = engine::GameObject::Create("GameController").AddComponent<ovorun::GameController>();
        world.Frames(1);
        return gc;
    }

    testsupport::TestWorld world;
    RecordingRoadSkin road;
    ovorun::GameManager* gm = nullptr;
};

}  // namespace environmenttest
