/*
 * Checks how settings are read, changed and written back out. LoadFile reads a TOML file over the
 * defaults, Load chooses between a named file, the user's file and the defaults, and Apply sets
 * one key from KEY=VALUE text. Describe and Differences go the other way, and their output is fed
 * back through Apply to show that the directions agree. Failures are reported as an empty or false
 * result with the reason in an error string, and the tables of cases compare only a part of that
 * reason. Tests that depend on environment variables put them back through a scope guard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Settings.h"

namespace {

// MITOSIS_TEST_DATA has to be defined by the build as the path of the test data folder.
const std::string goodFile = std::string(MITOSIS_TEST_DATA) + "/settings/good.toml";

// Equal names give the same path and overwrite each other, so callers pass a different name for
// each file they need.
std::string WriteTempFile(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + "/mitosis_settings_" + name + ".toml";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed back.
    std::ofstream(path) << text;
    return path;
}

/// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not outlive setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable for the scope, which is not the same as setting it to
        // an empty string.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Guards for the same variable must end in the reverse order of their creation, as nested
    // scopes do, or an inner value would be put back last.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* name_;
    // Empty when the variable did not exist, so that the destructor removes it again instead of
    // leaving it set to an empty string.
    std::optional<std::string> old_;
};

/// A host name of `length` characters: labels of nine letters between dots.
std::string HostNameOf(size_t length) {
    // Every tenth character is a dot. Length 253 gives 25 labels of nine letters and a last one of
    // three, and 254 makes that last one four, so between these two only the total length differs.
    std::string name;
    while (name.size() < length) name += name.size() % 10 == 9 ? '.' : 'a';
    return name;
}

}  // namespace

TEST(Settings, GoodFileOverridesOnlyTheKeysItNames) {
    std::string error;
    // LoadFile reads exactly the path it is given and never looks for the user's own file.
    std::optional<Settings> settings = Settings::LoadFile(goodFile, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->platform, 1);
    EXPECT_EQ(settings->appVersion, "1.0.1");
    EXPECT_EQ(settings->versionHost, "localhost:8080");
    EXPECT_EQ(settings->fallbackStoreUrl, "http://localhost:8080/store");
    EXPECT_EQ(settings->network, "offline");
    // The keys are numbered from 1 and the arrays from 0, so rewardAdId[1] is the key rewardAdId_2
    // and rewardAdIdIos[3] is rewardAdIdIos_4.
    EXPECT_EQ(settings->rewardAdId[1], "123456789");
    EXPECT_EQ(settings->rewardAdIdIos[3], "987654321");
    EXPECT_FALSE(settings->logEnabled);
    EXPECT_DOUBLE_EQ(settings->simads.loadSeconds, 2.0);  // an integer is fine where seconds are expected
    EXPECT_EQ(settings->simads.failLoads, 3);
    EXPECT_FALSE(settings->simads.complete);

    // Keys the file leaves out keep their defaults.
    Settings defaults;
    EXPECT_EQ(settings->rewardAdId[0], "945000001");
    EXPECT_EQ(settings->rewardAdIdIos[0], "945100001");
    EXPECT_EQ(settings->rewardAdId[3], defaults.rewardAdId[3]);
    // Pins the defaults themselves. They differ from the file's localhost:8080, offline and false,
    // so the checks above could not pass if the file were read but not applied.
    EXPECT_EQ(defaults.versionHost, "res.mitosis-game.invalid");
    EXPECT_EQ(defaults.network, "auto");
    EXPECT_TRUE(defaults.logEnabled && defaults.simads.complete);
}

TEST(Settings, RefusesABadFileWithOneLineNamingTheFileTheKeyAndTheLine) {
    struct Case {
        const char* text;  // written after one good line, so the faulty line is line 2
        const char* expected;
    };
    const Case cases[] = {
        {"platform = \n", ":2:"},  // syntax error: toml++ gives the place
        {"platform = 1\nplatform = 2\n", ":3:"},
        {"platfrom = 1\n", ":2: unknown key 'platfrom'"},
        {"[simads]\nspeed = 2\n", "unknown key 'simads.speed'"},
        {"[ads]\nx = 1\n", "unknown key 'ads'"},
        {"platform = \"1\"\n", ":2: key 'platform': expected an integer, got string"},
        {"platform = 1.5\n", "key 'platform': expected an integer, got float"},
        {"platform = 3000000000\n", "key 'platform': value out of range"},
        {"app_version = 102\n", "key 'app_version': expected a string, got integer"},
        {"simads = 1\n", "key 'simads': expected a table, got integer"},
        {"simads.complete = \"yes\"\n", "key 'simads.complete': expected a boolean, got string"},
        {"[simads]\nload_seconds = \"1\"\n", "key 'simads.load_seconds': expected a number, got string"},
        {"[simads]\nload_seconds = -0.5\n", "key 'simads.load_seconds': must be 0 or more"},
        {"[simads]\nload_seconds = inf\n", "key 'simads.load_seconds': must be a finite number"},
        {"[simads]\nfail_loads = -1\n", "key 'simads.fail_loads'"},
        {"version_host = \"ftp://res.example.com\"\n", "key 'version_host'"},
        {"version_host = \"https://res.example.com/Version\"\n", "key 'version_host'"},
        {"version_host = \"https://\"\n", "key 'version_host'"},
        {"version_host = \"HTTPS://res.example.com\"\n", "key 'version_host'"},
        {"version_host = \"http://user@res.example.com\"\n", "key 'version_host'"},
        {"tls_ca_file = \"/no/such/ca.pem\"\n", "key 'tls_ca_file': must be empty or name an existing file"},
        {"tls_ca_file = \"/\"\n", "key 'tls_ca_file'"},
        {"store_channel = \"appstore\"\n", "key 'store_channel': must be empty or one of TapTap"},
        {"store_channel = 3\n", "key 'store_channel': expected a string, got integer"},
        {"version_host = \"res.example.com/Version\"\n", "key 'version_host'"},
        {"version_host = \"res example.com\"\n", "key 'version_host'"},
        {"version_host = \"res..example.com\"\n", "key 'version_host'"},
        {"version_host = \"res.example.com:\"\n", "key 'version_host'"},
        {"version_host = \"res.example.com:65536\"\n", "key 'version_host'"},
        {"version_host = \"\"\n", "key 'version_host'"},
        {"fallback_store_url = \"ftp://store.example.com\"\n", "key 'fallback_store_url'"},
        {"fallback_store_url = \"https://\"\n", "key 'fallback_store_url'"},
        {"fallback_store_url = \"https://store.example.com/a b\"\n", "key 'fallback_store_url'"},
        {"network = \"lan\"\n", "key 'network': must be one of auto, offline, wifi, mobile"},
        {"rewardAdId_1 = \"94500000\"\n", "key 'rewardAdId_1': must be exactly 9 digits"},
        {"rewardAdIdIos_3 = \"94510000x\"\n", "key 'rewardAdIdIos_3': must be exactly 9 digits"},
        {"rewardAdIdIos_3 = 945100003\n", "key 'rewardAdIdIos_3': expected a string, got integer"},
        {"rewardAdId_5 = \"945000005\"\n", "unknown key 'rewardAdId_5'"},
    };
    // Gives each case a file of its own, bad0, bad1 and so on, so the path in an error also tells
    // which case produced it.
    int index = 0;
    // The good line has to come first: after a [simads] header it would belong to that table and
    // be an unknown key itself.
    for (const Case& c : cases) {
        std::string path =
            WriteTempFile("bad" + std::to_string(index++), std::string("log_enabled = true\n") + c.text);
        std::string error;
        EXPECT_FALSE(Settings::LoadFile(path, error)) << c.text;
        // The path opens the message whether the TOML syntax or the value of a key is at fault.
        EXPECT_TRUE(error.starts_with(path)) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // Errors from the TOML parser must fit on one line too, without a trailing line break.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(Settings, ApplyParsesValuesStrictlyAndChangesNothingWhenRefused) {
    struct Case {
        // A std::string because some assignments are put together at run time from a file path or
        // a long host name.
        std::string assignment;
        const char* error;  // nullptr: accepted
    };
    // An existing file, as a CA path is accepted only if it names one; the same path with
    // ".missing" added is the refused counterpart.
    const std::string caFile = std::string(MITOSIS_TEST_DATA) + "/tls/ca.pem";
    const Case cases[] = {
        {"platform=2", nullptr},
        {"platform=-7", nullptr},
        {"platform=+2", "key 'platform': expected an integer, got '+2'"},
        {"platform= 2", "key 'platform': expected an integer"},
        {"platform=2x", "key 'platform': expected an integer"},
        {"platform=", "key 'platform': expected an integer, got ''"},
        {"platform=99999999999", "key 'platform': value out of range"},
        {"simads.load_seconds=0.25", nullptr},
        {"simads.load_seconds=0", nullptr},
        {"simads.load_seconds=abc", "key 'simads.load_seconds': expected a number, got 'abc'"},
        {"simads.load_seconds=nan", "key 'simads.load_seconds': must be a finite number"},
        {"simads.load_seconds=-1", "key 'simads.load_seconds': must be 0 or more"},
        {"simads.fail_loads=-1", "key 'simads.fail_loads': must be 0 or more"},
        {"simads.complete=false", nullptr},
        {"simads.complete=yes", "key 'simads.complete': expected a boolean, got 'yes'"},
        {"simads.load_seconds=3600", nullptr},
        {"simads.load_seconds=1e300", "key 'simads.load_seconds': must be at most 3600"},
        {"simads.cache_seconds=0", nullptr},
        {"simads.cache_seconds=-0.1", "key 'simads.cache_seconds': must be 0 or more"},
        {"simads.video_seconds=0.5", nullptr},
        {"simads.video_seconds=3601", "key 'simads.video_seconds': must be at most 3600"},
        {"simads.auto_close=true", nullptr},
        {"simads.auto_close=1", "key 'simads.auto_close': expected a boolean, got '1'"},
        {"device=ios", nullptr},
        {"device=desktop", nullptr},
        {"device=Android", "key 'device': must be one of auto, desktop, android, ios"},
        {"device=", "key 'device'"},
        {"analytics_app_key=0123456789abcdef0123456789abcdef", nullptr},
        {"analytics_app_key=0123456789ABCDEF0123456789ABCDEF", "key 'analytics_app_key'"},
        {"analytics_app_key=0123456789abcdef", "key 'analytics_app_key'"},
        {"analytics_channel=_pangle_", nullptr},
        {"analytics_channel=pangle", "key 'analytics_channel'"},
        {"analytics_channel=__", "key 'analytics_channel'"},
        {"analytics_channel=_a b_", "key 'analytics_channel'"},
        {"log_enabled=1", "key 'log_enabled': expected a boolean"},
        {"renderer=software", nullptr},
        {"renderer=gl", nullptr},
        {"renderer=opengl", "key 'renderer': must be one of auto, software, gl"},
        {"app_version=1.0.3", nullptr},
        {"app_version=2.0.0 beta=1", nullptr},  // only the first '=' splits
        {"version_host=localhost", nullptr},
        {"version_host=127.0.0.1:8080", nullptr},
        {"version_host=cdn-2.example.com:443", nullptr},
        {"version_host=cdn.example.com:http", "key 'version_host'"},
        {"version_host=http://127.0.0.1:8080", nullptr},
        {"version_host=https://res.example.com", nullptr},
        {"version_host=https://res.example.com:8443/", "key 'version_host'"},
        {"version_host=file:///etc/passwd", "key 'version_host'"},
        {"version_host=" + HostNameOf(253), nullptr},
        {"version_host=https://" + HostNameOf(253) + ":65535", nullptr},
        {"version_host=" + HostNameOf(254), "key 'version_host': names a host longer than 253 characters"},
        {"version_host=http://" + HostNameOf(254) + ":8080", "key 'version_host': names a host longer"},
        {"version_host=" + HostNameOf(10 << 20), "key 'version_host': names a host longer"},
        {"tls_ca_file=" + caFile, nullptr},
        {"tls_ca_file=" + caFile + ".missing", "key 'tls_ca_file'"},
        {"store_channel=AppStore", nullptr},
        {"store_channel=HaoYouKuaiBao", nullptr},
        {"store_channel=Steam", "key 'store_channel'"},
        {"fallback_store_url=http://s.example.com", nullptr},
        {"network=wifi", nullptr},
        {"network=Wifi", "key 'network'"},
        {"rewardAdIdIos_2=000000000", nullptr},
        {"rewardAdIdIos_2=1234567890", "key 'rewardAdIdIos_2': must be exactly 9 digits"},
        {"simads=1", "unknown key 'simads'"},
        {"nokey=1", "unknown key 'nokey'"},
        {"platform", "expected KEY=VALUE"},
        {"=1", "expected KEY=VALUE"},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh defaults, so no row depends on the ones before it.
        Settings settings;
        Settings before = settings;
        std::string error;
        bool applied = settings.Apply(c.assignment, error);
        if (!c.error) {
            EXPECT_TRUE(applied) << c.assignment << ": " << error;
            // Guards against an Apply that reports success but drops the value.
            EXPECT_NE(settings, before) << c.assignment << " changed nothing";
        } else {
            EXPECT_FALSE(applied) << c.assignment;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.assignment << " gave: " << error;
            // Comparing the whole object shows that a refused value touches neither its own key
            // nor another one.
            EXPECT_EQ(settings, before) << c.assignment << " changed the settings although refused";
        }
    }
    Settings settings;
    std::string error;
    // Two calls on one object add up: the second leaves the first one's result in place. The key
    // ending in _3 lands at index 2.
    ASSERT_TRUE(settings.Apply("simads.fail_loads=4", error));
    ASSERT_TRUE(settings.Apply("rewardAdId_3=111222333", error));
    EXPECT_EQ(settings.simads.failLoads, 4);
    EXPECT_EQ(settings.rewardAdId[2], "111222333");
}

TEST(Settings, LoadReadsTheGivenFileElseTheUserFileElseDefaults) {
    std::string userFile = WriteTempFile("user", "platform = 2\n");
    // This path is never written, so it stands for a file that does not exist.
    std::string missing = testing::TempDir() + "/mitosis_settings_missing.toml";
    std::string error;

    // With no file asked for, a user file that is absent is no error and the result equals the
    // defaults.
    std::optional<Settings> settings = Settings::Load(std::nullopt, missing, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(*settings, Settings());

    // An empty user path is treated like an absent file.
    settings = Settings::Load(std::nullopt, "", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(*settings, Settings());

    settings = Settings::Load(std::nullopt, userFile, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->platform, 2);

    // Both files exist and disagree on platform, 1 in the named one and 2 in the user's, so the
    // result shows which was read.
    settings = Settings::Load(goodFile, userFile, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->platform, 1);

    // A file asked for by name must be there; the user's own file is optional.
    EXPECT_FALSE(Settings::Load(missing, userFile, error));
    // The user file is present and valid here, yet Load must not fall back to it, or a mistyped
    // file name would go unnoticed.
    EXPECT_EQ(error, missing + ": settings file not found");
    // The path exists but is a folder, which needs a reason other than "not found".
    EXPECT_FALSE(Settings::Load(testing::TempDir(), userFile, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(Settings, UserFileLivesUnderXdgConfigHomeOrTheHomeConfigFolder) {
    // Stays in force for the whole test, while each inner block sets XDG_CONFIG_HOME and restores
    // it before the next block begins.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(Settings::UserFilePath(), "/srv/config/mitosis/settings.toml");
    }
    {
        // Removes the variable, so that a value from the machine running the test cannot decide
        // the result.
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(Settings::UserFilePath(), "/home/player/.config/mitosis/settings.toml");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored
        EXPECT_EQ(Settings::UserFilePath(), "/home/player/.config/mitosis/settings.toml");
    }
}

TEST(Settings, DescribeListsEveryKeyWithADefaultThatPassesItsOwnChecks) {
    // The order counts as well, since the final comparison is between whole lists. A new setting
    // has to be added here at the place where Describe prints it.
    const std::vector<std::string> keys = {
        "platform",
        "app_version",
        "version_host",
        "tls_ca_file",
        "fallback_store_url",
        "store_channel",
        "network",
        "device",
        "rewardAdId_1",
        "rewardAdId_2",
        "rewardAdId_3",
        "rewardAdId_4",
        "rewardAdIdIos_1",
        "rewardAdIdIos_2",
        "rewardAdIdIos_3",
        "rewardAdIdIos_4",
        "log_enabled",
        "renderer",
        "analytics_app_key",
        "analytics_channel",
        "simads.load_seconds",
        "simads.fail_loads",
        "simads.cache_seconds",
        "simads.video_seconds",
        "simads.complete",
        "simads.auto_close",
    };
    std::istringstream text(Settings::Describe());
    std::string line;
    std::getline(text, line);  // the heading
    std::vector<std::string> described;
    while (std::getline(text, line)) {
        // "  key (type, default VALUE): description"
        size_t open = line.find(" (");
        // Cutting up a line such as "  network (string, default "auto"): text": " (" is at 9, so
        // the key is the 7 characters from 2. ", default " is at 17 and 10 long, so the value
        // starts at 27 and runs for 33 - 17 - 10 = 6 characters, quotes included.
        size_t defaultAt = line.find(", default ");
        size_t close = line.find("): ");
        // All markers must be found before the cuts below, because npos in that arithmetic would
        // give nonsense lengths.
        ASSERT_TRUE(line.starts_with("  ") && open != line.npos && defaultAt != line.npos &&
                    close != line.npos)
            << line;
        // The marker "): " is three characters long, so anything beyond close + 3 is description.
        EXPECT_GT(line.size(), close + 3) << "no description: " << line;
        std::string key = line.substr(2, open - 2);
        std::string value = line.substr(defaultAt + 10, close - defaultAt - 10);
        // Apply takes its text without quotes, so one pair is removed and "" becomes an empty
        // value. The size check keeps a single quote character from being taken for a pair.
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        described.push_back(key);

        Settings settings;
        Settings before = settings;
        std::string error;
        // Applying a described default must be accepted and leave the settings as they were. This
        // catches a default that its own check would refuse as well as a description that no
        // longer matches the code.
        EXPECT_TRUE(settings.Apply(key + "=" + value, error)) << line << ": " << error;
        EXPECT_EQ(settings, before) << "the described default of " << key << " is not the real one";
    }
    EXPECT_EQ(described, keys);
}

TEST(Settings, AutoDeviceFollowsThePlatformValueAndANamedDeviceWins) {
    struct Case {
        const char* device;
        int platform;
        RunningPlatform expected;
    };
    // With auto, platform 1 means Android and 2 means iOS; 0 and an unknown number such as 7 fall
    // back to desktop. The rows with a named device use a platform that would give another answer,
    // so they show that the name wins.
    const Case cases[] = {
        {"auto", 0, RunningPlatform::Desktop},    {"auto", 1, RunningPlatform::Android},
        {"auto", 2, RunningPlatform::IOS},        {"auto", 7, RunningPlatform::Desktop},
        {"desktop", 1, RunningPlatform::Desktop}, {"android", 0, RunningPlatform::Android},
        {"ios", 1, RunningPlatform::IOS},
    };
    for (const Case& c : cases) {
        Settings settings;
        // The fields are set directly, without the checks that Apply makes.
        settings.device = c.device;
        settings.platform = c.platform;
        EXPECT_EQ(settings.RunningDevice(), c.expected) << c.device << " with platform " << c.platform;
    }
}

TEST(Settings, DifferencesReadBackToTheSameSettingsAndListNothingForTheDefaults) {
    EXPECT_TRUE(Settings().Differences().empty());
    Settings changed;
    std::string error;
    // The values are chosen to be hard to write back: 0.1 has no exact binary form, and the
    // version holds spaces and a #.
    for (const char* assignment : {"platform=2", "simads.load_seconds=0.1", "simads.complete=false",
                                   "app_version=9.9 beta #2", "network=offline", "rewardAdId_3=123456789"})
        ASSERT_TRUE(changed.Apply(assignment, error)) << assignment << ": " << error;
    const std::vector<std::string> differences = changed.Differences();
    // One entry for each of the six assignments: a default reported as a difference, or a change
    // left out, would alter the count.
    EXPECT_EQ(differences.size(), 6u);
    Settings again;
    // Each entry is already in KEY=VALUE form and goes to Apply unchanged, on top of fresh
    // defaults.
    for (const std::string& assignment : differences) ASSERT_TRUE(again.Apply(assignment, error)) << error;
    // Full equality also covers the keys not listed, which must still hold their defaults on both
    // sides.
    EXPECT_TRUE(again == changed);
}
