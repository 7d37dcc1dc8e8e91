// MyTool's shortcuts to the UI panel manager and the scene loader.
#include "framework/NxSceneMgr.h"
#include "framework/NxUIMgr.h"
#include "framework/UIPanelLayer.h"
#include "gameplay/MyTool.h"

void MyTool::OpenUIPanel(const std::string& uIPanelName) {
    // Callers give only the name; the layer is looked up here, while closing needs none.
    NxUIMgr::Instance().OpenUI(uIPanelName, GetUIPanelLayer(uIPanelName));
}

void MyTool::CloseUIPanel(const std::string& uIPanelName) {
    NxUIMgr::Instance().CloseUI(uIPanelName);
}

void MyTool::ChangeScene(const std::string& sceneName) {
    NxSceneMgr::Instance().ChangeScene(sceneName);
}

// A panel missing from the table is opened on layer 0, so one that belongs on another layer must
// be listed there.
int MyTool::GetUIPanelLayer(const std::string& uIPanelName) {
    auto layer = UIPanelLayer::uIPanelLayer.find(uIPanelName);
    return layer != UIPanelLayer::uIPanelLayer.end() ? layer->second : 0;
}
