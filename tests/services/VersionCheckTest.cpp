// The version check on the shipped game, over real HTTP: the start-up runs to the logo's end, the
// check fetches the version file from a server on 127.0.0.1 (plain or TLS) through the real curl
// client, and then the game is entered, the update panel is offered, or the game waits behind a
// panel saying why and the check tries again (one error line a try), also against servers that
// stall, drop the connection, fail, redirect away from http (or from https to http) or flood, and
// until a server that was down comes up. Also the update panel's button, its offline look, the
// version comparison and the version file reader.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gameplay/AccountSettings.h"
#include "gameplay/MyTool.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ShippedGame.h"
#include "services/NetworkPanel.h"
#include "services/OrignUrl.h"
#include "services/UpdateVersionPanel.h"
#include "services/VersionControl.h"
#include "services/VesionMsg.h"
#include "support/HostileServer.h"
#include "support/RefusingPort.h"
#include "support/VersionServer.h"

using namespace std::chrono_literals;

namespace {

// Scene path of the update panel. TextAt and Click take paths below it, so a renamed node in the
// template breaks them here.
const std::string kPanel = "Dialog/DialogRoot_2/UIPanelParent/UpdateVersionPanel";
const std::string kServerPanel = "Dialog/DialogRoot_2/UIPanelParent/UpdateServerPanel";
/// Two tries have been made by then: when the logo hands over at 3.0 s and one retry later.
const double kAfterTwoTries = 3.0 + 1.5 * VersionControl::kRetrySeconds;
// The line break has to survive being written to JSON, sent, parsed and shown, since the tests
// compare the label with this same string.
const std::string kNotes = "1.优化游戏玩法手感\n2.微调各种类型小球的比例关系";

/// A version file with every member, the store pages named after their channel.
std::string VersionFile(const std::string& version, const std::string& notes = kNotes) {
    // The file is written by the class that also reads it, so member names stay in step. The
    // reader's own test uses hand-written JSON instead.
    VesionMsg msg;
    msg.Version = version;
    msg.Introduce = notes;
    msg.Orgin = "https://dl.example.com/mitosis";
    msg.Orgin_TapTap = "https://taptap.example.com/mitosis";
    msg.Orgin_HaoYouKuaiBao = "https://hykb.example.com/mitosis";
    msg.Orgin_YingYongBao = "https://yyb.example.com/mitosis";
    msg.Orgin_AppStore = "https://apps.example.com/mitosis";
    return msg.ToJson().dump();
}

/// The shipped game on a headless Android device with the real HTTP client, and one server (http
/// and https) for every test of the suite.
class VersionCheck : public ShippedGame {
protected:
    // Starting the server once spares each test the cost. As it is shared, SetUp has to give it a
    // fresh answer so that nothing carries over from the test before.
    static void SetUpTestSuite() { server = new VersionServer("127.0.0.1"); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ShippedGame::SetUp();
        ASSERT_TRUE(server->running() && server->tlsRunning());
        // The default answer is newer than the installed 1.0.2 set below, so a test that merely
        // launches ends at the update panel.
        server->Answer(200, VersionFile("1.0.3"));
        AccountSettings::Current().versionHost = server->HttpOrigin();
        UseAndroid("1.0.2");
    }
    void TearDown() override {
        ShippedGame::TearDown();
    }

    // Replaces the installed device with one reporting the given app version. SetUp calls it for
    // 1.0.2, and the flow test calls it again before launching, because the check reads the
    // version and platform from the device.
    void UseAndroid(const std::string& appVersion, int platform = 1) {
        DeviceSettings settings;
        settings.platform = platform;
        settings.appVersionOverride = appVersion;
        device = std::make_unique<HeadlessDevice>(settings);
        deviceInstalled.emplace(device.get());
    }

    /// Frames up to game time `time`, each waiting first for the requests under way, as the
    /// headless runner does; the answer is then in on the frame after the request.
    void RunWaitingTo(double time) {
        // The half frame of slack stops rounding in the summed frame times from adding one frame
        // too many.
        while (engine.time() + kFrame * 0.5 < time) {
            if (engine.mainThread().Outstanding() > 0) {
                // The 30 s are real time, not game time, and bound a request that hangs. A failure
                // returns from this helper only, so the calling test carries on with its own
                // checks.
                ASSERT_TRUE(engine.mainThread().WaitIdle(30s));
            }
            engine.Tick(kFrame);
        }
    }
    /// Frames, waiting for requests as above, until done() holds; false if it still does not
    /// after `seconds`.
    bool RunWaitingUntil(const std::function<bool()>& done, double seconds) {
        // The limit is in game time, counted from the frame on which the call is made.
        const double end = engine.time() + seconds;
        while (!done()) {
            if (engine.time() >= end) return false;
            // Advancing a single frame at a time lets callers take engine.time() afterwards as the
            // moment the condition came true, exact to one frame.
            RunWaitingTo(engine.time() + kFrame);
        }
        return true;
    }
    /// From launch until the check has had its answer (the logo hands over at 3.0 s).
    void LaunchAndCheck() {
        Launch();
        RunWaitingTo(4.0);
    }
    // Both signs are needed: the game runs, and the version control object has switched itself
    // off.
    bool Entered() const { return !GameData::gameIsOver() && !VersionControlObj()->activeSelf(); }

