/*
 * Reads the network state from the machine's interfaces and opens web pages by starting the opener
 * as a child process. Reachability scans afresh on each call unless an override is set, so no
 * state can go stale. OpenURL checks the address, spawns the opener and leaves the child to a
 * detached thread, so the game does not wait for it.
 */
#include "platform/drivers/sdl/DesktopDevice.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Printable.h"

extern char** environ;

DesktopDevice::DesktopDevice(const DeviceSettings& settings, std::string opener)
    : ConfiguredDevice(settings), opener_(std::move(opener)) {}

NetworkReachability DesktopDevice::Reachability() {
    if (networkOverride()) return *networkOverride();
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        Debug::LogError(std::string("Device: cannot list network interfaces: ") + std::strerror(errno));
        return NetworkReachability::NotReachable;
    }
    bool connected = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !connected; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address; reading its family would
        // dereference null.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const bool up = (entry->ifa_flags & IFF_UP) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        connected = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(interfaces);
    return connected ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool DesktopDevice::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) return false;

    // The child starts with no blocked signals and reads nothing from the game's input.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    // Without this flag the mask set above is ignored and the child inherits the calling thread's.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    // argv needs writable char pointers, hence the copies. The address is one argument that no
    // shell parses, so an "&" in its query stays plain text.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so the message below uses that and not errno.
    const int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        Debug::LogError("OpenURL: cannot start " + opener_ + ": " + std::strerror(error));
        return false;
    }

    try {
        // The pid is captured by value because the thread outlives this call. Without waitpid the
        // ended opener would stay a zombie while the game runs; a wait interrupted by a signal is
        // repeated.
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& failure) {
        // The opener is already running at this point, so the failure is only logged and the call
        // still returns true.
        Debug::LogError(std::string("OpenURL: cannot start a thread to reap the opener: ") + failure.what());
    }
    Debug::Log("OpenURL: " + Printable(url));
    return true;
}
