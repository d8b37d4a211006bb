// The game's entry point for the framework: the one application object, alive for the whole run.
#include "app/globals.h"
#include "app/tamberlinox.h"

int32_t Main() {
    // Level and player 0 and no managers until the create handler has run.
    InitGlobals();
    static Tamberlinox game;
    game.Init();
    return 0;
}