    static std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::Find(kPanel + "/" + path);
        // A missing object or label gives a text that matches no expectation, so the test fails
        // with a readable message instead of following a null pointer.
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text : "(no label)";
    }
    static UpdateVersionPanel* Panel() {
        GameObject* panel = GameObject::Find(kPanel);
        return panel ? panel->GetComponent<UpdateVersionPanel>() : nullptr;
    }
    /// The panel's button object, found also while it is hidden.
    static GameObject* UpdateButton() {
        // Going through the component's own pointer is what reaches a deactivated button, for
        // which a search by path is not relied on.
        UpdateVersionPanel* panel = Panel();
        return panel && panel->updateBtn ? &panel->updateBtn->gameObject() : nullptr;
    }
    int LinesContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    static inline VersionServer* server = nullptr;
    // Finished requests are handed over through the engine's main thread queue, which is the one
    // RunWaitingTo waits on.
    CurlHttpClient http{engine.mainThread()};
    // Declared after the client, so it is destroyed first and the service is uninstalled while the
    // client still exists.
    ServiceInstall<HttpClient> httpInstalled{&http};
};

// The three ways a try can end. Entered and UpdateOffered are final, while Retried leaves the game
// waiting and makes another request after the retry period.
enum class Outcome { Entered, UpdateOffered, Retried };
/// How the version file is reached. The redirecting https server answers the version file's path
/// with a 302 to kMovedPath, on the https server or the http one.
enum class Route {
    Http,
    HttpsRightCa,
    HttpsStrangerCa,
    HttpsSystemCa,
    Refused,
    HttpsMovedToHttps,
    HttpsMovedToHttp
};
// Differs from the version file's own path, so requests that followed the redirect can be counted
// apart from those that met it.
const std::string kMovedPath = "/Version/Moved.txt";

struct Case {
    const char* name;
    const char* appVersion;
    int status;  ///< the server's answer
    std::string body;
    Outcome outcome;
    // May stay null for the other outcomes, because the test reads it only in its Retried branch.
    const char* error = nullptr;  ///< Retried: a piece of the error line of each try
    Route route = Route::Http;
    // With 1 the check makes its request. The one case that sets 0 expects the game to be entered
    // without the server being asked.
    int platform = 1;
};

/// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class VersionCheckFlow : public VersionCheck, public testing::WithParamInterface<Case> {};

const std::vector<Case> kCases = {
    {"SameVersionWithItsSuffixEnters", "1.0.2", 200, VersionFile("1.0.2_Must"), Outcome::Entered},
    {"NewerThirdPartOffersTheUpdate", "1.0.2", 200, VersionFile("1.0.3"), Outcome::UpdateOffered},
    {"NewerSecondPartOffersTheUpdate", "1.0.9", 200, VersionFile("1.1.0"), Outcome::UpdateOffered},
    {"ShorterButNewerOffersTheUpdate", "1.0.9", 200, VersionFile("1.1"), Outcome::UpdateOffered},
    {"ShorterAndOlderEnters", "1.0.9", 200, VersionFile("1.0"), Outcome::Entered},
    {"OlderWithAGreaterLaterPartEnters", "1.1.0", 200, VersionFile("1.0.5"), Outcome::Entered},
    {"AnExtraPartOffersTheUpdate", "1.0.2", 200, VersionFile("1.0.2.1"), Outcome::UpdateOffered},
    {"NotFoundIsRetried", "1.0.2", 404, "no such file", Outcome::Retried, ": Error: HTTP status 404"},
    {"AStatusOutside2xxWithAVersionFileIsRetried", "1.0.2", 399, VersionFile("9.0.0"), Outcome::Retried,
     ": Error: HTTP status 399"},
    {"ARefusedConnectionIsRetried", "1.0.2", 200, VersionFile("1.0.3"), Outcome::Retried,
     ": Error: ", Route::Refused},
    {"ABodyThatIsNotJsonIsRetried", "1.0.2", 200, "<html>moved</html>", Outcome::Retried, "is not JSON"},
    {"ANumberTooLargeForADoubleIsRetried", "1.0.2", 200, R"({"Version":"1.0.3","Size":1e999})",
     Outcome::Retried, "is not JSON: [json.exception.out_of_range.406] number overflow"},
    {"AJsonArrayIsRetried", "1.0.2", 200, "[\"1.0.3\"]", Outcome::Retried, "is a JSON array, not an object"},
    {"AFileWithoutVersionIsRetried", "1.0.2", 200, R"({"Introduce":"x"})", Outcome::Retried,
     "no member Version"},
    {"AVersionPartThatIsNotANumberIsRetried", "1.0.2", 200, VersionFile("1.x.3"), Outcome::Retried,
     "the published version \"1.x.3\" is not a version number: part \"x\" is not a decimal integer"},
    {"HttpsWithTheRightCaEnters", "1.0.2", 200, VersionFile("1.0.2_Must"), Outcome::Entered, nullptr,
     Route::HttpsRightCa},
    {"HttpsWithACaThatDoesNotVouchForTheServerIsRetried", "1.0.2", 200, VersionFile("1.0.2_Must"),
     Outcome::Retried, ": Error: SSL certificate problem", Route::HttpsStrangerCa},
    {"HttpsWithOnlyTheSystemsCertificatesIsRetried", "1.0.2", 200, VersionFile("1.0.2_Must"),
     Outcome::Retried, ": Error: SSL certificate problem", Route::HttpsSystemCa},
    {"HttpsMovedWithinHttpsIsFollowed", "1.0.2", 200, VersionFile("9.0.0"), Outcome::UpdateOffered, nullptr,
     Route::HttpsMovedToHttps},
    {"HttpsMovedToPlainHttpIsRetried", "1.0.2", 200, VersionFile("9.0.0"), Outcome::Retried,
     ": Error: an https request was redirected to http: not followed", Route::HttpsMovedToHttp},
    {"AnotherPlatformEntersWithoutARequest", "1.0.2", 200, VersionFile("1.0.3"), Outcome::Entered, nullptr,
     Route::Http, 0},
};

}  // namespace

