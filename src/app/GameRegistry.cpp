// Registers every component type that templates and scenes may name.
#include "app/GameRegistry.h"

#include "ads/AdManager.h"
#include "ads/NxAdManager.h"
#include "ads/UnionAdTest.h"
#include "framework/DelayDestoryObj.h"
#include "framework/NxBgMuSicManager.h"
#include "framework/NxDontDestroyOnLoad.h"
#include "framework/NxMyDebugManager.h"
#include "framework/NxSoundPlay.h"
#include "framework/WaitTimeManagerTest.h"
#include "gameplay/DestoryBall.h"
#include "gameplay/Hole.h"
#include "gameplay/TipKuang.h"
#include "gameplay/ToolScriptHolder.h"
#include "gameplay/UpWallGameOver.h"
#include "gameplay/WordSceneScript.h"
#include "platform/assets/ComponentRegistry.h"
#include "screens/ButtonClickEvents.h"
#include "screens/CameraAdjust.h"
#include "screens/CubeTest.h"
#include "screens/FPSCounter.h"
#include "screens/FirstSceneScript.h"
#include "screens/GameOverPanel.h"
#include "screens/GetObjNewPosition.h"
#include "screens/GetScoreAnim.h"
#include "screens/LogoPanel.h"
#include "screens/LogoSceneScript.h"
#include "screens/MyTest.h"
#include "screens/ScaleUIPanelAnim.h"
#include "screens/SpriteAnim.h"
#include "screens/SpriteColorAnim.h"
#include "screens/WordScenePanel.h"
#include "screens/WordSceneTool.h"
#include "services/NetworkPanel.h"
#include "services/UpdateVersionPanel.h"
#include "services/VersionControl.h"

// Each line pairs a C++ type with the string that looks it up, and the two are spelled alike, odd
// spellings such as DelayDestoryObj included. The compiler checks the type but not the string.
// Renaming a class therefore means leaving its string alone, or changing every template and scene
// that names it in the same step.
void RegisterGameComponents() {
    // The one line here that registers nothing. It is a static call, so it needs no AdManager
    // object, and it runs each time this function does.
    AdManager::ConnectRewardedAds();
    ComponentRegistry::Register<NxDontDestroyOnLoad>("NxDontDestroyOnLoad");
    ComponentRegistry::Register<NxMyDebugManager>("NxMyDebugManager");
    ComponentRegistry::Register<DelayDestoryObj>("DelayDestoryObj");
    ComponentRegistry::Register<NxSoundPlay>("NxSoundPlay");
    ComponentRegistry::Register<NxBgMuSicManager>("NxBgMuSicManager");
    ComponentRegistry::Register<ToolScriptHolder>("ToolScriptHolder");
    // Types whose names end in Test are registered on the same footing as the rest, so a scene may
    // name them. Dropping such a line takes the name away from this list.
    ComponentRegistry::Register<WaitTimeManagerTest>("WaitTimeManagerTest");
    ComponentRegistry::Register<TipKuang>("TipKuang");
    ComponentRegistry::Register<WordSceneScript>("WordSceneScript");
    ComponentRegistry::Register<Hole>("Hole");
    ComponentRegistry::Register<DestoryBall>("DestoryBall");
    ComponentRegistry::Register<UpWallGameOver>("UpWallGameOver");
    ComponentRegistry::Register<SpriteAnim>("SpriteAnim");
    // NxAdManager is a component and is registered by name, while AdManager appears here only
    // through its static call above.
    ComponentRegistry::Register<NxAdManager>("NxAdManager");
    ComponentRegistry::Register<UnionAdTest>("UnionAdTest");
    ComponentRegistry::Register<FirstSceneScript>("FirstSceneScript");
    ComponentRegistry::Register<WordSceneTool>("WordSceneTool");
    ComponentRegistry::Register<LogoSceneScript>("LogoSceneScript");
    ComponentRegistry::Register<LogoPanel>("LogoPanel");
    ComponentRegistry::Register<WordScenePanel>("WordScenePanel");
    ComponentRegistry::Register<GetScoreAnim>("GetScoreAnim");
    ComponentRegistry::Register<GameOverPanel>("GameOverPanel");
    ComponentRegistry::Register<CameraAdjust>("CameraAdjust");
    ComponentRegistry::Register<GetObjNewPosition>("GetObjNewPosition");
    ComponentRegistry::Register<ScaleUIPanelAnim>("ScaleUIPanelAnim");
    ComponentRegistry::Register<SpriteColorAnim>("SpriteColorAnim");
    ComponentRegistry::Register<ButtonClickEvents>("ButtonClickEvents");
    ComponentRegistry::Register<FPSCounter>("FPSCounter");
    ComponentRegistry::Register<CubeTest>("CubeTest");
    ComponentRegistry::Register<MyTest>("MyTest");
    ComponentRegistry::Register<NetworkPanel>("NetworkPanel");
    ComponentRegistry::Register<VersionControl>("VersionControl");
    // A new component needs its header included above and a line of its own in this list.
    // Including the header alone does not make its name known.
    ComponentRegistry::Register<UpdateVersionPanel>("UpdateVersionPanel");
}
