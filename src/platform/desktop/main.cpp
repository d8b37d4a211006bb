// The program's entry point on the desktop: the game's Main registers its application, the framework runs it.
#include "platform/desktop/frame_loop.h"

int main() { return RunFramework(); }