// Runs one row of kCases from launch to just past the time of a second try, then checks the
// requests made, the game state, the panels and the error lines against the expected outcome.
TEST_P(VersionCheckFlow, EntersOffersTheUpdateOrWaitsSayingWhyAndTriesAgain) {
    const Case& c = GetParam();
    // Has to come before the launch, as it replaces the device that SetUp installed for 1.0.2.
    UseAndroid(c.appVersion, c.platform);
    server->Answer(c.status, c.body);
    // Lives until the end of the test, so the port goes on refusing through both tries. It is made
    // for every row, though only the Refused route points the game at it.
    RefusingPort refusing;
    switch (c.route) {
        case Route::Http:
            break;
        case Route::Refused:
            AccountSettings::Current().versionHost = "http://127.0.0.1:" + std::to_string(refusing.port);
            break;
        case Route::HttpsRightCa:
        case Route::HttpsStrangerCa:
        case Route::HttpsSystemCa:
            AccountSettings::Current().versionHost = server->HttpsOrigin();
            // The server and its certificate are the same for all three routes. Only the
            // authorities the client accepts change, so a different outcome can come only from the
            // certificate check.
            http.SetCaFile(c.route == Route::HttpsRightCa      ? VersionServer::TlsFile("ca.pem")
                           : c.route == Route::HttpsStrangerCa ? VersionServer::TlsFile("stranger-ca.pem")
                                                               : "");
            break;
        case Route::HttpsMovedToHttps:
        case Route::HttpsMovedToHttp:
            AccountSettings::Current().versionHost = server->HttpsOrigin();
            http.SetCaFile(VersionServer::TlsFile("ca.pem"));
            // The redirect covers the version file's path alone, so a client that follows it gets
            // the row's ordinary answer at the moved path. That answer is version 9.0.0: had the
            // step down to http been followed, the update panel would open instead of an error
            // appearing.
            server->Redirect(
                VersionServer::kPath, 302,
                (c.route == Route::HttpsMovedToHttps ? server->HttpsOrigin() : server->HttpOrigin()) +
                    kMovedPath);
            break;
    }
    LaunchAndCheck();
    // The stop lies half a retry period after the second try, clear of both that try and a third
    // one.
    RunWaitingTo(kAfterTwoTries);  // an answer is final; a failed try is made again once

    // A failed try has been repeated once by now, and any other outcome must have stopped at one.
    const int tries = c.outcome == Outcome::Retried ? 2 : 1;
    // Counts requests the server actually read. A refused connection or a rejected certificate
    // fails earlier, so those rows expect 0 although two tries were made. The redirect to http
    // expects 2, as each try reaches the https server before it is turned down.
    const int expectedRequests = c.platform != 1 || c.route == Route::Refused ? 0
                                 : c.route == Route::HttpsStrangerCa || c.route == Route::HttpsSystemCa
                                     ? 0  // the connection ends before a request is made
                                     : tries;
    EXPECT_EQ(server->Requests(), expectedRequests);
    EXPECT_EQ(server->Requests(kMovedPath), c.route == Route::HttpsMovedToHttps ? 1 : 0)
        << "the moved file is asked for only over https";
    // The game counts as over from launch until it is entered, so waiting and the offered update
    // both leave this flag set.
    EXPECT_EQ(GameData::gameIsOver(), c.outcome != Outcome::Entered);
    // The music is silent for as long as the game has not been entered.
    EXPECT_FLOAT_EQ(MusicVolume(), c.outcome == Outcome::Entered ? 1.0f : 0.0f);
    EXPECT_EQ(Logged("直接进入游戏主场景"), c.outcome == Outcome::Entered ? 1 : 0);
    EXPECT_EQ(VersionControlObj()->activeSelf(), c.outcome != Outcome::Entered);
    EXPECT_EQ(PanelOpen("UpdateVersionPanel"), c.outcome == Outcome::UpdateOffered);
    EXPECT_EQ(Logged("打开更新页面"), c.outcome == Outcome::UpdateOffered ? 1 : 0);
    EXPECT_EQ(PanelOpen("UpdateServerPanel"), c.outcome == Outcome::Retried);
    if (c.outcome == Outcome::Retried) {
        ASSERT_EQ(errors.size(), 2u) << "one line a try";
        // Every try has to name the same cause, so the expected piece is looked for in both lines.
        for (const std::string& error : errors) EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(PanelMade("UpdateVersionPanel"));
    } else {
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_FALSE(PanelMade("UpdateServerPanel"));
    }
    if (c.outcome == Outcome::UpdateOffered) {
        std::string error;
        // The expected number is read from the body that was sent, which keeps the suffix rule in
        // one place. Every UpdateOffered row has a body that parses, so value() holds.
        const std::string published = VesionMsg::Parse(c.body, error).value().VersionNumber();
        EXPECT_EQ(TextAt("Card/VersionText"), "更新版本号: " + published);
        EXPECT_EQ(TextAt("Card/notesBox/IntroduceText"), kNotes);
        EXPECT_TRUE(UpdateButton()->activeInHierarchy());
        // Asserted first, because the next line reads through it.
        ASSERT_TRUE(GameData::versionMsg());
        EXPECT_EQ(GameData::versionMsg()->VersionNumber(), published);
    }
}

