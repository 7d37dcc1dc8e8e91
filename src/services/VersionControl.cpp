/*
 * Fetches a small JSON version file over HTTP and, from its version number, either opens the
 * update panel or starts the game. Start picks the route. On the checked one a coroutine loops:
 * ReadAnswer turns each response into newer, not newer or no answer, and no answer leads to a wait
 * and another request. The parsed record is kept in GameData, outside this component, so it
 * outlives the check. Starting the game switches this object off, which makes it the last step on
 * either route.
 */
#include "services/VersionControl.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/NetworkTool.h"
#include "framework/NxDelegateMgr.h"
#include "gameplay/AccountSettings.h"
#include "gameplay/GameCatalogues.h"
#include "gameplay/GameData.h"
#include "gameplay/MyTool.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Printable.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "services/NetworkPanel.h"
#include "services/VesionMsg.h"

namespace {

// The leading slash joins this to a host or origin written without a trailing one.
constexpr const char* kVersionFilePath = "/Version/QuillonVersion.txt";

/// The parts of a version ("1.0.2" gives 1, 0, 2); none, with the reason in `error`, unless every
/// part is a decimal integer (digits only, within the range of an int).
std::optional<std::vector<int>> VersionParts(std::string_view version, std::string& error) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        // Without a further dot, npos serves as the length and takes the rest of the text.
        const size_t dot = version.find('.', start);
        const std::string_view part =
            version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars alone would accept "-1", so the digits are tested separately. The empty test
        // is needed because find_first_not_of also gives npos for an empty part, as in "1..2". The
        // flag also words the error: "99999999999" is all digits but overflows an int, so it is
        // reported as too large.
        const bool digitsOnly =
            !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
        if (!digitsOnly || ec != std::errc() || end != part.data() + part.size()) {
            error = "part \"" + Printable(part) + "\" is not a decimal integer" +
                    (digitsOnly ? " (too large)" : "");
            return std::nullopt;
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        // After a final dot, as in "1.", start equals the length. substr allows that and gives an
        // empty part, which the next turn refuses.
        start = dot + 1;
    }
}

}  // namespace

std::string VersionControl::versionUrlAndroid() {
    const std::string& hostOrOrigin = AccountSettings::Current().versionHost;
    const bool hasScheme = hostOrOrigin.starts_with("http://") || hostOrOrigin.starts_with("https://");
    return (hasScheme ? hostOrOrigin : "https://" + hostOrOrigin) + kVersionFilePath;
}

void VersionControl::Start() {
    if (MyTool::GetCurrentMyPlatform() == 1)
        CheckVersion();
    else
        EnterGame();
}

void VersionControl::CheckVersion() {
    StartCoroutine(GetRequest(versionUrlAndroid()));
}

Routine VersionControl::GetRequest(std::string uri) {
    while (true) {
        if (!NetworkTool::Instance().IsNetworkReachability()) {
            // Looked at quietly until the network is back (the test above logs a line each time),
            // at the no-network panel's pace; then the request goes at once.
            ShowWhyTheGameWaits(GameObjNameManager::networkPanel);
            while (Device::Reachability() == NetworkReachability::NotReachable)
                co_await WaitForSeconds(NetworkPanel::kRecheckSeconds);
            continue;
        }
        // The client owns the request and drops it once it has called back, also when this
        // routine is stopped before then; nothing is left to release here.
        AsyncResult<HttpResult> response;
        // The callback holds its own copy of the result handle, and completing it there is what
        // lets the wait below go on.
        Http::Get(uri, [response](const HttpResult& result) { response.Complete(result); });
        const std::optional<bool> newer = ReadAnswer(co_await response);
        // This tests for a missing answer, not for false: a readable file with no newer version
        // holds false and goes on to the branch below.
        if (!newer) {
            ShowWhyTheGameWaits(GameObjNameManager::updateServerPanel);
            co_await WaitForSeconds(kRetrySeconds);
            continue;
        }
        // Earlier turns of the loop may have left either waiting panel open, so both are closed
        // whichever way the check ends.
        MyTool::CloseUIPanel(GameObjNameManager::networkPanel);
        MyTool::CloseUIPanel(GameObjNameManager::updateServerPanel);
        if (*newer) {
            Debug::Log("打开更新页面");
            MyTool::OpenUIPanel(GameObjNameManager::updateVersionPanel);
        } else {
            EnterGame();
        }
        co_return;
    }
}

