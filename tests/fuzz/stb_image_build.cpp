// Debian's own stb_image source, compiled into the fuzz targets so that the fuzzer sees its branches and the
// sanitizers check its memory accesses; the game links the same code prebuilt from libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
