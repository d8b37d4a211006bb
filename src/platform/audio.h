// The audio side of the framework: sounds played on numbered channels, one voice per channel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A decoded sound. Its contents belong to the backend.
class Sound {
public:
    virtual ~Sound() = default;
};
using SoundRef = std::shared_ptr<Sound>;

constexpr int32_t PlayFlagLoop = 1;
constexpr int32_t ChannelCount = 32;   // channels 0 to 31

// A RIFF WAVE file from the data folder; null when it is missing or cannot be read.
SoundRef LoadSoundFile(const std::string& path);

// Stops what the channel plays and starts the sound from its beginning, looping while flags has PlayFlagLoop.
// A null sound, or a channel outside 0 to 31, changes nothing.
void PlayOnChannel(const SoundRef& sound, int32_t channel, int32_t flags);
void StopChannelPlayback(int32_t channel);
