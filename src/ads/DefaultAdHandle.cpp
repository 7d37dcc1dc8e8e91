/*
 * Logs each ad event and passes just the reward on, through the shared hub, so this handler never
 * needs to know who grants it.
 */
#include "ads/DefaultAdHandle.h"

#include "framework/NxDelegateMgr.h"
#include "platform/core/Debug.h"

void DefaultAdHandle::OnAdIsLoaded() {
    Debug::Log(adId + "  DefaultAdHandle 广告加载完成");
}

void DefaultAdHandle::OnAdShow() {
    Debug::Log(adId + "  DefaultAdHandle 广告显示");
}

void DefaultAdHandle::OnAdFailedToLoad() {
    Debug::Log(adId + "  DefaultAdHandle 广告加载失败");
}

void DefaultAdHandle::OnAdFailedToShow() {
    Debug::Log(adId + "  DefaultAdHandle 广告显示失败");
}

void DefaultAdHandle::OnAdClosed() {
    Debug::Log(adId + "  DefaultAdHandle 广告关闭");
}

void DefaultAdHandle::OnRewardUser() {
    Debug::Log("DefaultAdHandle 奖励用户 广告ID " + adId);
    // Runs inside the SDK's video-complete call-back; NxAdManager's handler just sets a flag there
    // and leaves the granting to its Update.
    NxDelegateMgr::Instance().adCallBackEvent.Invoke();
}

void DefaultAdHandle::OnAdSkipped() {
    Debug::Log(adId + "  OnAdSkipped 广告显示");
}
