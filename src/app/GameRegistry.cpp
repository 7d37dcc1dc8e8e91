// Registers every component type that templates and scenes may name.
#include "app/GameRegistry.h"

#include "ads/NxAdManager.h"
#include "ads/UnionAdTest.h"
#include "framework/DelayDestoryObj.h"
#include "framework/NxBgMuSicManager.h"
#include "framework/NxDontDestroyOnLoad.h"
#include "framework/NxMyDebugManager.h"
#include "framework/NxSoundPlay.h"
#include "framework/ToolScriptHolder.h"
#include "framework/WaitTimeManagerTest.h"
#include "gameplay/DestoryBall.h"
#include "gameplay/Hole.h"
#include "gameplay/UpWallGameOver.h"
#include "gameplay/WordSceneScript.h"
#include "platform/assets/ComponentRegistry.h"
#include "screens/SpriteAnim.h"
#include "screens/TipKuang.h"

void RegisterGameComponents() {
    ComponentRegistry::Register<NxDontDestroyOnLoad>("NxDontDestroyOnLoad");
    ComponentRegistry::Register<NxMyDebugManager>("NxMyDebugManager");
    ComponentRegistry::Register<DelayDestoryObj>("DelayDestoryObj");
    ComponentRegistry::Register<NxSoundPlay>("NxSoundPlay");
    ComponentRegistry::Register<NxBgMuSicManager>("NxBgMuSicManager");
    ComponentRegistry::Register<ToolScriptHolder>("ToolScriptHolder");
    ComponentRegistry::Register<WaitTimeManagerTest>("WaitTimeManagerTest");
    ComponentRegistry::Register<TipKuang>("TipKuang");
    ComponentRegistry::Register<WordSceneScript>("WordSceneScript");
    ComponentRegistry::Register<Hole>("Hole");
    ComponentRegistry::Register<DestoryBall>("DestoryBall");
    ComponentRegistry::Register<UpWallGameOver>("UpWallGameOver");
    ComponentRegistry::Register<SpriteAnim>("SpriteAnim");
    ComponentRegistry::Register<NxAdManager>("NxAdManager");
    ComponentRegistry::Register<UnionAdTest>("UnionAdTest");
}
