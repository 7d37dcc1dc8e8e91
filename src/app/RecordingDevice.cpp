/*
 * Caches one network answer until NewFrame asks for a fresh one, and calls onChange_ only when
 * that differs from the last.
 */
#include "app/RecordingDevice.h"

// initial_ is declared before seen_, so it is already set when seen_ copies it.
RecordingDevice::RecordingDevice(DeviceServices& inner, std::function<void(const std::string&)> onChange)
    : inner_(inner), onChange_(std::move(onChange)), initial_(inner.Reachability()), seen_(initial_) {}

NetworkReachability RecordingDevice::Reachability() {
    if (fresh_) return seen_;
    fresh_ = true;
    const NetworkReachability now = inner_.Reachability();
    if (now != seen_ && onChange_) onChange_(NetworkOverrideWord(now));
    seen_ = now;
    return seen_;
}
