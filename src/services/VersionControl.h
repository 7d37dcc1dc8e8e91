// The version check's component, on "VersionControlObj": on its first frame it decides how the
// game starts. With the platform value 1 (Android) it fetches the version file from the resource
// server and compares the published version with the app's own: a newer one opens the update
// panel, anything else lets the player in. With any other value it lets the player in at once
// (entering the game: the board starts and the music, silent until then, plays at full volume).
// Until the server has answered with a readable version file the board stays stopped and a panel
// says why: the no-network panel while there is no network, else the update-server panel. A failed
// try (the request failed, or the file is unreadable) is one error line, and the next one is sent
// kRetrySeconds later; there is never more than one request under way.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"

class VersionControl : public Component {
public:
    /// The address of the version file: the resource server's origin followed by
    /// "/Version/QuillonVersion.txt". The server belongs to the publisher: it is the account
    /// settings' version host, where a bare host[:port] is reached over https and an origin with
    /// its scheme ("http://127.0.0.1:8080") is taken as written (the settings have checked it).
    static std::string versionUrlAndroid();

    /// Seconds of game time from a failed try to the next: a server that is restarting or a
    /// network that is coming up is usually back within seconds, and the player waits no longer
    /// than this once it is, while a server that is down gets one request per device every 5 s.
    static constexpr float kRetrySeconds = 5.0f;

    void Start() override;

    /// Starts the check of the published version, tried until the server has answered.
    void CheckVersion();

    /// Whether the published version is newer than the app's own: the parts are compared in
    /// order and the first unequal part decides; a missing part counts as 0. None, with the reason
    /// in `error`, when either version has a part that is not a decimal integer.
    static std::optional<bool> CompareVersion(const std::string& targetVersion, std::string& error);

    /// Writes a sample version file to the log (nothing calls it; it shows the file's form).
    void PrintTestJson();

private:
    /// Fetches the version file at uri, again after each failed try, and acts on the first
    /// readable one (see the header comment).
    Routine GetRequest(std::string uri);
    /// Whether the version file in a finished request publishes a newer version; none, after one
    /// error line, when the request failed or the file is unreadable.
    static std::optional<bool> ReadAnswer(const HttpResult& result);
    /// Opens the panel that says why the game waits ("NetworkPanel" or "UpdateServerPanel") and
    /// closes the other.
    static void ShowWhyTheGameWaits(const std::string& panel);
    /// Lets the player in: clears the game-over state, raises the music and switches this object off.
    void EnterGame();
};
