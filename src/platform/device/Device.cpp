#include "platform/device/Device.h"

#include <cctype>

#include "platform/core/Debug.h"
#include "platform/core/Printable.h"

namespace {

/// Stands in while no driver is installed.
class MissingDevice : public DeviceServices {
public:
    int Platform() override { return 0; }
    RunningPlatform Running() override { return RunningPlatform::Desktop; }
    std::string AppVersion() override { return MITOSIS_VERSION; }
    NetworkReachability Reachability() override { return NetworkReachability::NotReachable; }
    bool SetNetworkOverride(const std::string&) override { return false; }
    bool OpenURL(const std::string&) override { return false; }
    bool HasPermission(const std::string&) override { return false; }
    void RequestPermission(const std::string&) override {}
};

DeviceServices& Services() { return Service<DeviceServices>::Get(); }

std::string Lowercase(std::string text) {
    // std::tolower is undefined for negative values, which a plain char holds for bytes from 0x80
    // on where char is signed; hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns false in every case, so a check can log its reason and refuse in one statement.
bool Refuse(const std::string& url, const char* why) {
    Debug::LogError("OpenURL: refused \"" + Printable(url) + "\": " + why);
    return false;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    if (url.empty()) return Refuse(url, "empty address");
    // The bytes are read as unsigned: as negative chars, those from 0x80 on would fall under the
    // 0x20 limit and UTF-8 addresses would be refused.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return Refuse(url, "spaces or control characters");
    }
    // Only the scheme is compared in lower case. Lowercase keeps the length, so offsets found in
    // the copy also hold in url.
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
        // No branch has assigned anything by now, so the caller's previous override stays in
        // force.
        return false;
    }
    return true;
}

const char* NetworkOverrideWord(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "offline";
        case NetworkReachability::ViaCarrierDataNetwork:
            return "mobile";
        // Leaves the switch for the return below it, so the function also has a result for a value
        // outside the enumerators.
        case NetworkReachability::ViaLocalAreaNetwork:
            break;
    }
    return "wifi";
}

DeviceServices& MissingService<DeviceServices>::Fallback() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static MissingDevice missing;
    return missing;
}

int Device::Platform() { return Services().Platform(); }

RunningPlatform Device::Running() { return Services().Running(); }

std::string Device::AppVersion() { return Services().AppVersion(); }

NetworkReachability Device::Reachability() { return Services().Reachability(); }

bool Device::SetNetworkOverride(const std::string& value) { return Services().SetNetworkOverride(value); }

bool Device::OpenURL(const std::string& url) { return Services().OpenURL(url); }

bool Device::HasPermission(const std::string& name) { return Services().HasPermission(name); }

void Device::RequestPermission(const std::string& name) { Services().RequestPermission(name); }
