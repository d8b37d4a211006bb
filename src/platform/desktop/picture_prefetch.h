// The data folder's pictures, decoded and made into atlas blocks on worker threads while the main thread
// opens the window and the GL context, which takes it about as long as doing all of them one by one would.
// A picture the game never loads is dropped when Stop is called.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/desktop/atlas_block.h"

namespace picture_prefetch {

// The most the workers hold made ahead at once, in pixels of the pictures (the game's own come to 1.7 M): a
// data folder with far larger pictures in it, loaded or not, must not have them all held in memory together.
// A picture beyond it is made when it is loaded.
constexpr int64_t DefaultPixelsAhead = int64_t{8} << 20;

// Every .png and .jpg (or .jpeg) file in the folder and below it.
void Start(const std::string& folder, int64_t maxPixelsAhead = DefaultPixelsAhead);
// The file's block: the one made ahead when there is one (waiting for it if it is still being made), else
// made now. Nothing when the file cannot be decoded, or when admit refuses the picture's size (then nothing
// is decoded that was not already).
std::optional<AtlasBlock> Load(const std::string& fullPath, const ImageAdmission& admit = {});
// Stops the workers; what was not loaded is forgotten.
void Stop();

}  // namespace picture_prefetch
