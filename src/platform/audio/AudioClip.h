// A sound the game can play, found by resource path ("Sounds/divide" is assets/Sounds/divide.wav).
// Only the WAV header is read here (format and length), so clips work in headless runs with no
// audio device; the driver decodes the samples when it first plays the clip.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class AudioClip {
public:
    /// The running engine's clip at a resource path, read once and kept (the same pointer for
    /// every later call). A missing or unreadable file gives none, with one error line naming it
    /// the first time it is asked for.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    /// The last element of the resource path ("divide").
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    /// The file on disk.
    const std::string& file() const { return file_; }
    /// Seconds of sound.
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

private:
    /// Reads the header of a WAV file; none (with the fault in `error`) if it is not one.
    static std::shared_ptr<const AudioClip> FromFile(std::string_view path, const std::string& file,
                                                     std::string& error);

    std::string name_;
    std::string path_;
    std::string file_;
    double length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
};
