// Hostages of shipped levels in the running game, headless: their deaths reach the level
// manager and the top bar, decide the level once, and a revive brings them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/hostages/BaseHostage.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "tests/support/RunningGame.h"

namespace {

TEST(HostageLevel, DeathsDecideTheLevelAtTheLimitAndAReviveBringsEveryoneBack) {
    RunningGame game;
    for (int levelNumber : {3, 8}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber));
        LevelManager* level = game.Load(LevelType::NormalLevel, levelNumber);
        ASSERT_NE(level, nullptr);
        ASSERT_GE(level->HostageInLevelList.size(), 3u);
        const int hostages = level->HostageAmount;
        ASSERT_EQ(hostages, static_cast<int>(level->HostageInLevelList.size()));
        level->HostageDeathLimit = hostages - 2;
        level->IsShowWarning = false; // the monster popup is not what this is about
        GameManager::Instance()->StartCurrentLevel();
        // A few seconds of play: everyone is welcomed, and roof hostages stand on their roofs.
        game.Run(60 * 4);
        int onRoofs = 0;
        for (const auto& h : level->HostageInLevelList) {
            EXPECT_TRUE(h->_isWelcomeState);
            EXPECT_FALSE(h->m_isDieState) << h->gameObject().name << " died with nothing to kill it";
            onRoofs += h->isOnBuildingState;
        }
        std::printf("[ figure ] level %d: %d hostages, %d on roofs\n", levelNumber, hostages, onRoofs);
        EXPECT_EQ(level->CheckGameResult(), LevelResult::NotDecided);

        // The first to die is a roof hostage where there is one.
        std::vector<BaseHostage*> order;
        for (const auto& h : level->HostageInLevelList)
            if (h->isOnBuildingState)
                order.push_back(h.get());
        for (const auto& h : level->HostageInLevelList)
            if (!h->isOnBuildingState)
                order.push_back(h.get());
        BaseHostage& first = *order[0];
        first.ChangeHostageState(HostageState::Die);
        first.ChangeHostageState(HostageState::Die);
        EXPECT_EQ(level->HostageAmount, hostages - 1) << "one death, counted once";
        EXPECT_EQ(level->CheckGameResult(), LevelResult::NotDecided);
        order[1]->ChangeHostageState(HostageState::Die);
        EXPECT_EQ(level->HostageAmount, hostages - 2);
        EXPECT_EQ(level->CheckGameResult(), LevelResult::Lose) << "lost at the limit";
        game.Run(60);

        GameManager::Instance()->Revive();
        EXPECT_FLOAT_EQ(first.transform().position().y, 0) << "brought back at ground height";
        game.Run(60);
        EXPECT_EQ(level->CheckGameResult(), LevelResult::NotDecided);
        EXPECT_EQ(level->HostageAmount, hostages) << "nobody died again after the revive";
        for (const auto& h : level->HostageInLevelList) {
            EXPECT_FALSE(h->m_isDieState);
            EXPECT_TRUE(h->emojiFx->gameObject().activeSelf());
        }
    }
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

} // namespace

// A roof hostage of a shipped level stands on its building's intact block; once the block is
// gone (the broken building not yet shown) the fall kills it and the level counts it.
TEST(HostageLevel, ARoofHostageFallsWhenItsBuildingGoes) {
    RunningGame game;
    LevelManager* level = game.Load(LevelType::NormalLevel, 8);
    ASSERT_NE(level, nullptr);
    level->IsShowWarning = false;
    BaseHostage* roof = nullptr;
    for (const auto& h : level->HostageInLevelList)
        if (h->isOnBuildingState)
            roof = h.get();
    ASSERT_NE(roof, nullptr);
    GameManager::Instance()->StartCurrentLevel();
    game.Run(30);
    ASSERT_FALSE(roof->m_isDieState);
    ASSERT_NE(roof->hit.collider, nullptr);
    engine::GameObject& block = roof->hit.collider->gameObject();
    EXPECT_EQ(block.layer(), 23) << "it stands on the intact block of a building";
    const int before = level->HostageAmount;
    block.SetActive(false);
    game.Run(3);
    EXPECT_TRUE(roof->m_isDieState);
    EXPECT_EQ(roof->hit.collider->gameObject().layer(), 8);
    EXPECT_EQ(level->HostageAmount, before - 1);
    game.Run(30);
    EXPECT_EQ(level->HostageAmount, before - 1) << "counted once";
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}
