// Test support: mounts for tests that need a full or a read-only file system, also when they run as
// root (where file modes stop no write). The mounts are made in the test process's own mount
// namespace, so that nothing outlives the process, and are undone when the object goes.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

class ScratchMounts {
public:
    ScratchMounts() = default;
    ~ScratchMounts() {
        for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
    }
    ScratchMounts(const ScratchMounts&) = delete;
    ScratchMounts& operator=(const ScratchMounts&) = delete;

    /// Mounts a tmpfs of `bytes` over the existing directory; false (see error()) when not allowed.
    bool Tmpfs(const std::string& directory, size_t bytes) {
        if (!EnterPrivateNamespace()) return false;
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return Failed("cannot mount a tmpfs on " + directory);
        mounted_.push_back(directory);
        return true;
    }

    /// Makes an existing file or directory read-only by bind-mounting it read-only over itself.
    bool ReadOnly(const std::string& path) {
        if (!EnterPrivateNamespace()) return false;
        if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return Failed("cannot bind-mount " + path);
        mounted_.push_back(path);
        if (mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return Failed("cannot remount " + path + " read-only");
        return true;
    }

    const std::string& error() const { return error_; }

private:
    /// Once per process: a mount namespace of its own whose mounts do not propagate back.
    bool EnterPrivateNamespace() {
        static const std::string failure = [] {
            if (unshare(CLONE_NEWNS) != 0)
                return std::string("cannot unshare the mount namespace: ") + std::strerror(errno);
            if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("cannot make the mounts private: ") + std::strerror(errno);
            return std::string();
        }();
        error_ = failure;
        return failure.empty();
    }
    bool Failed(const std::string& what) {
        error_ = what + ": " + std::strerror(errno);
        return false;
    }

    std::vector<std::string> mounted_;
    std::string error_;
};
