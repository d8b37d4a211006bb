// The players, each with a score, lives and the points still needed for the next extra life.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CPlayer {
public:
    CPlayer& Init(int32_t newId, const std::string& newName);

    int32_t id = 0;
    std::string name;
    int32_t score = 0;
    int32_t nextLife = 0;
    int32_t lives = 0;
};

class CPlayerMgr {
public:
    int32_t Add(const std::string& name);
    void AddScore(int32_t id, int32_t n);
    void SubtractScore(int32_t id, int32_t n);
    int32_t GetScore(int32_t id) const;
    void LoseLives(int32_t id, int32_t n);
    int32_t GetLives(int32_t id) const;
    void ResetAll();

    std::vector<CPlayer> players;

private:
    CPlayer* Find(int32_t id);
    const CPlayer* Find(int32_t id) const;
};
