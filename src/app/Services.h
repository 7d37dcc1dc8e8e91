// The engine's services for one run, chosen once at start-up: the save-data store, the HTTP
// client, the device, the audio output (desktop or headless) and the simulated ad network,
// each installed as its Service<T> while it lives. Made after the window and gone before it, as
// the window owns SDL itself. The drivers that differ between the desktop and the web builds come
// from BuildDrivers.h.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Service.h"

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
    // Made and installed in this order, uninstalled and destroyed in the reverse one.
    OwnedService<KeyValueStore> prefs_;
    OwnedService<HttpClient> http_;
    OwnedService<DeviceServices> device_;
    /// The output itself, played through mute_.
    std::unique_ptr<AudioDriver> audio_;
    OwnedService<AudioDriver, MuteableAudioDriver> mute_;
    OwnedService<AdNetwork> ads_;
};
