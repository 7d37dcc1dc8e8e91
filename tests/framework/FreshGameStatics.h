// Puts the game's process-wide state back to its start: the game record, the plain singletons (hub,
// panels, scene loader, sounds, network test) and the static handles of the pool, music,
// delayed-call and ad-cache services. Tests share one process and each starts its own engine, so a
// handle kept from an earlier test would point into a dead engine.
#pragma once

#include "ads/AdManager.h"
#include "framework/NetworkTool.h"
#include "framework/NxBgMuSicManager.h"
#include "framework/NxDelegateMgr.h"
#include "framework/NxPoolMgr.h"
#include "framework/NxSceneMgr.h"
#include "framework/NxSoundMgr.h"
#include "framework/NxUIMgr.h"
#include "framework/WaitTimeManager.h"
#include "gameplay/GameData.h"
#include "services/AndroidPermissionMsg.h"

inline void ResetGameStatics() {
    GameData::ResetForTests();
    NxDelegateMgr::ReleaseInstance();
    NxPoolMgr::ForgetInstance();
    NxSoundMgr::ReleaseInstance();
    NxUIMgr::ReleaseInstance();
    NxSceneMgr::ReleaseInstance();
    NetworkTool::ReleaseInstance();
    AndroidPermissionMsg::ResetForTests();
    NxBgMuSicManager::ForgetInstance();
    WaitTimeManager::ForgetHost();
    AdManager::ForgetInstance();
}
