#include "app/hud.h"

#include <string>

#include "app/globals.h"

namespace {

// The font is asked anew for every measurement; the callers have made sure there is one.
float WidthOf(const std::string& text) { return CurrentFont()->MeasureWidth(text); }
float HeightOf(const std::string& text) { return CurrentFont()->MeasureHeight(text); }

int32_t Truncated(float position) { return static_cast<int32_t>(position); }

// The placements are kept as the game has always drawn them: the score sits at eight times its own width,
// the level is centred half a line above the rest, and the lives are placed from the width of "Lives: : ".
void DrawStatusLine() {
    const int32_t w = ScreenWidth();
    const float h = static_cast<float>(ScreenHeight());
    const std::string score = StringFromInt(gPlayerMgr->GetScore(gPlayerId));
    const std::string lives = StringFromInt(gPlayerMgr->GetLives(gPlayerId));

    DrawTextAligned("Score: ", 0, Truncated(h - HeightOf("Score:")), 0.0f, 0.0f);
    DrawTextAligned(score, Truncated(WidthOf(score) * 8.0f), Truncated(h - HeightOf(score)), 0.0f, 0.0f);
    DrawTextAligned(StringConcat("Level: ", StringFromInt(gLevel)), w / 2, Truncated(h - HeightOf("")), 0.5f,
                    0.5f);
    const float livesX = static_cast<float>(w) - WidthOf("Lives: ") -
                         WidthOf("Lives: : ") * static_cast<float>(StringLength(lives));
    DrawTextAligned(StringConcat("Lives: ", lives), Truncated(livesX), Truncated(h - HeightOf("")), 0.0f, 0.0f);
}

void DrawGameOverTexts() {
    const int32_t w = ScreenWidth();
    const int32_t h = ScreenHeight();
    const std::string score = StringFromInt(gPlayerMgr->GetScore(gPlayerId));

    DrawTextAligned("Game Over", w / 2, h / 2, 0.5f, 0.5f);
    DrawTextAligned(StringConcat("Score: ", score), w / 2,
                    Truncated(static_cast<float>(h / 2) + HeightOf("Score: ")), 0.5f, 0.5f);
    DrawTextAligned("Click to Restart", w / 2, Truncated(static_cast<float>(h) - HeightOf("")), 0.5f, 0.5f);
}

}  // namespace

void DrawHud(int32_t state) {
    // Without the font there is nothing to draw with and nothing to measure by.
    if (CurrentFont() == nullptr) {
        return;
    }
    if (state == STATE_PLAYING || state == STATE_DYING) {
        DrawStatusLine();
    } else if (state == STATE_GAME_OVER) {
        DrawGameOverTexts();
    }
}
