#include "platform/device/Device.h"

#include <cctype>

#include "platform/core/Debug.h"
#include "platform/core/Printable.h"

namespace {

DeviceServices* current = nullptr;
bool reportedMissing = false;

DeviceServices* Services() {
    if (current == nullptr && !reportedMissing) {
        reportedMissing = true;
        Debug::LogError("Device: no device driver installed; answering with defaults");
    }
    return current;
}

std::string Lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Refuse(const std::string& url, const char* why) {
    Debug::LogError("OpenURL: refused \"" + Printable(url) + "\": " + why);
    return false;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    if (url.empty()) return Refuse(url, "empty address");
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return Refuse(url, "spaces or control characters");
    }
    const std::string lower = Lowercase(url);
    size_t schemeEnd = 0;
    if (lower.starts_with("http://"))
        schemeEnd = 7;
    else if (lower.starts_with("https://"))
        schemeEnd = 8;
    else
        return Refuse(url, "only http and https addresses are opened");
    const size_t hostEnd = url.find_first_of("/?#", schemeEnd);
    if (hostEnd == schemeEnd || schemeEnd == url.size()) return Refuse(url, "no host");
    return true;
}

bool ParseNetworkOverride(const std::string& value, std::optional<NetworkReachability>& reachability) {
    const std::string word = Lowercase(value);
    if (word.empty())
        reachability.reset();
    else if (word == "offline")
        reachability = NetworkReachability::NotReachable;
    else if (word == "wifi")
        reachability = NetworkReachability::ViaLocalAreaNetwork;
    else if (word == "mobile")
        reachability = NetworkReachability::ViaCarrierDataNetwork;
    else {
        Debug::LogError("Device: unknown network override \"" + Printable(value) +
                        "\" (expected offline, wifi or mobile)");
        return false;
    }
    return true;
}

void Device::Use(DeviceServices* services) {
    current = services;
    reportedMissing = false;
}

DeviceServices* Device::Current() {
    return current;
}

int Device::Platform() {
    DeviceServices* services = Services();
    return services ? services->Platform() : 0;
}

RunningPlatform Device::Running() {
    DeviceServices* services = Services();
    return services ? services->Running() : RunningPlatform::Desktop;
}

std::string Device::AppVersion() {
    DeviceServices* services = Services();
    return services ? services->AppVersion() : MITOSIS_VERSION;
}

NetworkReachability Device::Reachability() {
    DeviceServices* services = Services();
    return services ? services->Reachability() : NetworkReachability::NotReachable;
}

bool Device::SetNetworkOverride(const std::string& value) {
    DeviceServices* services = Services();
    return services ? services->SetNetworkOverride(value) : false;
}

bool Device::OpenURL(const std::string& url) {
    DeviceServices* services = Services();
    return services ? services->OpenURL(url) : false;
}

bool Device::HasPermission(const std::string& name) {
    DeviceServices* services = Services();
    return services ? services->HasPermission(name) : false;
}

void Device::RequestPermission(const std::string& name) {
    if (DeviceServices* services = Services()) services->RequestPermission(name);
}
