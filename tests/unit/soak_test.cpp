// One hour of game time on the headless backend with a scripted player who moves, fires, uses F12 and S, dies and
// starts again: nothing crashes, the record arrays stay within what the game's rates allow, and the same seed
// and inputs end in the same score, level and lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "app_session.h"

namespace {

constexpr int32_t UpdatesPerHour = 60 * 60 * 60;
constexpr int32_t UpdatesPerMinute = 60 * 60;

// The bounds, from the game's rates with the screen of GameSession (800 x 600) and the generated pictures.
// Two spawns are at least one spawn slot apart, and the shortest slot is 95 ms (level 10): 1 + t / 95 spawns in t ms.
constexpr int32_t MaxSpawns(int32_t milliseconds) { return 1 + milliseconds / 95; }
// - An enemy stays until its centre is one unscaled picture height (440 at most) below the bottom edge; it starts
//   50 above the top and falls 0.5 pixels per update at the least: 2180 updates, 36 333 ms. The fighter's way
//   across is shorter. So at most MaxSpawns(36 333) = 383 enemies live at once, with the ship or the four title
//   items beside them; the list grows only when none of its entities is dead.
constexpr int32_t MaxEnemies = MaxSpawns(36333);
constexpr size_t MaxEntities = MaxEnemies + 4;
// - The ship fires at most every 100 ms and its bullet is gone after 75 updates (600 pixels up at 8 per update):
//   13 at once. A fighter fires at most every 330 ms and its bullet, 7 pixels per update at the least, falls past
//   the bottom within 88 updates (1467 ms): 5 at once per fighter, and every enemy may be a fighter.
constexpr size_t MaxBullets = 13 + 5 * MaxEnemies;
// - Bots are never dropped: a spawn takes a bot freed by a hit or adds one, so an enemy that leaves the screen
//   unharmed keeps its bot for good, and the list is bounded only by the spawns so far.
constexpr size_t MaxBots(int32_t elapsedMilliseconds) { return MaxSpawns(elapsedMilliseconds); }
// - A burst is started by the loss of the ship or of an enemy, and the list is emptied as a whole whenever no burst
//   is active (the dying state waits for that, so it happens at least once per ship). Since it was last empty, at
//   most the enemies on screen then and those spawned since can have been destroyed, and one ship.
constexpr size_t MaxBursts(int32_t updatesSinceEmpty) {
    return 1 + MaxEnemies + MaxSpawns(updatesSinceEmpty * 1000 / 60 + 1);
}

struct Outcome {
    int32_t score = 0;
    int32_t level = 0;
    int32_t lives = 0;
    int32_t shipsLost = 0;
    int32_t gamesOver = 0;
    bool operator==(const Outcome&) const = default;
};

class Soak : public GameSession {
protected:
    // The held keys this update should have, as key downs and ups of the changes only.
    void Hold(int32_t key, bool down) {
        bool& held = key == KeyCodeLeft ? left_ : key == KeyCodeRight ? right_ : control_;
        if (held != down) {
            down ? headless::KeyDown(key) : headless::KeyUp(key);
            held = down;
        }
    }

    // Every minute: 40 s of fighting (firing and sweeping from side to side) and 20 s standing still without
    // firing, in which the enemies reach the ship; F12 every 5 s of the fight, which takes the game up to level 6
    // and the score that hits add beyond; S off and on again in the middle.
    void Play(int32_t update) {
        const int32_t second = update % UpdatesPerMinute;
        const bool fighting = second < 40 * 60;
        Hold(KeyCodeControl, fighting);
        Hold(KeyCodeLeft, fighting && (update / 90) % 2 == 0);
        Hold(KeyCodeRight, fighting && (update / 90) % 2 == 1);
        if (fighting && second % 300 == 100) {
            headless::TapKey(KeyCodeF12);
        }
        if (second == 1000 || second == 1300) {
            headless::TapKey(KeyCodeS);
        }
    }

