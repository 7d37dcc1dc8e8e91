#include "services/AndroidPermissionMsg.h"

#include "framework/WaitTimeManager.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

void AndroidPermissionMsg::StartCheckPermission() {
    for (const std::string& permission : permissionList)
        if (!Device::HasPermission(permission)) Device::RequestPermission(permission);
}

void AndroidPermissionMsg::Get(const std::string& type, float time) {
    std::string current = type;
    while (true) {
        if (!Device::HasPermission(current)) {
            Debug::Log("before " + current);
            Device::RequestPermission(current);
            Debug::Log("after " + current);
            WaitTimeManager::WaitTime(time, [current, time] { Get(current, time); });
        }
        if (index >= static_cast<int>(permissionList.size()) - 1) return;
        ++index;
        current = permissionList[static_cast<size_t>(index)];
    }
}

void AndroidPermissionMsg::ResetForTests() {
    permissionList.clear();
    hasPermission = false;
    index = 0;
}
