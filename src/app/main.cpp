// The game's entry point for the framework: the one application object, alive for the whole run.
#include "app/tamberlinox.h"

int32_t Main() {
    static Tamberlinox game;
    game.Init();
    return 0;
}