INSTANTIATE_TEST_SUITE_P(VersionFiles, VersionCheckFlow, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so a new row must follow that.
                             return std::string(info.param.name);
                         });

namespace {

/// Down for the first two tries (its port refuses connections), then up with a version file.
struct Recovery {
    // Published once the server is up. The installed version is 1.0.2 from SetUp, so 1.0.2_Must
    // enters and 1.0.3 offers the update.
    const char* version;
    Outcome outcome;
};

void PrintTo(const Recovery& r, std::ostream* out) {
    *out << r.version;
}

class VersionCheckOnceTheServerIsUp : public VersionCheck, public testing::WithParamInterface<Recovery> {};

}  // namespace

// Checks the timing of the retries, and that an answer arriving on the third try leads to the same
// end state as one on the first.
TEST_P(VersionCheckOnceTheServerIsUp, GoesOnAfterTheNextTryAsAFirstAnswerWould) {
    // An optional lets the test give up the port at a chosen moment, long before the end of the
    // scope.
    std::optional<RefusingPort> down(std::in_place);
    // Copied out because the number is needed again after the holder has been destroyed.
    const int port = down->port;
    AccountSettings::Current().versionHost = "http://127.0.0.1:" + std::to_string(port);
    Launch();
    // The first try comes when the logo ends at 3.0 s, so 4.0 s of game time leave room for its
    // failure to be reported.
    ASSERT_TRUE(RunWaitingUntil([this] { return !errors.empty(); }, 4.0));
    const double firstFailure = engine.time();
    EXPECT_TRUE(PanelOpen("UpdateServerPanel"));
    GameObject* message = GameObject::Find(kServerPanel + "/Card/messageTxt");
    ASSERT_TRUE(message && message->GetComponent<Text>());
    EXPECT_EQ(message->GetComponent<Text>()->text, "无法连接更新服务器\n每隔几秒会自动重试");
    EXPECT_TRUE(GameData::gameIsOver());

    ASSERT_TRUE(RunWaitingUntil([this] { return errors.size() == 2; }, VersionControl::kRetrySeconds + 0.5));
    // Two frames of tolerance cover the frame on which the try starts and the one on which its
    // failure comes in.
    EXPECT_NEAR(engine.time() - firstFailure, VersionControl::kRetrySeconds, 2 * kFrame)
        << "the next try waits the retry period";
    const double secondFailure = engine.time();
    EXPECT_TRUE(GameData::gameIsOver());

    // The port must be released before the server below can bind to it.
    down.reset();
    // Takes over the same port, so the address the game was given at the start now leads to a
    // working server without any setting being changed.
    VersionServer up("", port);
    ASSERT_TRUE(up.running());
    up.Answer(200, VersionFile(GetParam().version));
    const bool entered = GetParam().outcome == Outcome::Entered;
    // The two outcomes show themselves differently: entering clears the game-over flag, while an
    // offered update leaves it set and opens a panel.
    ASSERT_TRUE(RunWaitingUntil(
        [entered] { return entered ? !GameData::gameIsOver() : PanelOpen("UpdateVersionPanel"); },
        VersionControl::kRetrySeconds + 0.5));
    EXPECT_NEAR(engine.time() - secondFailure, VersionControl::kRetrySeconds, 2 * kFrame);
    // Two further retry periods would bring more requests if the answer had not ended the tries.
    RunWaitingTo(engine.time() + 2 * VersionControl::kRetrySeconds);
    EXPECT_EQ(up.Requests(), 1) << "an answer ends the tries";
    // Still the two failures from before: the successful try adds no error line.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(PanelOpen("UpdateServerPanel"));
    EXPECT_EQ(Entered(), entered);
    EXPECT_FLOAT_EQ(MusicVolume(), entered ? 1.0f : 0.0f);
    EXPECT_EQ(PanelOpen("UpdateVersionPanel"), !entered);
    if (!entered) {
        EXPECT_EQ(TextAt("Card/VersionText"), "更新版本号: 1.0.3");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, VersionCheckOnceTheServerIsUp,
                         testing::Values(Recovery{"1.0.2_Must", Outcome::Entered},
                                         Recovery{"1.0.3", Outcome::UpdateOffered}),
                         [](const testing::TestParamInfo<Recovery>& info) {
                             // The name comes from the outcome because the version strings contain
                             // dots, which a test name may not.
                             return info.param.outcome == Outcome::Entered ? "TheSameVersionEnters"
                                                                           : "ANewerOneOffersTheUpdate";
                         });

namespace {

/// Where the network goes: before the first try, or after a failed one.
class VersionCheckWithoutANetwork : public VersionCheck, public testing::WithParamInterface<bool> {};

}  // namespace

// Takes the network away at one of two moments, checks that the game then neither asks nor reports
// errors, and brings the network back to see the check finish by itself.
TEST_P(VersionCheckWithoutANetwork, ShowsTheNoNetworkPanelAsksNothingAndGoesOnWhenTheNetworkIsBack) {
    const bool afterAFailedTry = GetParam();
    // A 503 makes the first try fail while the server stays reachable, so the retry is already
    // pending when the network goes.
    if (afterAFailedTry) server->Answer(503, "down for maintenance");
    Launch();
    if (afterAFailedTry) {
        RunWaitingTo(4.0);
        ASSERT_EQ(errors.size(), 1u);
        ASSERT_TRUE(PanelOpen("UpdateServerPanel"));
    } else {
        // Just short of the 3.0 s at which the logo hands over, so the network is gone before any
        // request has been made.
        RunWaitingTo(2.9);
        ASSERT_TRUE(PanelOpen("LogoPanel"));
    }
    // 1 after a failed try and 0 before the first, so the comparison below holds for both moments.
    const int requestsBefore = server->Requests();
    ASSERT_TRUE(device->SetNetworkOverride("offline"));
    // Long enough for several tries, had the missing network not held them back.
    RunWaitingTo(kAfterTwoTries + VersionControl::kRetrySeconds);
    EXPECT_EQ(server->Requests(), requestsBefore);
    EXPECT_TRUE(PanelOpen("NetworkPanel"));
    // The no-network panel takes the place of the server panel that was open after a failed try.
    EXPECT_FALSE(PanelOpen("UpdateServerPanel"));
    EXPECT_EQ(Logged("当前没有联网，请您先联网后再进行操作！"), 1) << "looking again does not fill the log";
    // Being offline is not reported as an error. The single line in the second variant is the 503
    // from before.
    EXPECT_EQ(errors.size(), afterAFailedTry ? 1u : 0u);
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_TRUE(VersionControlObj()->activeSelf());

    // Set while the game is still offline, so the first request after the network returns already
    // meets the new answer.
    server->Answer(200, VersionFile("1.0.2"));
    ASSERT_TRUE(device->SetNetworkOverride("wifi"));
    // The no-network panel notices the change at its next look, so the wait is one recheck period
    // plus a little for the request itself. The longer retry timing plays no part here.
    ASSERT_TRUE(RunWaitingUntil([this] { return Entered(); }, NetworkPanel::kRecheckSeconds + 0.1));
    // Exactly 1 even after a failed try, because giving the server a new answer starts its count
    // again.
    EXPECT_EQ(server->Requests(), 1);
    EXPECT_FALSE(PanelOpen("NetworkPanel"));
    EXPECT_FALSE(PanelOpen("LogoPanel")) << "the logo has been shown already";
    EXPECT_FALSE(PanelMade("UpdateVersionPanel"));
    EXPECT_EQ(errors.size(), afterAFailedTry ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Moments, VersionCheckWithoutANetwork, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AfterAFailedTry" : "AtTheFirstTry";
                         });

TEST_F(VersionCheck, TheUpdateButtonOpensTheChannelsStorePageEachTimeAndLogsTheGeneralPage) {
    LaunchAndCheck();
    ASSERT_TRUE(PanelOpen("UpdateVersionPanel"));
    UpdateVersionPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->OrignUrl, OrignUrl::TapTap) << "the template's channel";
    // Set after the launch and still honoured, so the fallback address is read when the button is
    // pressed.
    AccountSettings::Current().fallbackStoreUrl = "https://fallback.example.com/store";
    struct Press {
        OrignUrl channel;
        const char* opened;
    };
    // The value 7 matches none of the channels and falls back to the configured store. TapTap
    // comes round again at the end to show that the fallback does not stick and that a page opened
    // before opens again.
    const Press presses[] = {
        {OrignUrl::TapTap, "https://taptap.example.com/mitosis"},
        {OrignUrl::HaoYouKuaiBao, "https://hykb.example.com/mitosis"},
        {OrignUrl::YingYongBao, "https://yyb.example.com/mitosis"},
        {OrignUrl::AppStore, "https://apps.example.com/mitosis"},
        {static_cast<OrignUrl>(7), "https://fallback.example.com/store"},
        {OrignUrl::TapTap, "https://taptap.example.com/mitosis"},
    };
    size_t pressed = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.opened);
        // Changed on the open panel, so the channel has to be read at each press and not once when
        // the panel opens.
        panel->OrignUrl = p.channel;
        Click(kPanel + "/Card/updateBtn");
        ++pressed;
        // Asserted, because back() on the next line needs at least one opened address.
        ASSERT_EQ(device->OpenedUrls().size(), pressed);
        EXPECT_EQ(device->OpenedUrls().back(), p.opened);
        // Both log lines carry the general page whatever the channel, so their counts grow by one
        // with every press while the opened address changes.
        EXPECT_EQ(Logged("跳转连接下载 : https://dl.example.com/mitosis"), static_cast<int>(pressed));
        EXPECT_EQ(Logged("跳转连接:https://dl.example.com/mitosis"), static_cast<int>(pressed));
        EXPECT_TRUE(PanelOpen("UpdateVersionPanel")) << "the panel stays open";
    }
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(VersionCheck, TheStoreChannelSettingReplacesThePanelsChannel) {
    // Given by name and before the launch. The panel's own channel is left alone, so AppStore
    // winning over the template's TapTap shows which of the two has priority.
    AccountSettings::Current().storeChannel = "AppStore";
    LaunchAndCheck();
    ASSERT_TRUE(PanelOpen("UpdateVersionPanel"));
    Click(kPanel + "/Card/updateBtn");
    EXPECT_EQ(device->OpenedUrls(), std::vector<std::string>{"https://apps.example.com/mitosis"});
}

