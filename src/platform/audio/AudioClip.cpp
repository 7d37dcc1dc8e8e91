/*
 * Turns a resource path into a shared clip description by walking the chunks of a WAV file,
 * without touching the samples. Load finds the file, answers from a process-wide cache keyed by
 * file path and calls FromFile only for a file not yet in it; a file that fails to parse is cached
 * as null. FromFile checks the RIFF header, remembers the format chunk and builds the clip on
 * reaching the data chunk, so the format has to come first. The cache is used without a lock,
 * which relies on calls coming from one thread.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Service.h"

namespace {

// Assembles a little-endian number from its last byte down, whatever the byte order of the host:
// bytes 44 AC 00 00 give 0xAC44, which is 44100. A count above 4 would not fit the result.
uint32_t ReadLe(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

/// Clips by file, so that every source playing "Sounds/divide" shares one clip.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    // Made on first use. Entries are not removed here, so a loaded clip stays in memory and a
    // later change to its file goes unnoticed.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    const std::optional<std::string> file = Service<Resources>::Get().FindFile(path, {".wav"});
    auto& cache = Cache();
    if (!file) {
        // Said once per sound and assets folder; a file that turns up later is still found.
        const std::string where = Service<Resources>::Get().assetsDir() + "/" + std::string(path);
        // emplace reports true only for a first insertion, so the marker entry itself remembers
        // that the line was logged. The suffix keeps it apart from the keys of real files.
        if (cache.emplace(where + " (missing)", nullptr).second)
            Debug::LogError("AudioClip: sound '" + std::string(path) + "' not found (no .wav under " +
                            Service<Resources>::Get().assetsDir() + ")");
        return nullptr;
    }
    // A hit may hold null, the mark of a file that failed to parse earlier; it is returned without
    // another read or log line.
    if (auto it = cache.find(*file); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<const AudioClip> clip = FromFile(path, *file, error);
    if (!clip) {
        // Kept as none, so that a broken sound is said once and not at every play.
        Debug::LogError("AudioClip: sound '" + std::string(path) + "' is unreadable (" + *file +
                        "): " + error);
        cache.emplace(*file, nullptr);
        return nullptr;
    }
    cache.emplace(*file, clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(std::string_view path, const std::string& file,
                                                     std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code sizeError;
    // The real size bounds the chunk walk and the sample count below. The error_code overload
    // reports a missing file without throwing.
    const uintmax_t fileSize = std::filesystem::file_size(file, sizeError);
    std::array<unsigned char, 12> riff{};
    if (!in || sizeError || !in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data()) + 8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    // Walk the chunks for the format and the size of the sample data; others (LIST...) are skipped.
    uint32_t format = 0, channels = 0, frequency = 0, bytesPerSecond = 0, blockAlign = 0;
    bool haveFormat = false;
    uintmax_t position = 12;
    // A chunk header takes 8 bytes, so a shorter remainder ends the walk. Positions have at least
    // 64 bits, so adding a 32-bit chunk size does not wrap round.
    while (position + 8 <= fileSize) {
        std::array<unsigned char, 8> header{};
        in.seekg(static_cast<std::streamoff>(position));
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) break;
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        const uintmax_t size = ReadLe(header.data() + 4, 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            // Only the first 16 bytes matter. A longer format chunk is accepted, and its rest is
            // passed over because each round seeks to an absolute position.
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
                error = "short format chunk";
                return nullptr;
            }
            format = ReadLe(fmt.data(), 2);
            channels = ReadLe(fmt.data() + 2, 2);
            frequency = ReadLe(fmt.data() + 4, 4);
            bytesPerSecond = ReadLe(fmt.data() + 8, 4);
            blockAlign = ReadLe(fmt.data() + 12, 2);
            haveFormat = true;
        } else if (id == "data") {
            // Without a format the data cannot be measured; leaving the loop here leads to the "no
            // format chunk" error at the end.
            if (!haveFormat) break;
            // 1 integer PCM, 3 float, 0xFFFE extensible (PCM or float inside).
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "sample format " + std::to_string(format) + " is not PCM";
                return nullptr;
            }
            // blockAlign and frequency are divisors below, so zeros have to be turned away first.
            if (channels == 0 || frequency == 0 || bytesPerSecond == 0 || blockAlign == 0) {
                error = "format chunk has a zero field";
                return nullptr;
            }
            // A file cut short keeps what it has; whole frames only.
            const uintmax_t available = std::min<uintmax_t>(size, fileSize - (position + 8));
            // For 16-bit stereo at 44100 Hz blockAlign is 4: 176402 available bytes give 44100
            // frames, the 2 odd bytes are dropped, and the length is 1 second.
            const uintmax_t frames = available / blockAlign;
            auto clip = std::shared_ptr<AudioClip>(new AudioClip());
            clip->path_ = std::string(path);
            const size_t slash = clip->path_.rfind('/');
            clip->name_ = slash == std::string::npos ? clip->path_ : clip->path_.substr(slash + 1);
            clip->file_ = file;
            clip->frequency_ = static_cast<int>(frequency);
            clip->channels_ = static_cast<int>(channels);
            clip->length_ = static_cast<double>(frames) / frequency;
            return clip;
        }
        // A chunk of size 5 moves the position by 14: 8 for the header, 5 for the data and 1 for
        // the padding.
        position += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no sample data" : "no format chunk before the sample data";
    return nullptr;
}
