/*
 * Holds the storage for the shared game state; each manager pointer is null until
 * Tamberlinox::Create fills it, so nothing may dereference one earlier.
 */
#include "app/globals.h"

int32_t gLevel = 0;
int32_t gPlayerId = 0;
std::unique_ptr<CImageMgr> gImageMgr;
std::unique_ptr<CBackGroundMgr> gBackGroundMgr;
std::unique_ptr<CSoundMgr> gSoundMgr;
std::unique_ptr<CEntityMgr> gEntityMgr;
// Bullets sit in their own CEntityMgr, so StepPlaying can hand CheckHits a separate list.
std::unique_ptr<CEntityMgr> gBulletMgr;
std::unique_ptr<CBotMgr> gBotMgr;
std::unique_ptr<CParticleSysMgr> gParticleSysMgr;
std::unique_ptr<CPlayerMgr> gPlayerMgr;
std::unique_ptr<CWeaponTypeMgr> gWeaponTypeMgr;

void InitGlobals() {
    gLevel = 0;
    gPlayerId = 0;
    gImageMgr.reset();
    gBackGroundMgr.reset();
    gSoundMgr.reset();
    gEntityMgr.reset();
    gBulletMgr.reset();
    gBotMgr.reset();
    gParticleSysMgr.reset();
    gPlayerMgr.reset();
    gWeaponTypeMgr.reset();
}