TEST_F(VersionCheck, AStorePageThatIsNotAnHttpAddressIsNotOpenedAndTheLoggedPageIsEscaped) {
    std::string error;
    // A valid file is parsed, altered in two fields and written out again, so everything else in
    // it stays ordinary.
    VesionMsg msg = VesionMsg::Parse(VersionFile("1.0.3"), error).value();
    // TapTap is the channel the template uses, so this is the address the button would open.
    msg.Orgin_TapTap = "file:///etc/passwd";
    // Unescaped, the text after the line break would look like a log line of its own, announcing
    // that the game was entered.
    msg.Orgin = "https://dl.example.com/x\n[info] 直接进入游戏主场景";
    server->Answer(200, msg.ToJson().dump());
    LaunchAndCheck();
    ASSERT_TRUE(PanelOpen("UpdateVersionPanel"));
    Click(kPanel + "/Card/updateBtn");
    EXPECT_TRUE(device->OpenedUrls().empty());
    // The line break comes out as the four characters \x0a, so the whole address stays on one
    // line.
    EXPECT_EQ(Logged("跳转连接下载 : https://dl.example.com/x\\x0a[info] 直接进入游戏主场景"), 1)
        << "a line break from the file cannot start a log line of its own";
    // The refusal is the only error. The version check itself succeeded and offered the update.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OpenURL: refused \"file:///etc/passwd\""), std::string::npos) << errors[0];
}

