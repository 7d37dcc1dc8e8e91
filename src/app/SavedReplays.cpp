/*
 * Puts a replay's text into a file of its own under the state folder. A save makes the folder,
 * picks a name that is not taken, writes the text under a temporary name and then renames it.
 * Whichever step fails ends the save with an empty path and a reason in the error text. An empty
 * folder, which the lookup gives without a home, is refused before the disk is touched.
 */
#include "app/SavedReplays.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/XdgFolder.h"
#include "platform/core/ClockText.h"

namespace {

/// Writes every byte and flushes them to the disk; false with errno set on failure.
bool WriteWhole(int fd, const std::string& text) {
    // One write may take only part of the text, so each pass goes on after the bytes already done;
    // EINTR just tries again.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

std::string SavedReplays::Folder() {
    const std::string base = XdgFolder("XDG_STATE_HOME", ".local/state");
    if (base.empty()) return {};
    return (std::filesystem::path(base) / "mitosis" / "replays").string();
}

std::string SavedReplays::Save(const std::string& folder, const std::string& text, std::time_t when,
                               std::string& error) {
    if (folder.empty()) {
        error = "no home folder to save in";
        return {};
    }
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = failure.message();
        return {};
    }
    const std::string stamp = LocalClockText(when, "%Y%m%d-%H%M%S");
    std::filesystem::path path;
    for (int n = 1;; ++n) {
        path = std::filesystem::path(folder) /
               ("mitosis-replay-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".txt");
        if (!std::filesystem::exists(path, failure)) break;
    }
    // The process id keeps two running copies off each other's temporary file. Being in the same
    // folder keeps the rename within one file system.
    const std::string temporary = path.string() + ".part-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason(errno);
        return {};
    }
    const bool written = WriteWhole(fd, text);
    // Kept at once, as the close that follows can overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason(!written ? writeError : !closed ? closeError : errno);
        ::unlink(temporary.c_str());
        return {};
    }
    return path.string();
}