    Outcome RunHour() {
        Boot(800, 600);
        left_ = right_ = control_ = false;
        Outcome outcome;
        int32_t gameOverSince = -1;
        int32_t previousState = Game().state;
        for (int32_t update = 0; update < UpdatesPerHour; ++update) {
            // Whole milliseconds from the start, so that the fractions of 1000 / 60 never add up to a drift.
            const int32_t now = static_cast<int32_t>(int64_t{update} * 1000 / 60);
            headless::SetClock(now);
            const int32_t state = Game().state;
            if (state == STATE_TITLE) {
                ClickItem("startGame");
            } else if (state == STATE_PLAYING) {
                Play(update);
            } else if (state == STATE_GAME_OVER) {
                Hold(KeyCodeControl, false);
                Hold(KeyCodeLeft, false);
                Hold(KeyCodeRight, false);
                if (gameOverSince < 0) {
                    gameOverSince = update;
                }
                // A look at the game-over screen for two seconds, then a click anywhere starts again.
                if (update - gameOverSince == 120) {
                    headless::SetPointer(400.0f, 300.0f);
                    headless::ClickButton(KeyCodeMouseLeft);
                    gameOverSince = -1;
                }
            }
            headless::RunUpdate();
            if (update % 4 == 0) {
                headless::RunRender();
            }
            if (update % UpdatesPerMinute == 0) {
                headless::ClearSoundLog();   // the log keeps every play and stop; an hour of them is not needed
            }

            const int32_t after = Game().state;
            outcome.shipsLost += after == STATE_DYING && previousState != STATE_DYING ? 1 : 0;
            outcome.gamesOver += after == STATE_GAME_OVER && previousState != STATE_GAME_OVER ? 1 : 0;
            previousState = after;

            updatesSinceBurstsEmpty_ = gParticleSysMgr->systems.empty() ? 0 : updatesSinceBurstsEmpty_ + 1;
            longestBurstStretch_ = std::max(longestBurstStretch_, updatesSinceBurstsEmpty_);
            peakEntities_ = std::max(peakEntities_, gEntityMgr->entities.size());
            peakBullets_ = std::max(peakBullets_, gBulletMgr->entities.size());
            peakBursts_ = std::max(peakBursts_, gParticleSysMgr->systems.size());
            if (gEntityMgr->entities.size() > MaxEntities || gBulletMgr->entities.size() > MaxBullets ||
                gBotMgr->bots.size() > MaxBots(now) ||
                gParticleSysMgr->systems.size() > MaxBursts(updatesSinceBurstsEmpty_)) {
                ADD_FAILURE() << "update " << update << ": " << gEntityMgr->entities.size() << " entities, "
                              << gBulletMgr->entities.size() << " bullets, " << gBotMgr->bots.size() << " bots, "
                              << gParticleSysMgr->systems.size() << " bursts";
                break;
            }
        }
        outcome.score = gPlayerMgr->GetScore(gPlayerId);
        outcome.level = gLevel;
        outcome.lives = gPlayerMgr->GetLives(gPlayerId);
        finalBots_ = gBotMgr->bots.size();

        // Escape still ends it.
        headless::TapKey(KeyCodeEscape);
        headless::RunUpdate();
        EXPECT_TRUE(headless::QuitRequested());
        return outcome;
    }

    size_t peakEntities_ = 0;
    size_t peakBullets_ = 0;
    size_t peakBursts_ = 0;
    size_t finalBots_ = 0;
    int32_t longestBurstStretch_ = 0;

private:
    bool left_ = false;
    bool right_ = false;
    bool control_ = false;
    int32_t updatesSinceBurstsEmpty_ = 0;
};

TEST_F(Soak, AnHourOfPlayStaysBoundedAndEndsTheSameTwice) {
    const Outcome first = RunHour();
    // The script must have done what it is for: ships lost, whole games over and restarted.
    EXPECT_GE(first.shipsLost, 10);
    EXPECT_GE(first.gamesOver, 3);
    std::cout << "soak: " << first.shipsLost << " ships lost, " << first.gamesOver << " games over; peaks "
              << peakEntities_ << " entities, " << peakBullets_ << " bullets, " << peakBursts_
              << " bursts (longest stretch " << longestBurstStretch_ << " updates); "
              << finalBots_ << " bots after the hour; final score " << first.score << ", level " << first.level
              << ", lives " << first.lives << '\n';

    const Outcome second = RunHour();
    EXPECT_EQ(second, first);
}

}  // namespace
