// The version check's component, on "VersionControlObj": on its first frame it decides how the
// game starts. With the platform value 1 (Android) it fetches the version file from the resource
// server and compares the published version with the app's own: a newer one opens the update
// panel, anything else lets the player in. With any other value it lets the player in at once
// (entering the game: the board starts and the music, silent until then, plays at full volume).
// A failed request or an unreadable version file stops the check with an error line; the board
// then stays stopped.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

class VersionControl : public Component {
public:
    /// The address of the version file: the resource server's origin followed by
    /// "/Version/QuillonVersion.txt". The server belongs to the publisher, so the app installs it
    /// from its settings at start-up (SetVersionHost).
    static inline std::string versionUrlAndroid =
        "https://res.mitosis-game.invalid/Version/QuillonVersion.txt";

    /// Points versionUrlAndroid at a server: a bare host[:port] is reached over https, an origin
    /// with its scheme ("http://127.0.0.1:8080") as written. The settings have checked it.
    static void SetVersionHost(const std::string& hostOrOrigin);

    void Start() override;

    /// Starts the check of the published version when the network is there.
    void CheckVersion();

    /// Whether the published version is newer than the app's own: the parts are compared in
    /// order and the first unequal part decides; a missing part counts as 0. None, with the reason
    /// in `error`, when either version has a part that is not a decimal integer.
    static std::optional<bool> CompareVersion(const std::string& targetVersion, std::string& error);

    /// Writes a sample version file to the log (nothing calls it; it shows the file's form).
    void PrintTestJson();

private:
    /// Fetches the version file at uri and acts on it (see the header comment).
    Routine GetRequest(std::string uri);
    /// Lets the player in: clears the game-over state, raises the music and switches this object off.
    void EnterGame();
};
