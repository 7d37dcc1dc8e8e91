// What the game asks of the device it runs on: platform value, kind of machine, app version,
// network reachability, opening a web page, runtime permissions. DeviceServices is the driver
// interface (desktop, headless and web drivers, on ConfiguredDevice; Service<DeviceServices>),
// Device the static facade the game calls.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Service.h"

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// The kind of machine the game runs on (or stands in for): it picks the ad SDK's Android or iOS
/// operations.
enum class RunningPlatform { Desktop = 0, Android = 1, IOS = 2 };

/// What the settings say about the device; both drivers start from it.
struct DeviceSettings {
    /// The platform value the game reports to its servers (desktop 0).
    int platform = 0;
    /// Replaces the build's version when not empty.
    std::string appVersionOverride;
    /// "offline", "wifi" or "mobile" to pretend a network state; empty for none.
    std::string networkOverride;
    /// The machine the game runs as.
    RunningPlatform runningPlatform = RunningPlatform::Desktop;
};

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual int Platform() = 0;
    virtual RunningPlatform Running() = 0;
    virtual std::string AppVersion() = 0;
    virtual NetworkReachability Reachability() = 0;
    /// "offline", "wifi", "mobile", or "" to go back to the real state. Returns false (and logs)
    /// for anything else, keeping the previous override.
    virtual bool SetNetworkOverride(const std::string& value) = 0;
    /// Opens an http or https address in the browser; returns whether it was accepted.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool HasPermission(const std::string& name) = 0;
    virtual void RequestPermission(const std::string& name) = 0;
};

/// With no driver installed, the device answers 0, Desktop, the build's version, NotReachable,
/// false and false, and asks for nothing.
template <>
struct MissingService<DeviceServices> {
    static constexpr const char* kError = "Device: no device driver installed; answering with defaults";
    static DeviceServices& Fallback();
};

/// Calls the installed driver.
class Device {
public:
    static int Platform();
    static RunningPlatform Running();
    static std::string AppVersion();
    static NetworkReachability Reachability();
    static bool SetNetworkOverride(const std::string& value);
    static bool OpenURL(const std::string& url);
    static bool HasPermission(const std::string& name);
    static void RequestPermission(const std::string& name);
};

/// True for an address the drivers may open: http:// or https:// (any case), a host, and no
/// spaces or control characters. Logs an error naming the address when it refuses one.
bool IsOpenableUrl(const std::string& url);

/// Reads an override word: "offline", "wifi", "mobile" (any case), or "" for none. Leaves
/// `reachability` alone and returns false for anything else.
bool ParseNetworkOverride(const std::string& value, std::optional<NetworkReachability>& reachability);
/// The override word for a network state, as ParseNetworkOverride reads it back.
const char* NetworkOverrideWord(NetworkReachability reachability);
