#include "playfield/player_mgr.h"

CPlayer& CPlayer::Init(int32_t newId, const std::string& newName) {
    id = newId;
    name = newName;
    score = 0;
    nextLife = 1000;
    lives = 3;
    return *this;
}

int32_t CPlayerMgr::Add(const std::string& name) {
    // Players are never removed, so an id is always the player's place in the list plus 1.
    const int32_t id = static_cast<int32_t>(players.size()) + 1;
    CPlayer player;
    players.push_back(player.Init(id, name));
    return id;
}

void CPlayerMgr::AddScore(int32_t id, int32_t n) {
    CPlayer* player = Find(id);
    if (player == nullptr) {
        return;
    }
    player->score = player->score + n;
    // Points beyond what the extra life needed are not carried over, and one award grants at most one life.
    if (player->nextLife - n < 1) {
        player->lives = player->lives + 1;
        player->nextLife = 1000;
    } else {
        player->nextLife = player->nextLife - n;
    }
}

void CPlayerMgr::SubtractScore(int32_t id, int32_t n) {
    // Lost points leave nextLife alone: they do not put off the next extra life.
    if (CPlayer* player = Find(id)) {
        player->score = player->score - n;
    }
}

int32_t CPlayerMgr::GetScore(int32_t id) const {
    const CPlayer* player = Find(id);
    return player != nullptr ? player->score : 0;
}

void CPlayerMgr::LoseLives(int32_t id, int32_t n) {
    if (CPlayer* player = Find(id)) {
        player->lives = player->lives - n;
    }
}

int32_t CPlayerMgr::GetLives(int32_t id) const {
    const CPlayer* player = Find(id);
    return player != nullptr ? player->lives : 0;
}

void CPlayerMgr::ResetAll() {
    // nextLife stays: the count toward the next extra life goes on across a restart.
    for (CPlayer& player : players) {
        player.score = 0;
        player.lives = 3;
    }
}

CPlayer* CPlayerMgr::Find(int32_t id) {
    for (CPlayer& player : players) {
        if (player.id == id) {
            return &player;
        }
    }
    return nullptr;
}

const CPlayer* CPlayerMgr::Find(int32_t id) const {
    for (const CPlayer& player : players) {
        if (player.id == id) {
            return &player;
        }
    }
    return nullptr;
}
