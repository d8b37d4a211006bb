// The play states: building the level, play with its controls, dying, and the game-over screen's restart.
#include "app/globals.h"
#include "app/tamberlinox.h"

void Tamberlinox::SpawnPlayer() {
    const ImageRef image = gImageMgr->ByKey("spaceship2");
    // Worked out in Int, so the ship stands on the bottom edge (an absent picture puts it on the edge itself).
    const float x = static_cast<float>(ScreenWidth() / 2);
    const float y = static_cast<float>(ScreenHeight() - FrameHeightOf(image) / 2);
    const EntityRef ship = gEntityMgr->Add(image, "spaceship2", x, y);
    gEntityMgr->player = ship;
    ship->weaponType = 4;
    ship->ownerId = 1;
    ship->spin = 0.0f;
    ship->speed = 0.0f;
    ship->direction = 0.0f;
    ship->angle = 0.0f;
}

void Tamberlinox::SetupLevel(int32_t level) {
    // Level 1 is the only layout: the later levels differ only in what the level number changes during play.
    if (level != 1) {
        return;
    }
    SpawnPlayer();
    const ImageRef tile = gImageMgr->ByKey("bkgrndL1");
    const int32_t tileWidth = FrameWidthOf(tile);
    const int32_t tileHeight = FrameHeightOf(tile);
    // Without its picture the background has no tile size to divide by, and is simply not laid out.
    if (tileWidth == 0 || tileHeight == 0) {
        return;
    }
    gBackGroundMgr->Create(ScreenHeight() / tileHeight + 2, ScreenWidth() / tileWidth + 1, tile);
}

int32_t Tamberlinox::LevelForScore(int32_t score) const { return score / 1000 + 1; }

void Tamberlinox::StepLevelSetup() {
    gEntityMgr->Clear();
    SetupLevel(gLevel);
    state = STATE_PLAYING;
}

void Tamberlinox::StepPlaying() {
    const float step = static_cast<float>(gLevel + 5);
    if (KeyIsDown(KeyCodeLeft) != 0) {
        gEntityMgr->Move(gEntityMgr->player, true, 270.0f, step);
    }
    if (KeyIsDown(KeyCodeRight) != 0) {
        gEntityMgr->Move(gEntityMgr->player, true, 90.0f, step);
    }
    if (KeyIsDown(KeyCodeControl) != 0) {
        gEntityMgr->Fire(gEntityMgr->player);
    }
    if (KeyPressCount(KeyCodeF12) != 0 && gLevel <= 5) {
        gPlayerMgr->AddScore(gPlayerId, 1000);
    }
    if (KeyPressCount(KeyCodeS) != 0) {
        gSoundMgr->SetEnabled(!gSoundMgr->IsEnabled());
    }

    gBackGroundMgr->Update();
    gEntityMgr->Update();
    gBulletMgr->Update();
    gParticleSysMgr->Update();
    gEntityMgr->CheckHits(gBulletMgr->entities);

    // The ship is gone; the level and the spawner still run in this update.
    if (!gEntityMgr->player) {
        gSoundMgr->Play("playerExplode", false);
        state = STATE_DYING;
    }

    // The level follows the score both ways, within levels 1 to 10; a score of 0 or less keeps it.
    const int32_t score = gPlayerMgr->GetScore(gPlayerId);
    if (score >= 1 && LevelForScore(score) <= 10) {
        const int32_t previous = gLevel;
        gLevel = LevelForScore(score);
        if (gLevel != previous) {
            gBotMgr->SetLevel(gLevel);
        }
    }
    gBotMgr->Update(gLevel);
}

void Tamberlinox::StepDying() {
    // Play runs on without controls, hits or new enemies until the last burst is over.
    gBackGroundMgr->Update();
    gEntityMgr->Update();
    gBulletMgr->Update();
    gParticleSysMgr->Update();
    if (gParticleSysMgr->ActiveCount() != 0) {
        return;
    }
    gPlayerMgr->LoseLives(gPlayerId, 1);
    gPlayerMgr->SubtractScore(gPlayerId, 100);
    if (gPlayerMgr->GetLives(gPlayerId) > 0) {
        gEntityMgr->Clear();
        gBulletMgr->Clear();
        SpawnPlayer();
        state = STATE_PLAYING;
    } else {
        state = STATE_GAME_OVER;
    }
}

void Tamberlinox::StepGameOver() {
    // The enemies keep coming at the level reached; bursts and hits stand still.
    gBackGroundMgr->Update();
    gEntityMgr->Update();
    gBulletMgr->Update();
    gBotMgr->Update(gLevel);
    if (ButtonPressCount(KeyCodeMouseLeft) == 0) {
        return;
    }
    const int32_t previous = gLevel;
    gLevel = 1;
    if (previous != 1) {
        gBotMgr->SetLevel(1);
    }
    gBackGroundMgr->Clear();
    gEntityMgr->Clear();
    gBulletMgr->Clear();
    gPlayerMgr->ResetAll();
    state = STATE_INIT;
}
