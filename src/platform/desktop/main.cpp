// The program's entry point on the desktop: the game's Main registers its application, the framework runs it.
#include "platform/desktop/frame_loop.h"
#include "platform/desktop/standard_streams.h"

int main() {
    if (!PrepareStandardStreams()) {
        return 1;
    }
    return RunFramework();
}
