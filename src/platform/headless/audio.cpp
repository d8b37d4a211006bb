// Audio on the headless backend: sounds are really decoded; play and stop are logged, and each channel's
// voice is followed on the clock so that a test can ask whether it still sounds.
#include "platform/audio.h"

#include "platform/core/data_folder.h"
#include "platform/core/decode.h"
#include "platform/headless/state.h"

using headless::CurrentState;
using headless::SoundEvent;
using headless::Voice;

namespace {

// Keeps the length alone: the decoded samples are dropped once measured, since nothing is really
// played.
class HeadlessSound : public Sound {
public:
    explicit HeadlessSound(int64_t durationMillis) : durationMillis_(durationMillis) {}
    int64_t DurationMillis() const { return durationMillis_; }

private:
    int64_t durationMillis_;
};

bool ValidChannel(int32_t channel) { return channel >= 0 && channel < ChannelCount; }

// Adds the stretch since the last start or resume to what was banked before it. With 200 banked,
// runningSince 1000 and the clock at 1300, the result is 500. A clock set back before runningSince
// adds nothing rather than a negative amount.
int64_t PlayedMillis(const Voice& voice) {
    const headless::State& state = CurrentState();
    const int64_t running = state.soundPaused ? 0 : state.clockMillis - voice.runningSince;
    return voice.playedMillis + (running > 0 ? running : 0);
}

}  // namespace

SoundRef LoadSoundFile(const std::string& path) {
    const auto decoded = DecodeSoundFile(DataPath(path));
    if (!decoded) {
        return nullptr;
    }
    // The sample count covers all channels, so 88200 stereo samples are 44100 frames, which at
    // 44100 Hz make 1000 ms.
    const auto frames = static_cast<int64_t>(decoded->samples.size()) / decoded->channels;
    // Rounded up: a sound shorter than a millisecond still sounds for a moment.
    const int64_t millis = (frames * 1000 + decoded->sampleRate - 1) / decoded->sampleRate;
    return std::make_shared<HeadlessSound>(millis);
}

void PlayOnChannel(const SoundRef& sound, int32_t channel, int32_t flags) {
    const auto* playable = dynamic_cast<const HeadlessSound*>(sound.get());
    // A null sound, one of another class or a channel out of range leaves both the voice and the
    // log untouched.
    if (playable == nullptr || !ValidChannel(channel)) {
        return;
    }
    headless::State& state = CurrentState();
    const bool loop = (flags & PlayFlagLoop) != 0;
    // Replaces whatever the channel was playing. If sound is paused now, the voice stays at 0
    // played until PauseVoices resumes it and stamps runningSince again.
    state.voices[static_cast<size_t>(channel)] = Voice{true, loop, playable->DurationMillis(), 0, state.clockMillis};
    SoundEvent event{SoundEvent::Kind::Play, channel};
    // A bare pointer for comparing identity; the log does not keep the sound alive.
    event.sound = sound.get();
    event.loop = loop;
    state.soundLog.push_back(event);
}

void StopChannelPlayback(int32_t channel) {
    if (!ValidChannel(channel)) {
        return;
    }
    headless::State& state = CurrentState();
    state.voices[static_cast<size_t>(channel)].active = false;
    state.soundLog.push_back(SoundEvent{SoundEvent::Kind::Stop, channel});
}

namespace headless {

void PauseVoices(bool paused) {
    State& state = CurrentState();
    // A repeated resume must not get through: it would move runningSince forward and lose the time
    // played since the first one.
    if (paused == state.soundPaused) {
        return;
    }
    for (Voice& voice : state.voices) {
        if (paused) {
            // Banks the progress while soundPaused is still false; after the flag changes,
            // PlayedMillis would no longer count the running stretch. A sound started at 1000 and
            // paused at 1400 banks 400; resumed at 5000, it has played 500 at 5100.
            voice.playedMillis = PlayedMillis(voice);
        } else {
            voice.runningSince = state.clockMillis;
        }
    }
    state.soundPaused = paused;
}

const std::vector<SoundEvent>& SoundLog() { return CurrentState().soundLog; }

void ClearSoundLog() { CurrentState().soundLog.clear(); }

bool ChannelPlaying(int32_t channel) {
    if (!ValidChannel(channel)) {
        return false;
    }
    const Voice& voice = CurrentState().voices[static_cast<size_t>(channel)];
    // Nothing clears active when a sound runs out, so the clock decides for a sound that does not
    // loop.
    return voice.active && (voice.loop || PlayedMillis(voice) < voice.durationMillis);
}

bool SoundPaused() { return CurrentState().soundPaused; }

}  // namespace headless
