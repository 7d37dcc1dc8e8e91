// The engine's services for one run, chosen once at start-up: the save-data store, the HTTP
// client, the device, the audio output (desktop or headless) and the simulated ad network,
// installed behind the facades the game calls. Made after the window and gone before it, as the
// window owns SDL itself.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

class Engine;
class KeyValueStore;
class HttpClient;
class DeviceServices;
class AudioDriver;
class AdNetwork;
class MuteableAudioDriver;

class Services {
public:
    Services(Engine& engine, const LaunchOptions& options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The runner's `network` step: offline, wifi or mobile.
    void SetNetworkOverride(const std::string& state);
    /// The window's M key: silences every sound or brings them back, and remembers the choice in
    /// the save data ("Muted") for the next run in a window.
    void ToggleMute();
    bool muted() const;

    /// The save-data key of the mute choice.
    static constexpr const char* kMutedKey = "Muted";

private:
    std::unique_ptr<KeyValueStore> prefs_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<AudioDriver> audio_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<MuteableAudioDriver> mute_;
};
