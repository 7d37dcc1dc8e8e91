// The drivers that differ between the desktop build and the web build. Each build links the one
// file that makes its own (desktop/DesktopServices.cpp or web/WebServices.cpp); Services puts
// them together with the drivers both builds share.
#pragma once

#include <memory>

#include "app/CommandLine.h"

class DeviceServices;
class HttpClient;
class KeyValueStore;
class MainThreadQueue;
struct DeviceSettings;

/// The save data of a window run without --prefs: the player's own store.
std::unique_ptr<KeyValueStore> OpenPlayerStore();
/// The HTTP client, posting its completions to mainThread.
std::unique_ptr<HttpClient> MakeHttpClient(MainThreadQueue& mainThread, const LaunchOptions& options);
/// The device of a run in a window (headless runs have the headless device on either build).
std::unique_ptr<DeviceServices> MakeWindowDevice(const DeviceSettings& settings);
