// What belongs to an account or a server rather than to the game: platform value, version server,
// store page, ad slot ids, network override and the simulated ad network's behaviour. Read from a
// TOML file (or built-in defaults), then overridden key by key from the command line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/AccountSettings.h"
#include "platform/device/Device.h"

/// How the simulated ad network behaves (the `[simads]` table).
struct SimAdsSettings {
    double loadSeconds;   ///< seconds a load takes to answer
    int failLoads;        ///< how many loads fail before one succeeds
    double cacheSeconds;  ///< seconds from a video's arrival to its "cached" call-back
    double videoSeconds;  ///< seconds a video plays
    bool complete;        ///< the video plays to the end (false: the player closes it early)
    bool autoClose;       ///< the ad closes by itself right after its video ends

    bool operator==(const SimAdsSettings&) const = default;
};

struct Settings {
    int platform;             ///< 1 Android, 2 iOS, anything else: desktop without ads or version check
    std::string appVersion;   ///< empty: the build's own version
    std::string versionHost;  ///< host[:port] of the resource server, or its http(s) origin
    std::string tlsCaFile;    ///< CA bundle the HTTP client trusts; empty: the system's
    std::string fallbackStoreUrl;
    std::string storeChannel;  ///< the update panel's channel by name; empty: the panel's own
    std::string network;       ///< "auto", "offline", "wifi" or "mobile"
    std::string device;        ///< "auto", "desktop", "android" or "ios": the machine the game runs as
    std::array<std::string, 4> rewardAdId;
    std::array<std::string, 4> rewardAdIdIos;
    bool logEnabled;
    std::string renderer;  ///< the window's renderer: "auto", "software" or "gl"
    std::string analyticsAppKey;   ///< 32 lowercase hexadecimal characters, or empty
    std::string analyticsChannel;  ///< the ad network's name between two underscores
    SimAdsSettings simads;

    /// Every field holds its built-in default.
    Settings();

    /// The file at configPath if given (it must exist), else userPath if that file exists, else
    /// the defaults. Returns nothing, with one error line in `error`, if any key is wrong.
    static std::optional<Settings> Load(const std::optional<std::string>& configPath,
                                        const std::string& userPath, std::string& error);

    /// Reads one settings file over the defaults; nothing is returned unless every key is valid.
    static std::optional<Settings> LoadFile(const std::string& path, std::string& error);

    /// `$XDG_CONFIG_HOME/mitosis/settings.toml` (XDG default `~/.config`); empty if there is no home.
    static std::string UserFilePath();

    /// Applies one `KEY=VALUE` override (table keys as `simads.load_seconds`) with the same
    /// checks as the file. On failure the settings are unchanged and `error` says why.
    bool Apply(std::string_view assignment, std::string& error);

    /// The machine the game runs as: `device`, where auto follows `platform` (1 Android, 2 iOS,
    /// anything else the desktop).
    RunningPlatform RunningDevice() const;

    /// What the game session reads of the account and its servers.
    AccountSettings Account() const;

    /// Every key whose value differs from its default, as `KEY=VALUE` that Apply reads back to the
    /// same value, in the order --help lists them.
    std::vector<std::string> Differences() const;

    /// Every key with its type, default and a one-line description, one key per line.
    static std::string Describe();

    bool operator==(const Settings&) const = default;
};