TEST_F(VersionCheck, OpenedWhileOfflineThePanelSaysSoWithoutAButtonAndRecoversOnTheNextOpening) {
    LaunchAndCheck();
    ASSERT_TRUE(PanelOpen("UpdateVersionPanel"));
    // Closes the panel opened by the check, so that the call below is a fresh opening.
    Panel()->CloseAction();
    EXPECT_FALSE(PanelOpen("UpdateVersionPanel"));
    ASSERT_TRUE(device->SetNetworkOverride("offline"));
    // The panel fills in its labels on opening, so the network has to be gone before this call.
    MyTool::OpenUIPanel("UpdateVersionPanel");
    EXPECT_EQ(TextAt("Card/VersionText"), "更新版本号: --");
    EXPECT_EQ(TextAt("Card/notesBox/IntroduceText"), "网络连接异常!");
    EXPECT_FALSE(UpdateButton()->activeSelf());

    // The labels do not follow the network while the panel is up. It has to be closed and opened
    // again to show the version.
    MyTool::CloseUIPanel("UpdateVersionPanel");
    ASSERT_TRUE(device->SetNetworkOverride("wifi"));
    MyTool::OpenUIPanel("UpdateVersionPanel");
    EXPECT_EQ(TextAt("Card/VersionText"), "更新版本号: 1.0.3");
    EXPECT_EQ(TextAt("Card/notesBox/IntroduceText"), kNotes);
    EXPECT_TRUE(UpdateButton()->activeSelf());
    // The panel has been opened three times by now. A listener added at each opening would make
    // one press open the store page several times.
    EXPECT_EQ(UpdateButton()->GetComponent<Button>()->listenerCount(), 1) << "bound once";
}

