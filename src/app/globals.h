// The global game state: the state numbers, the level, the current player and the one instance of each manager.
#pragma once

#include <cstdint>
#include <memory>

#include "playfield/background_mgr.h"
#include "playfield/bot_mgr.h"
#include "playfield/entity_mgr.h"
#include "playfield/particles.h"
#include "playfield/player_mgr.h"
#include "playfield/weapon_type_mgr.h"
#include "registries/image_mgr.h"
#include "registries/sound_mgr.h"

constexpr int32_t STATE_INIT = 0;
constexpr int32_t STATE_PLAYING = 1;
constexpr int32_t STATE_GAME_OVER = 2;
constexpr int32_t STATE_EXIT = 4;
constexpr int32_t STATE_LEVEL_SETUP = 6;
constexpr int32_t STATE_START = 7;
constexpr int32_t STATE_TITLE = 8;
constexpr int32_t STATE_DYING = 10;

extern int32_t gLevel;
extern int32_t gPlayerId;
extern std::unique_ptr<CImageMgr> gImageMgr;
extern std::unique_ptr<CBackGroundMgr> gBackGroundMgr;
extern std::unique_ptr<CSoundMgr> gSoundMgr;
extern std::unique_ptr<CEntityMgr> gEntityMgr;
extern std::unique_ptr<CEntityMgr> gBulletMgr;
extern std::unique_ptr<CBotMgr> gBotMgr;
extern std::unique_ptr<CParticleSysMgr> gParticleSysMgr;
extern std::unique_ptr<CPlayerMgr> gPlayerMgr;
extern std::unique_ptr<CWeaponTypeMgr> gWeaponTypeMgr;

// Puts every global back to how the program starts: level and player 0, no managers.
void InitGlobals();
