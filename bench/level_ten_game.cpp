// A measuring build of the game for the processor-time script: the real game on the desktop backend, except
// that as soon as play begins (and whenever the score falls back) the score is raised to 9500, which the game
// turns into level 10 in its next update. Nothing else differs; F12 only reaches level 6 in the game itself.
#include "app/globals.h"
#include "app/tamberlinox.h"

namespace {

constexpr int32_t ScoreAtLevel10 = 9500;

class LevelTenGame : public Tamberlinox {
public:
    void Update() override {
        Tamberlinox::Update();
        const int32_t score = gPlayerMgr->GetScore(gPlayerId);
        if (state == STATE_PLAYING && score < ScoreAtLevel10) {
            gPlayerMgr->AddScore(gPlayerId, ScoreAtLevel10 - score);
        }
    }
};

}  // namespace

int32_t Main() {
    static LevelTenGame game;
    game.Init();
    return 0;
}