std::optional<bool> VersionControl::ReadAnswer(const HttpResult& result) {
    if (result.status != HttpResult::Ok) {
        Debug::LogError(": Error: " + Printable(result.error));
        return std::nullopt;
    }
    std::string error;
    std::optional<VesionMsg> msg = VesionMsg::Parse(result.body, error);
    if (!msg) {
        Debug::LogError("VersionControl: " + error + "; the game is not entered");
        return std::nullopt;
    }
    // The record is stored before the comparison, so a file that parses but whose version is no
    // number, such as "abc", still replaces the previous record.
    GameData::versionMsg() = std::make_shared<VesionMsg>(std::move(*msg));
    // VersionNumber cuts "1.0.2_Must" to "1.0.2"; with the suffix left on, the part "2_Must" would
    // be refused.
    const std::optional<bool> newer = CompareVersion(GameData::versionMsg()->VersionNumber(), error);
    if (!newer) Debug::LogError("VersionControl: " + error + "; the game is not entered");
    return newer;
}

void VersionControl::ShowWhyTheGameWaits(const std::string& panel) {
    // The choice knows two panels: for a name other than the network panel's, the network panel is
    // the one closed.
    const std::string& other = panel == GameObjNameManager::networkPanel
                                   ? GameObjNameManager::updateServerPanel
                                   : GameObjNameManager::networkPanel;
    MyTool::CloseUIPanel(other);
    MyTool::OpenUIPanel(panel);
}

std::optional<bool> VersionControl::CompareVersion(const std::string& targetVersion, std::string& error) {
    const std::string installedVersion = Device::AppVersion();
    std::string why;
    const std::optional<std::vector<int>> target = VersionParts(targetVersion, why);
    if (!target) {
        error = "the published version \"" + Printable(targetVersion) + "\" is not a version number: " + why;
        return std::nullopt;
    }
    const std::optional<std::vector<int>> installed = VersionParts(installedVersion, why);
    if (!installed) {
        error =
            "the app's own version \"" + Printable(installedVersion) + "\" is not a version number: " + why;
        return std::nullopt;
    }
    // Parts are compared as numbers, so a published 1.10 is newer than 1.9. With 1.1 against 1.0.9
    // the second part decides and the 9 is never read. With 1.0 against 1.0.0 the missing part is
    // 0, the loop ends and the result is false. An older published version gives false too.
    const size_t count = std::max(target->size(), installed->size());
    for (size_t i = 0; i < count; ++i) {
        const int published = i < target->size() ? (*target)[i] : 0;
        const int own = i < installed->size() ? (*installed)[i] : 0;
        if (published != own) return published > own;
    }
    return false;
}

void VersionControl::PrintTestJson() {
    // Sample store pages: the real ones belong to each release's listing.
    const std::string haoYouKuaiBao = "https://store.mitosis-game.invalid/haoyoukuaibao";
    VesionMsg sample;
    sample.Version = "1.0.2_Must";
    // The JSON dump writes the line break as an escape, so the sample stays on one log line.
    sample.Introduce = "1.优化游戏玩法手感\n2.微调各种类型小球的比例关系";
    sample.Orgin = haoYouKuaiBao;
    sample.Orgin_TapTap = "https://store.mitosis-game.invalid/taptap";
    sample.Orgin_HaoYouKuaiBao = haoYouKuaiBao;
    sample.Orgin_YingYongBao = haoYouKuaiBao;
    sample.Orgin_AppStore = "https://store.mitosis-game.invalid/appstore";
    Debug::Log(sample.ToJson().dump());
}

void VersionControl::EnterGame() {
    Debug::Log("直接进入游戏主场景");
    GameData::gameIsOver() = false;
    NxDelegateMgr::Instance().settingBgMusicVolume.Invoke(1.0f);
    // The coroutine calls this method as its last act, so switching off the object it runs on cuts
    // no work short.
    gameObject().SetActive(false);
}
