// Sound on the desktop: one OpenAL Soft device and context, one source per channel. Without a device every
// sound operation stays valid and silent.
#pragma once

namespace openal_audio {

void Open();     // one diagnostic line when there is no device
void Pause();    // the whole device, while the window has no focus
void Resume();
// Closes the device, which also completes a file that OpenAL Soft's wave writer is filling.
void Close();

}  // namespace openal_audio
