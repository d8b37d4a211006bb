// The sound registry: seven named sounds, each on a channel of its own, and the switch for all sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

class CSound {
public:
    CSound& Init(int32_t id, const std::string& key, const std::string& path);

    int32_t id = 0;
    std::string key;
    std::string path;
    SoundRef sound;
    int32_t channel = 0;
};

class CSoundMgr {
public:
    CSoundMgr& Init();

    bool IsEnabled() const;
    void SetEnabled(bool on);
    void Play(const std::string& key, bool loop);
    void Stop(const std::string& key);

    bool enabled = false;
    std::vector<CSound> sounds;

private:
    const CSound* Find(const std::string& key) const;
};