// Needs no running game: CompareVersion reads the installed version from the device service and
// takes the published one as its argument.
TEST(CompareVersion, TheFirstUnequalPartDecidesAndAMissingPartCountsAsNought) {
    struct Case {
        const char* target;
        const char* installed;
        // Compared as a whole optional, so a result of false, meaning not newer, does not pass for
        // one that could not be worked out.
        std::optional<bool> newer;  // none: not comparable
        const char* error = "";
    };
    const Case cases[] = {
        {"1.0.2", "1.0.2", false},
        {"1.0.3", "1.0.2", true},
        {"1.0.1", "1.0.2", false},
        {"2", "1.9.9", true},
        {"1.1.0", "1.0.9", true},
        {"1.0.5", "1.1.0", false},
        {"1.1", "1.0.9", true},
        {"1.0", "1.0.9", false},
        {"1.0.2.1", "1.0.2", true},
        {"1.0.2.0", "1.0.2", false},
        {"1.0.2", "1.0.2.0", false},
        {"1.0.2", "1.0.2.1", false},
        {"1.0.10", "1.0.9", true},
        {"01.0.3", "1.0.2", true},
        {"1.x.3", "1.0.2", std::nullopt,
         "the published version \"1.x.3\" is not a version number: part \"x\""},
        {"", "1.0.2", std::nullopt, "part \"\" is not a decimal integer"},
        {"1..3", "1.0.2", std::nullopt, "part \"\""},
        {"1.0.", "1.0.2", std::nullopt, "part \"\""},
        {"1.-1.3", "1.0.2", std::nullopt, "part \"-1\""},
        {"1.+1.3", "1.0.2", std::nullopt, "part \"+1\""},
        {"1.0.3 ", "1.0.2", std::nullopt, "part \"3 \""},
        {"1.0.99999999999", "1.0.2", std::nullopt,
         "part \"99999999999\" is not a decimal integer (too large)"},
        {"1.0.\x1b[2J", "1.0.2", std::nullopt, "part \"\\x1b[2J\""},
        {"1.0.3", "1.0.2-beta", std::nullopt, "the app's own version \"1.0.2-beta\" is not a version number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " against " + c.installed);
        DeviceSettings settings;
        // The installed version is a property of the device, so each row builds a device of its
        // own and installs it for the length of one pass.
        settings.appVersionOverride = c.installed;
        HeadlessDevice device(settings);
        ServiceInstall<DeviceServices> installed(&device);
        std::string error;
        EXPECT_EQ(VersionControl::CompareVersion(c.target, error), c.newer);
        // This asks whether a result is expected at all. A row expecting false does have one and
        // skips the error check.
        if (!c.newer) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(VesionMsgReader, MapsMembersToFieldsByNameAndRefusesAnythingButAnObjectWithAStringVersion) {
    std::string error;
    // The members stand in another order than the fields, one is unknown and two are not strings,
    // yet only Version is required to be text for the file to be accepted.
    const std::optional<VesionMsg> msg = VesionMsg::Parse(
        R"({"Orgin_AppStore":"https://a.example.com","Extra":[1,2],"Introduce":3,"Version":"1.2_Must",)"
        R"("Orgin_TapTap":"https://t.example.com","Orgin":null})",
        error);
    ASSERT_TRUE(msg) << error;
    EXPECT_EQ(msg->Version, "1.2_Must");
    // The number ends before the underscore, while Version above keeps the text as published.
    EXPECT_EQ(msg->VersionNumber(), "1.2");
    EXPECT_EQ(msg->Orgin_AppStore, "https://a.example.com");
    EXPECT_EQ(msg->Orgin_TapTap, "https://t.example.com");
    EXPECT_EQ(msg->Introduce, "") << "a member that is not a string leaves its field empty";
    EXPECT_EQ(msg->Orgin, "");
    EXPECT_EQ(msg->Orgin_YingYongBao, "") << "a missing member too";

    struct Refused {
        const char* body;
        const char* error;
    };
    // Covers broken JSON, JSON whose top level is no object, and objects without a usable Version.
    // Names are case-sensitive, so version does not count, and the byte \xff is not valid UTF-8,
    // which the parser rejects as not being JSON.
    const Refused refused[] = {
        {"", "not JSON"},
        {"{\"Version\":\"1.0.3\"", "not JSON"},
        {"\"1.0.3\"", "a JSON string, not an object"},
        {"103", "a JSON number, not an object"},
        {"null", "a JSON null, not an object"},
        {"{\"Version\":103}", "Version is a number, not a string"},
        {"{\"Version\":null}", "Version is a null, not a string"},
        {"{\"version\":\"1.0.3\"}", "no member Version"},
        {"{\"Version\":\"1.0.\xff\"}", "not JSON"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.body);
        EXPECT_FALSE(VesionMsg::Parse(r.body, error));
        EXPECT_NE(error.find(r.error), std::string::npos) << error;
    }
}

// Checks that the sample the game can print is a file its own reader accepts, with the members in
// the order of the fields.
TEST(VersionControlSample, PrintTestJsonWritesAVersionFileWithEveryMemberInFieldOrder) {
    Engine engine;
    std::vector<std::string> logged;
    const int listener =
        Debug::AddListener([&](LogLevel, const std::string& line) { logged.push_back(line); });
    Debug::SetConsoleOutput(false);
    // Runs on a temporary object with no scene around it. The listener is already registered,
    // since the log is the only place the sample appears.
    VersionControl().PrintTestJson();
    Debug::SetConsoleOutput(true);
    Debug::RemoveListener(listener);
    // The line is parsed whole below, so it has to hold the JSON and nothing else.
    ASSERT_EQ(logged.size(), 1u);

    // Keeps the members in the order in which they were written. The library's ordinary JSON type
    // sorts them by name, which would hide a wrong order.
    const OrderedJson file = OrderedJson::parse(logged[0]);
    std::vector<std::string> members;
    for (const auto& [name, value] : file.items()) members.push_back(name);
    EXPECT_EQ(members,
              (std::vector<std::string>{"Version", "Introduce", "Orgin", "Orgin_TapTap",
                                        "Orgin_HaoYouKuaiBao", "Orgin_YingYongBao", "Orgin_AppStore"}));
    std::string error;
    const std::optional<VesionMsg> msg = VesionMsg::Parse(logged[0], error);
    ASSERT_TRUE(msg) << error;
    EXPECT_EQ(msg->Version, "1.0.2_Must");
    EXPECT_EQ(msg->Introduce, kNotes);
    // Three of the five pages are the same address, and the other two differ from it.
    EXPECT_EQ(msg->Orgin, msg->Orgin_HaoYouKuaiBao);
    EXPECT_EQ(msg->Orgin_YingYongBao, msg->Orgin_HaoYouKuaiBao);
    EXPECT_NE(msg->Orgin_TapTap, msg->Orgin_HaoYouKuaiBao);
    EXPECT_NE(msg->Orgin_AppStore, msg->Orgin_HaoYouKuaiBao);
    // These three stand for all five pages, as the remaining two were just shown to equal Orgin.
    for (const std::string* page : {&msg->Orgin, &msg->Orgin_TapTap, &msg->Orgin_AppStore})
        EXPECT_TRUE(page->starts_with("https://")) << *page;
}

namespace {

// One way for a server to misbehave, with the message the client is expected to give for it.
struct HostileCase {
    const char* name;
    HostileServer::Behaviour behaviour;
    const char* error;  ///< a piece of the one error line
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// The flood is ten times the 1048576 bytes the client accepts. It comes both with and without an
// announced size, so the limit has to hold for the bytes received as well as for a length stated
// in advance.
const HostileCase kHostileServers[] = {
    {"StallsPastTheTimeOut", HostileServer::Behaviour::Stall, ": Error: Operation timed out after"},
    {"DropsTheConnectionMidBody", HostileServer::Behaviour::DropMidBody, ": Error: transfer closed with"},
    {"AnswersFiveHundred", HostileServer::Behaviour::ServerError, ": Error: HTTP status 500"},
    {"RedirectsToAFileAddress", HostileServer::Behaviour::RedirectToFile, ": Error: Protocol \"file\""},
    {"SendsTenMebibytesItAnnounces", HostileServer::Behaviour::Flood, ": Error: response body exceeds 1048576 bytes"},
    {"SendsTenMebibytesUnannounced", HostileServer::Behaviour::FloodUnannounced,
     ": Error: response body exceeds 1048576 bytes"},
};

class VersionCheckAgainstAHostileServer : public VersionCheck, public testing::WithParamInterface<HostileCase> {};

}  // namespace

// Every kind of misbehaviour must end like an ordinary failed try: one error line, the waiting
// panel, and another request after the retry period.
TEST_P(VersionCheckAgainstAHostileServer, IsOneErrorLineATryAndTheGameWaitsForTheNextTry) {
    HostileServer hostile(GetParam().behaviour);
    ASSERT_TRUE(hostile.running());
    AccountSettings::Current().versionHost = hostile.Origin();
    // Counted in real time, and far below the 30 s that RunWaitingTo allows, so a stalled request
    // ends by its own time-out and not by failing the helper.
    http.SetTotalTimeout(1500ms);  // the stall outlasts it
    LaunchAndCheck();
    RunWaitingTo(kAfterTwoTries);

    EXPECT_EQ(hostile.connections(), 2) << "one request a try";
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    for (const std::string& error : errors) {
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
        // A bound on the length catches a body copied into the log, which the search for the
        // expected words alone would let through.
        EXPECT_LE(error.size(), 300u) << "the line shows the transport's words, not the server's bytes";
    }
    EXPECT_TRUE(GameData::gameIsOver());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(VersionControlObj()->activeSelf());
    EXPECT_TRUE(PanelOpen("UpdateServerPanel"));
    EXPECT_FALSE(PanelMade("UpdateVersionPanel"));
    // Nothing from a broken answer may be kept, not even the part that arrived before the
    // connection was dropped.
    EXPECT_FALSE(GameData::versionMsg());
    EXPECT_EQ(Logged("直接进入游戏主场景"), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, VersionCheckAgainstAHostileServer, testing::ValuesIn(kHostileServers),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

// The other tests wait for each request before the next frame. Here frames run on while a request
// hangs, to show that the retry timer does not start a second one beside it.
TEST_F(VersionCheck, AStalledRequestIsTheOnlyOneUnderWayHoweverLongTheGameRunsMeanwhile) {
    HostileServer stalling(HostileServer::Behaviour::Stall);
    ASSERT_TRUE(stalling.running());
    AccountSettings::Current().versionHost = stalling.Origin();
    // Real time again. It has to be longer than the loop of frames below takes to run, or the
    // request would end before it is looked at.
    http.SetTotalTimeout(3000ms);
    Launch();
    // Game time runs on without waiting for the answer, in long frames so that the time-out
    // cannot come first.
    while (engine.time() < 3.0 + 3 * VersionControl::kRetrySeconds) engine.Tick(0.1f);
    // Three retry periods have gone by in game time, yet the first request is still the only one.
    EXPECT_EQ(engine.mainThread().Outstanding(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();

    ASSERT_TRUE(engine.mainThread().WaitIdle(30s));
    // The time-out is reported on the main thread, so it takes a frame to reach the check. Two
    // frames are too few for the next retry to begin.
    Frames(2);
    EXPECT_EQ(errors.size(), 1u) << "the time-out is the try's one error line";
    EXPECT_EQ(engine.mainThread().Outstanding(), 0);
    // Counted at the server, which confirms that no further connection was opened and dropped
    // unnoticed in the meantime.
    EXPECT_EQ(stalling.connections(), 1);
}
