/*
 * Checks the device services, such as opening addresses, network state, platform, version and
 * permissions, on the headless and the desktop driver and through the static Device facade. The
 * headless driver records requests so that tests can read them back, while the desktop driver
 * starts a real opener process, for which one test substitutes a shell script. Refusals are
 * checked by their return value and by the number of error lines an ErrorLog collects. The last
 * test installs a driver for the length of a block and then uses the facade with none.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/device/Device.h"
#include "platform/drivers/headless/HeadlessDevice.h"
#include "platform/drivers/sdl/DesktopDevice.h"
#include "support/ErrorLog.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct UrlCase {
    std::string url;
    bool accepted;
};

// Addresses with the expected verdict, shared by the check itself and both drivers. Accepted ones
// have the scheme http or https in any letter case, a host, and no spaces or control characters.
// Shell characters and non-ASCII letters are allowed, since the address is never meant to pass
// through a shell.
const std::vector<UrlCase>& UrlCases() {
    static const std::vector<UrlCase> cases = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"Http://example.com:8080/x", true},
        {"https://example.com/?a=1&b=$(touch%20pwned);`id`|x", true},
        {"https://例子.测试/页面", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"data:text/html,<b>x</b>", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https://exa mple.com/", false},
        {" https://example.com/", false},
        {"https://example.com/\nrm -rf ~", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/") + '\0' + "x", false},
        {"https://example.com/\x7f", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http:/example.com", false},
        {"httpx://example.com", false},
        {"-https://example.com", false},
    };
    return cases;
}

/// The file's text; "" when it cannot be read (a process may exit while its /proc entry is read).
std::string ReadText(const std::string& path) {
    // A file that does not open simply reads as empty; the catch covers a stream buffer that
    // throws when a read fails later.
    try {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::exception&) {
        return {};
    }
}

/// Children of this process that have exited but were not reaped.
int ZombieChildren() {
    int zombies = 0;
    const pid_t self = getpid();
    std::error_code ec;
    // Uses the error-code forms, which do not throw, because processes come and go while the
    // directory is listed.
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        // Only entries whose names are all digits are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadText((entry.path() / "stat").string());
        // The last ')' is taken because the command name may itself contain spaces and
        // parentheses.
        const size_t close = stat.rfind(')');
        // The text must reach as far as the parent's pid. In "12 (sh) Z 7" the parenthesis is at
        // 6, the state at 8 and the pid at 10.
        if (close == std::string::npos || close + 4 >= stat.size()) continue;
        // After "pid (comm) " come the state letter and the parent's pid.
        const char state = stat[close + 2];
        const pid_t parent = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
        zombies += parent == self && state == 'Z';
    }
    return zombies;
}

template <typename Done>
bool WaitFor(Done done) {
    // Polls for at least 30 seconds (3000 times 10 ms) before giving up, then asks once more after
    // the last sleep. A condition that holds early returns at once, so the long limit costs time
    // only on failure.
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return done();
}

}  // namespace

TEST(Device, OpensOnlyWellFormedHttpAndHttpsAddressesAndLogsEachRefusal) {
    HeadlessDevice headless;
    // The opener path does not exist, so even a wrongly accepted address could not start a
    // browser.
    DesktopDevice desktop({}, "/nonexistent/opener-never-run");
    std::vector<std::string> expectedOpened;
    for (const UrlCase& c : UrlCases()) {
        SCOPED_TRACE("url: " + c.url);
        ErrorLog errors;
        EXPECT_EQ(IsOpenableUrl(c.url), c.accepted);
        EXPECT_EQ(errors.count(), c.accepted ? 0 : 1);
        EXPECT_EQ(headless.OpenURL(c.url), c.accepted);
        if (c.accepted) expectedOpened.push_back(c.url);
        // The desktop driver would start a browser for accepted addresses; only refusals go to it.
        if (!c.accepted) {
            EXPECT_FALSE(desktop.OpenURL(c.url));
            // One line each from IsOpenableUrl, the headless driver and the desktop driver. The
            // log is new for each address, so the counts do not add up across cases.
            EXPECT_EQ(errors.count(), 3);
        }
    }
    EXPECT_EQ(headless.OpenedUrls(), expectedOpened);
}

TEST(HeadlessDevice, TellsTheListenerAboutEachAcceptedAddressOnly) {
    HeadlessDevice device;
    std::vector<std::string> heard;
    device.SetUrlListener([&](const std::string& url) { heard.push_back(url); });
    EXPECT_TRUE(device.OpenURL("https://example.com/store"));
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(device.OpenURL("https://example.com/store"));
    // The same address opened twice is reported twice; repeats are not merged.
    EXPECT_EQ(heard, (std::vector<std::string>{"https://example.com/store", "https://example.com/store"}));
}

TEST(DesktopDevice, HandsTheAddressToTheOpenerAsOneArgumentAndReapsIt) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path directory = fs::path(testing::TempDir()) / ("mitosis_opener_" + std::to_string(getpid()));
    fs::create_directories(directory);
    const std::string script = (directory / "opener").string();
    const std::string output = (directory / "arguments").string();
    {
        // The block closes the script before it is run; Linux refuses to execute a file that is
        // still open for writing. The script writes the number of arguments and then each one to a
        // temporary file and renames it, so the output file is complete as soon as it exists.
        std::ofstream out(script);
        out << "#!/bin/sh\n"
            << "printf '%s\\n' \"$#\" \"$@\" > '" << output << ".tmp'\n"
            << "mv '" << output << ".tmp' '" << output << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    // Contains '&', ';', '|', backquotes and "$(", which a shell would act on. The count 1 and the
    // unchanged text below show that none took part.
    const std::string url = "https://example.com/?a=1&b=$(touch%20pwned);`id`|x";

    DesktopDevice device({}, script);
    ASSERT_TRUE(device.OpenURL(url));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(output); }));
    EXPECT_EQ(ReadText(output), "1\n" + url + "\n");
    // The script may still be running when its output appears, and reaping follows its exit, so
    // this has to be polled as well.
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));

    fs::remove_all(directory);
}

TEST(DesktopDevice, ReportsAnOpenerThatCannotBeStarted) {
    DesktopDevice device({}, "/nonexistent/opener");
    ErrorLog errors;
    // The address is well formed, so the one error comes from the failed start, which must reach
    // the caller as false.
    EXPECT_FALSE(device.OpenURL("https://example.com/"));
    EXPECT_EQ(errors.count(), 1);
}

TEST(Device, NetworkOverrideReplacesTheRealStateUntilCleared) {
    struct Case {
        const char* value;
        bool accepted;
        NetworkReachability expected;
    };
    // The order matters, because overrides carry over from case to case: the refused "satellite"
    // must leave the "mobile" before it in force.
    const Case cases[] = {
        {"offline", true, NetworkReachability::NotReachable},
        {"mobile", true, NetworkReachability::ViaCarrierDataNetwork},
        {"satellite", false, NetworkReachability::ViaCarrierDataNetwork},
        {"wifi", true, NetworkReachability::ViaLocalAreaNetwork},
        {"OFFLINE", true, NetworkReachability::NotReachable},
        {"Mobile", true, NetworkReachability::ViaCarrierDataNetwork},
    };
    HeadlessDevice headless;
    DesktopDevice desktop;
    // Taken from a separate driver without an override, as the state the other must return to once
    // its own is cleared.
    const NetworkReachability realDesktop = DesktopDevice().Reachability();
    EXPECT_NE(realDesktop, NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(headless.Reachability(), NetworkReachability::ViaLocalAreaNetwork);

    for (DeviceServices* device :
         {static_cast<DeviceServices*>(&headless), static_cast<DeviceServices*>(&desktop)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            ErrorLog errors;
            EXPECT_EQ(device->SetNetworkOverride(c.value), c.accepted);
            EXPECT_EQ(device->Reachability(), c.expected);
            EXPECT_EQ(errors.count(), c.accepted ? 0 : 1);
        }
    }
    // An empty text is accepted and clears the override; it is not refused as an unknown name.
    EXPECT_TRUE(headless.SetNetworkOverride(""));
    EXPECT_EQ(headless.Reachability(), NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(desktop.SetNetworkOverride(""));
    EXPECT_EQ(desktop.Reachability(), realDesktop);

    // An override given in the settings holds from construction, without a call to
    // SetNetworkOverride.
    DeviceSettings settings;
    settings.networkOverride = "mobile";
    EXPECT_EQ(HeadlessDevice(settings).Reachability(), NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(DesktopDevice(settings).Reachability(), NetworkReachability::ViaCarrierDataNetwork);
}

TEST(Device, PlatformAndVersionComeFromSettingsElseTheBuild) {
    DeviceSettings custom;
    custom.platform = 3;
    custom.appVersionOverride = "2.5.0";
    HeadlessDevice plainHeadless;
    DesktopDevice plainDesktop;
    HeadlessDevice customHeadless(custom);
    DesktopDevice customDesktop(custom);

    // Pins the build's version to a literal, so changing the version means changing this line too.
    EXPECT_EQ(std::string(MITOSIS_VERSION), "1.0.2");
    for (DeviceServices* device :
         {static_cast<DeviceServices*>(&plainHeadless), static_cast<DeviceServices*>(&plainDesktop)}) {
        EXPECT_EQ(device->Platform(), 0);
        EXPECT_EQ(device->AppVersion(), MITOSIS_VERSION);
    }
    for (DeviceServices* device :
         {static_cast<DeviceServices*>(&customHeadless), static_cast<DeviceServices*>(&customDesktop)}) {
        EXPECT_EQ(device->Platform(), 3);
        EXPECT_EQ(device->AppVersion(), "2.5.0");
    }
}

TEST(Device, PermissionsAreGrantedOnDesktopAndRecordedAndGrantedOnRequestHeadless) {
    const std::string phone = "android.permission.READ_PHONE_STATE";
    const std::string storage = "android.permission.WRITE_EXTERNAL_STORAGE";
    DesktopDevice desktop;
    // Granted before anything is asked for, whereas the headless driver starts with nothing
    // granted.
    EXPECT_TRUE(desktop.HasPermission(phone));
    desktop.RequestPermission(phone);
    EXPECT_TRUE(desktop.HasPermission(phone));

    HeadlessDevice headless;
    EXPECT_FALSE(headless.HasPermission(phone));
    headless.RequestPermission(phone);
    headless.RequestPermission(storage);
    headless.RequestPermission(phone);
    EXPECT_TRUE(headless.HasPermission(phone));
    EXPECT_TRUE(headless.HasPermission(storage));
    EXPECT_FALSE(headless.HasPermission("android.permission.CAMERA"));
    // The third request is recorded although the permission was already granted, and the order is
    // kept.
    EXPECT_EQ(headless.PermissionRequests(), (std::vector<std::string>{phone, storage, phone}));
}

TEST(Device, FacadeForwardsToTheInstalledDriverAndWithoutOneLogsOnceAndReturnsDefaults) {
    DeviceSettings settings;
    settings.platform = 2;
    HeadlessDevice device(settings);
    {
        ServiceInstall<DeviceServices> installed(&device);
        EXPECT_EQ(Device::Platform(), 2);
        EXPECT_TRUE(Device::SetNetworkOverride("offline"));
        EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
        EXPECT_TRUE(Device::OpenURL("https://example.com/"));
        Device::RequestPermission("p");
        EXPECT_TRUE(Device::HasPermission("p"));
        EXPECT_EQ(device.OpenedUrls().size(), 1u);
    }

    ErrorLog errors;
    EXPECT_EQ(Device::Platform(), 0);
    EXPECT_EQ(Device::AppVersion(), MITOSIS_VERSION);
    // The headless driver would report a local network by default and this one was set to offline
    // above; with none installed the facade gives NotReachable on its own.
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Device::SetNetworkOverride("wifi"));
    EXPECT_FALSE(Device::OpenURL("https://example.com/"));
    EXPECT_FALSE(Device::HasPermission("p"));
    Device::RequestPermission("q");
    // Seven facade calls without a driver, including a refused override and a refused address,
    // leave a single line between them.
    EXPECT_EQ(errors.count(), 1);
    // Still the one address and the one permission from the block above, so none of the later
    // calls reached the driver that is no longer installed.
    EXPECT_EQ(device.OpenedUrls().size(), 1u);
    EXPECT_EQ(device.PermissionRequests().size(), 1u);
}
