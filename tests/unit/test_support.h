// Shared by the game's unit tests: a fresh framework and game state for every test, and copies of the data
// folder with some files taken away or replaced.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/core/data_folder.h"
#include "platform/headless/headless.h"

// A copy of the real data folder without the given files (paths relative to the folder); removed again with
// the object. headless::Reset points back at the real folder, so set this one after it.
class DataFolderWithout {
public:
    explicit DataFolderWithout(const std::vector<std::string>& missing = {}) {
        char pattern[] = "/tmp/kf_data_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("cannot make a temporary data folder");
        }
        root_ = pattern;
        std::filesystem::copy(ExecutableDataFolder(), root_, std::filesystem::copy_options::recursive);
        for (const std::string& file : missing) {
            std::filesystem::remove(root_ / file);
        }
    }
    ~DataFolderWithout() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    DataFolderWithout(const DataFolderWithout&) = delete;
    DataFolderWithout& operator=(const DataFolderWithout&) = delete;

    std::string Path() const { return root_.string(); }
    std::string FilePath(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

// Every test starts from a fresh headless framework (800 x 600, clock at 0, empty logs and output) and fresh
// globals, with gImageMgr loaded from the real data folder.
class GameTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        InitGlobals();
        gImageMgr = std::make_unique<CImageMgr>();
        gImageMgr->Init();
    }
    void TearDown() override { InitGlobals(); }

    // Loads gImageMgr afresh from another data folder, with the output cleared first.
    static void ReloadImagesFrom(const std::string& folder) {
        headless::SetDataFolder(folder);
        headless::ClearOutput();
        gImageMgr = std::make_unique<CImageMgr>();
        gImageMgr->Init();
    }
};

// Every manager the play field calls, made afresh as the start-up makes them: sound on, the weapon types and
// the one player in place, level 1. gImageMgr comes from GameTest.
inline void MakePlayFieldManagers() {
    gLevel = 1;
    gSoundMgr = std::make_unique<CSoundMgr>();
    gSoundMgr->Init();
    gEntityMgr = std::make_unique<CEntityMgr>();
    gBulletMgr = std::make_unique<CEntityMgr>();
    gParticleSysMgr = std::make_unique<CParticleSysMgr>();
    gPlayerMgr = std::make_unique<CPlayerMgr>();
    gPlayerId = gPlayerMgr->Add("SinglePlayer");
    gWeaponTypeMgr = std::make_unique<CWeaponTypeMgr>();
    gWeaponTypeMgr->Init();
    gBotMgr = std::make_unique<CBotMgr>();
    gBotMgr->Init();
}

// A GameTest that renders headless frames in which the test draws whatever it likes.
class FrameTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        App::Register(&app_);
    }
    void TearDown() override {
        App::Register(nullptr);
        GameTest::TearDown();
    }

    // One frame that runs draw, and what it drew.
    const std::vector<headless::DrawCall>& Frame(const std::function<void()>& draw) {
        app_.draw = draw;
        headless::RunRender();
        return headless::DrawLog();
    }

private:
    class DrawingApp : public App {
    public:
        void Render() override { draw(); }
        std::function<void()> draw = [] {};
    };
    DrawingApp app_;
};
