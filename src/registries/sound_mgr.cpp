#include "registries/sound_mgr.h"

namespace {

struct SoundRow {
    const char* key;
    const char* path;
};

// Row n plays on channel n, so different sounds overlap and a sound played again cuts its own earlier playback.
constexpr SoundRow kSoundTable[] = {
    {"ship3", "sounds/beep5.wav"},
    {"ship3shoot", "sounds/zap.wav"},
    {"playerExplode", "sounds/playerExplode.wav"},
    {"menuClick", "sounds/beep2.wav"},
    {"ship3Exp", "sounds/teleport.wav"},
    {"asteroidExp", "sounds/boink1.wav"},
    {"windowsExp", "sounds/boink4.wav"},
};

}  // namespace

CSound& CSound::Init(int32_t id, const std::string& key, const std::string& path) {
    this->id = id;
    this->key = key;
    this->path = path;
    sound = LoadSoundFile(path);   // stays null when the file cannot be read: the entry is then silent
    channel = id;
    return *this;
}

CSoundMgr& CSoundMgr::Init() {
    enabled = true;
    sounds.clear();
    sounds.reserve(std::size(kSoundTable));
    int32_t id = 1;
    for (const SoundRow& row : kSoundTable) {
        sounds.push_back(CSound().Init(id, row.key, row.path));
        id = id + 1;
    }
    return *this;
}

bool CSoundMgr::IsEnabled() const { return enabled; }

void CSoundMgr::SetEnabled(bool on) { enabled = on; }

void CSoundMgr::Play(const std::string& key, bool loop) {
    if (!enabled) {
        return;
    }
    if (const CSound* entry = Find(key)) {
        PlayOnChannel(entry->sound, entry->channel, loop ? PlayFlagLoop : 0);
    }
}

// While sound is off a stop is ignored too, so a loop started before goes on until sound is back on.
void CSoundMgr::Stop(const std::string& key) {
    if (!enabled) {
        return;
    }
    if (const CSound* entry = Find(key)) {
        StopChannelPlayback(entry->channel);
    }
}

const CSound* CSoundMgr::Find(const std::string& key) const {
    for (const CSound& entry : sounds) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}
