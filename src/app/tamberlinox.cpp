#include "app/tamberlinox.h"

#include "app/globals.h"
#include "app/hud.h"

Tamberlinox& Tamberlinox::Init() {
    App::Register(this);
    return *this;
}

void Tamberlinox::Create() {
    SetWindowCaption("Kelpfrazzle");
    const DisplayMode desktop = DesktopVideoMode();
    OpenDisplay(desktop.PixelWidth(), desktop.PixelHeight(), DisplayFlagFullscreen);

    state = STATE_INIT;
    gLevel = 1;

    gImageMgr = std::make_unique<CImageMgr>();
    gImageMgr->Init();
    gBackGroundMgr = std::make_unique<CBackGroundMgr>();
    gSoundMgr = std::make_unique<CSoundMgr>();
    gSoundMgr->Init();
    gEntityMgr = std::make_unique<CEntityMgr>();
    gBulletMgr = std::make_unique<CEntityMgr>();
    gBotMgr = std::make_unique<CBotMgr>();
    gBotMgr->Init();
    gParticleSysMgr = std::make_unique<CParticleSysMgr>();
    gPlayerMgr = std::make_unique<CPlayerMgr>();
    gWeaponTypeMgr = std::make_unique<CWeaponTypeMgr>();
    gWeaponTypeMgr->Init();

    gPlayerId = gPlayerMgr->Add("SinglePlayer");
    SetUpdatesPerSecond(60);

    // The date is the run's only source of randomness: nothing above draws a random number, so the whole
    // run's sequence follows from this seed.
    int32_t seed = 0;
    for (const int32_t part : ReadLocalDate()) {
        seed += part;
    }
    RandomSeed(seed);
}

void Tamberlinox::Update() {
    // Escape wins over everything else this update: the exit step runs at once, whatever the state was.
    if (KeyPressCount(KeyCodeEscape) != 0) {
        state = STATE_EXIT;
    }

    // One step per update: a step that changes the state leaves the new state's step to the next update.
    if (state == STATE_INIT) {
        StepInit();
    } else if (state == STATE_TITLE) {
        StepTitle();
    } else if (state == STATE_START) {
        StepStart();
    } else if (state == STATE_LEVEL_SETUP) {
        StepLevelSetup();
    } else if (state == STATE_PLAYING) {
        StepPlaying();
    } else if (state == STATE_DYING) {
        StepDying();
    } else if (state == STATE_GAME_OVER) {
        StepGameOver();
    } else if (state == STATE_EXIT) {
        StepExit();
    }
}

void Tamberlinox::Render() {
    ClearScreen(0.0f, 0.0f, 0.0f);
    gBackGroundMgr->Render();
    gBulletMgr->Render();
    gEntityMgr->Render();
    gParticleSysMgr->Render();
    DrawHud(state);
}
