// The title menu's steps: placing the items, answering a click, the start and the exit.
#include "app/globals.h"
#include "app/settings.h"
#include "app/tamberlinox.h"

void Tamberlinox::StepInit() {
    // An item whose picture failed to load is placed all the same: it measures 0 x 0, so it is neither
    // drawn nor clicked, and the menu shows what it has.
    const int32_t centreX = ScreenWidth() / 2;
    gEntityMgr->Add(gImageMgr->ByKey("gameTitle"), "gameTitle", static_cast<float>(centreX), 75.0f);
    gEntityMgr->Add(gImageMgr->ByKey("startGame"), "startGame", static_cast<float>(centreX), 200.0f);
    gEntityMgr->Add(gImageMgr->ByKey("exit"), "exit", static_cast<float>(centreX), 286.0f);
    const ImageRef logo = gImageMgr->ByKey("zuLatLogo");
    // Worked out in Int so the logo stands on the bottom edge.
    const int32_t logoY = ScreenHeight() - FrameHeightOf(logo) / 2;
    gEntityMgr->Add(logo, "zuLatLogo", static_cast<float>(centreX), static_cast<float>(logoY));
    state = STATE_TITLE;
}

void Tamberlinox::StepTitle() {
    if (ButtonPressCount(KeyCodeMouseLeft) == 0) {
        return;
    }
    const std::string name = gEntityMgr->NameAt(PointerX(), PointerY());
    if (name.empty()) {
        return;
    }
    gSoundMgr->Play("menuClick", false);
    if (name == "exit") {
        state = STATE_EXIT;
    }
    if (name == "startGame") {
        gLevel = 1;
        state = STATE_START;
    }
    if (name == "zuLatLogo") {
        OpenInBrowser(MAKER_WEB_ADDRESS);
    }
}

void Tamberlinox::StepStart() { state = STATE_LEVEL_SETUP; }

void Tamberlinox::StepExit() {
    gEntityMgr->Clear();
    gBulletMgr->Clear();
    QuitProcess();
}
