/*
 * Maps the device's reachability to yes or no, logging on each path; whatever is neither mobile
 * data nor WiFi ends at the final false.
 */
#include "framework/NetworkTool.h"

#include "platform/core/Debug.h"
#include "platform/device/Device.h"

bool NetworkTool::IsNetworkReachability() {
    switch (Device::Reachability()) {
        case NetworkReachability::ViaCarrierDataNetwork:
            Debug::Log("当前使用的是移动网络");
            return true;
        case NetworkReachability::ViaLocalAreaNetwork:
            Debug::Log("当前使用的是：WiFi");
            return true;
        case NetworkReachability::NotReachable:
            break;
    }
    Debug::Log("当前没有联网，请您先联网后再进行操作！");
    return false;
}
