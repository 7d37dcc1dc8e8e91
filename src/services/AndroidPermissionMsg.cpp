/*
 * Checks permissions against the device and requests the missing ones. The list and the walk's
 * position live in the game session, so separate calls to Get, delayed ones included, share and
 * advance the same walk.
 */
#include "services/AndroidPermissionMsg.h"

#include "framework/GameSession.h"
#include "framework/WaitTimeManager.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

std::vector<std::string>& AndroidPermissionMsg::permissionList() {
    return GameSession::Of<Walk>().permissionList;
}

void AndroidPermissionMsg::StartCheckPermission() {
    for (const std::string& permission : permissionList())
        if (!Device::HasPermission(permission)) Device::RequestPermission(permission);
}

void AndroidPermissionMsg::Get(const std::string& type, float time) {
    std::string current = type;
    while (true) {
        if (!Device::HasPermission(current)) {
            Debug::Log("before " + current);
            Device::RequestPermission(current);
            Debug::Log("after " + current);
            // The retry is scheduled and the loop moves on without waiting for an answer.
            WaitTimeManager::WaitTime(time, [current, time] { Get(current, time); });
        }
        Walk& walk = GameSession::Of<Walk>();
        // With three entries and index 0, one call goes on to entries 1 and 2, then returns. The
        // cast to int makes an empty list give -1, which also returns.
        if (walk.index >= static_cast<int>(walk.permissionList.size()) - 1) return;
        ++walk.index;
        current = walk.permissionList[static_cast<size_t>(walk.index)];
    }
}
