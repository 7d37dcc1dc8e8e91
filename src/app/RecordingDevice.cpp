#include "app/RecordingDevice.h"

RecordingDevice::RecordingDevice(DeviceServices& inner, std::function<void(const std::string&)> onChange)
    : inner_(inner), onChange_(std::move(onChange)), initial_(inner.Reachability()), seen_(initial_) {}

const char* RecordingDevice::Word(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "offline";
        case NetworkReachability::ViaCarrierDataNetwork:
            return "mobile";
        case NetworkReachability::ViaLocalAreaNetwork:
            break;
    }
    return "wifi";
}

NetworkReachability RecordingDevice::Reachability() {
    if (fresh_) return seen_;
    fresh_ = true;
    const NetworkReachability now = inner_.Reachability();
    if (now != seen_ && onChange_) onChange_(Word(now));
    seen_ = now;
    return seen_;
}
