/*
 * Plays sounds through OpenAL, with one source for each channel. Loading decodes a file and copies
 * its samples into an OpenAL buffer that a DesktopSound holds; playing attaches that buffer to the
 * channel's source. All of it hangs on gDevice, which is set only once the device, the context and
 * the sources exist; while it is empty, loading still works and playing and stopping do nothing. A
 * sound may die before or after Close, so the buffer list in gDevice records what is still to be
 * deleted.
 */
#include "platform/desktop/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/core/data_folder.h"
#include "platform/core/decode.h"
#include "platform/desktop/diagnostics.h"

namespace {

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, ChannelCount> sources{};
    // Close deletes what is listed here, so a sound that dies earlier takes its buffer off the
    // list.
    std::vector<ALuint> buffers;   // of every sound still alive
    // Both stay null when the device lacks ALC_SOFT_pause_device, and Pause and Resume then do
    // nothing.
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
};

std::unique_ptr<Device> gDevice;

// The sound's samples live in its OpenAL buffer; without a device it has none and plays as silence.
class DesktopSound : public Sound {
public:
    explicit DesktopSound(ALuint buffer) : buffer_(buffer) {}
    ~DesktopSound() override;
    ALuint Buffer() const { return buffer_; }

private:
    ALuint buffer_;
};

DesktopSound::~DesktopSound() {
    if (!gDevice || buffer_ == 0) {
        return;
    }
    // A buffer still attached to a source cannot be deleted.
    for (const ALuint source : gDevice->sources) {
        ALint attached = 0;
        alGetSourcei(source, AL_BUFFER, &attached);
        if (static_cast<ALuint>(attached) == buffer_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &buffer_);
    std::erase(gDevice->buffers, buffer_);
}

// Returns 0 when OpenAL refuses the samples, and the sound then plays as silence. The caller
// checks gDevice first, as the new buffer is recorded there.
ALuint NewBuffer(const DecodedSound& sound) {
    ALuint buffer = 0;
    // Clears any older error, so that the check below reports only on these calls.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes.
    alBufferData(buffer, format, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    gDevice->buffers.push_back(buffer);
    return buffer;
}

// Gives 0, which is never a source's name, for a channel out of range or without a device; callers
// take it as nothing to do.
ALuint SourceOf(int32_t channel) {
    if (!gDevice || channel < 0 || channel >= ChannelCount) {
        return 0;
    }
    return gDevice->sources[static_cast<size_t>(channel)];
}

}  // namespace

namespace openal_audio {

void Open() {
    auto opened = std::make_unique<Device>();
    opened->device = alcOpenDevice(nullptr);
    if (opened->device == nullptr) {
        Diagnose("no audio device: the game runs without sound");
        return;
    }
    opened->context = alcCreateContext(opened->device, nullptr);
    if (opened->context == nullptr || alcMakeContextCurrent(opened->context) != ALC_TRUE) {
        Diagnose("cannot start sound on the audio device: the game runs without sound");
        if (opened->context != nullptr) {
            alcDestroyContext(opened->context);
        }
        alcCloseDevice(opened->device);
        return;
    }
    alGetError();
    alGenSources(ChannelCount, opened->sources.data());
    if (alGetError() != AL_NO_ERROR) {
        Diagnose("the audio device has fewer than 32 voices: the game runs without sound");
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(opened->context);
        alcCloseDevice(opened->device);
        return;
    }
    if (alcIsExtensionPresent(opened->device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        opened->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(opened->device, "alcDevicePauseSOFT"));
        opened->resume =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(opened->device, "alcDeviceResumeSOFT"));
    }
    // Set last: a failure above leaves gDevice empty, after undoing what had been opened.
    gDevice = std::move(opened);
}

void Pause() {
    if (gDevice && gDevice->pause != nullptr) {
        gDevice->pause(gDevice->device);
    }
}

void Resume() {
    if (gDevice && gDevice->resume != nullptr) {
        gDevice->resume(gDevice->device);
    }
}

void Close() {
    if (!gDevice) {
        return;
    }
    // Sources go before buffers, since an attached buffer cannot be deleted, and the context stops
    // being current before it is destroyed.
    alSourceStopv(ChannelCount, gDevice->sources.data());
    alDeleteSources(ChannelCount, gDevice->sources.data());
    if (!gDevice->buffers.empty()) {
        alDeleteBuffers(static_cast<ALsizei>(gDevice->buffers.size()), gDevice->buffers.data());
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(gDevice->context);
    alcCloseDevice(gDevice->device);
    // Sounds still held by the game outlive the device; from now on they release nothing.
    gDevice.reset();
}

}  // namespace openal_audio

SoundRef LoadSoundFile(const std::string& path) {
    const auto decoded = DecodeSoundFile(DataPath(path));
    if (!decoded) {
        return nullptr;
    }
    return std::make_shared<DesktopSound>(gDevice ? NewBuffer(*decoded) : 0);
}

void PlayOnChannel(const SoundRef& sound, int32_t channel, int32_t flags) {
    const auto* playable = dynamic_cast<const DesktopSound*>(sound.get());
    const ALuint source = SourceOf(channel);
    if (playable == nullptr || source == 0 || playable->Buffer() == 0) {
        return;
    }
    // OpenAL refuses a new buffer on a source that is playing or paused, so whatever the channel
    // was playing is cut off first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(playable->Buffer()));
    alSourcei(source, AL_LOOPING, (flags & PlayFlagLoop) != 0 ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

// The buffer stays attached after the stop, which is why a sound's destructor looks through all
// the sources.
void StopChannelPlayback(int32_t channel) {
    const ALuint source = SourceOf(channel);
    if (source == 0) {
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourceStop(source);
    }
}
