// The run's device as a replay sees it: every call goes to the device behind it, but the network
// is read once a frame and that one answer holds for the whole frame, so that a recorded run and
// its replay see the same network on the same frames. A change is passed on as a `network` step.
#pragma once

#include <functional>
#include <string>

#include "platform/device/Device.h"

class RecordingDevice : public DeviceServices {
public:
    /// `inner` must outlive this device. The network is read once now: the state the run starts in.
    RecordingDevice(DeviceServices& inner, std::function<void(const std::string&)> onChange);

    /// The network the run started in, as its override word (offline, mobile or wifi).
    const char* initial() const { return NetworkOverrideWord(initial_); }
    /// A new frame: the next question about the network reads the device again.
    void NewFrame() { fresh_ = false; }

    int Platform() override { return inner_.Platform(); }
    RunningPlatform Running() override { return inner_.Running(); }
    std::string AppVersion() override { return inner_.AppVersion(); }
    NetworkReachability Reachability() override;
    bool SetNetworkOverride(const std::string& value) override { return inner_.SetNetworkOverride(value); }
    bool OpenURL(const std::string& url) override { return inner_.OpenURL(url); }
    bool HasPermission(const std::string& name) override { return inner_.HasPermission(name); }
    void RequestPermission(const std::string& name) override { inner_.RequestPermission(name); }

private:
    DeviceServices& inner_;
    std::function<void(const std::string&)> onChange_;
    NetworkReachability initial_;
    NetworkReachability seen_;  ///< this frame's answer
    bool fresh_ = true;         ///< seen_ was read in this frame (before the first frame: at start)
};
