// A whole game on the headless backend, for the application's tests: start-up, clicks on the title items by
// name, a started game, and the texts of the last frame.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/tamberlinox.h"
#include "platform/headless/headless.h"
#include "test_support.h"

// A text of the draw log with the top-left corner it was drawn at.
struct DrawnText {
    std::string text;
    int32_t left;
    int32_t top;
    bool operator==(const DrawnText&) const = default;
};

inline void PrintTo(const DrawnText& text, std::ostream* out) {
    *out << '"' << text.text << "\" at (" << text.left << ", " << text.top << ')';
}

class GameSession : public ::testing::Test {
protected:
    void SetUp() override { Boot(800, 600); }
    void TearDown() override { InitGlobals(); }

    // A fresh run on a desktop of the given size, the clock at 0 and a fixed date; Create has run.
    void Boot(int32_t width, int32_t height) {
        headless::Reset(width, height);
        if (data_) {
            headless::SetDataFolder(data_->Path());
        }
        headless::SetDesktopSize(width, height);
        headless::SetLocalDate({2026, 12, 18, 22, 40, 5, 0});
        headless::SetClock(0);
        InitGlobals();
        headless::RunCreate();
    }

    // Boots again on a copy of the generated data folder with one file left out.
    void BootWithout(const std::string& relativePath) {
        data_.reset();
        data_ = std::make_unique<DataFolderWithout>(std::vector<std::string>{relativePath});
        ASSERT_FALSE(std::filesystem::exists(data_->FilePath(relativePath))) << relativePath;
        Boot(800, 600);
    }

    static Tamberlinox& Game() { return *static_cast<Tamberlinox*>(App::Registered()); }

    static EntityRef EntityNamed(const std::string& name) {
        for (const EntityRef& entity : gEntityMgr->entities) {
            if (entity->name == name) {
                return entity;
            }
        }
        return nullptr;
    }

    // A left click at the centre of the title item of that name.
    static void ClickItem(const std::string& name) {
        const EntityRef item = EntityNamed(name);
        ASSERT_NE(item, nullptr) << name;
        headless::SetPointer(item->x, item->y);
        headless::ClickButton(KeyCodeMouseLeft);
    }

    static int32_t ChannelOf(const std::string& key) {
        for (const CSound& sound : gSoundMgr->sounds) {
            if (sound.key == key) {
                return sound.channel;
            }
        }
        return -1;
    }

    static int32_t PlaysOf(const std::string& key) {
        int32_t plays = 0;
        for (const headless::SoundEvent& event : headless::SoundLog()) {
            if (event.kind == headless::SoundEvent::Kind::Play && event.channel == ChannelOf(key)) {
                ++plays;
            }
        }
        return plays;
    }

    // From the title menu through the start and the level set-up into play.
    void StartGame() {
        headless::RunUpdate();   // the title items are placed
        ClickItem("startGame");
        headless::RunUpdate();   // the click
        headless::RunUpdate();   // start
        headless::RunUpdate();   // level set-up
        ASSERT_EQ(Game().state, STATE_PLAYING);
    }

    static std::vector<DrawnText> TextsDrawn() {
        std::vector<DrawnText> texts;
        for (const headless::DrawCall& call : headless::DrawLog()) {
            if (call.kind == headless::DrawCall::Kind::Text) {
                texts.push_back({call.text, call.left, call.top});
            }
        }
        return texts;
    }

private:
    std::unique_ptr<DataFolderWithout> data_;
};

