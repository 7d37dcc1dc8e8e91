/*
 * Defines the game's settings in one table of keys and reads, checks, lists and compares them
 * through it. A value from the TOML file or from KEY=VALUE text is converted to the type of the
 * key's default, passed to the key's validator and only then stored through the row's field
 * accessor. A Settings object starts from the table's defaults, so a source needs to name only
 * what it changes. Loading stops at the first fault and returns an error text instead of settings.
 * The help text and the list of changed settings walk the same table.
 */
#include "app/Settings.h"

#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/XdgFolder.h"
#include "platform/core/Printable.h"
#include "services/OrignUrl.h"

using namespace std::string_literals;

namespace {

/// A setting's value; the alternative held by a key's default is that key's type.
using SettingValue = std::variant<int, double, bool, std::string>;
using SettingField = std::variant<int*, double*, bool*, std::string*>;

/// Returns why a value is refused, or nullptr when it is fine.
using SettingValidator = const char* (*)(const SettingValue&);

// One row of the schema. The default does three jobs: it is the starting value, it fixes the type
// that input is converted to, and it is what Differences compares with. The field accessor must
// return a pointer to that same type, or Store throws std::bad_variant_access.
struct SettingKey {
    const char* key;  ///< keys of a TOML table are written "table.key"
    SettingValue defaultValue;
    SettingValidator validate;  ///< nullptr: any value of the key's type
    const char* description;
    SettingField (*field)(Settings&);
};

// Plain ASCII ranges, so the answer does not depend on the locale and a byte of UTF-8 text is
// never a digit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// A host name (at most 253 characters, the longest a name can be) with an optional :port, bare or
/// after http:// or https:// (an origin, such as a local test server's "http://127.0.0.1:8080").
const char* CheckHost(const SettingValue& value) {
    // Applies to the host alone; the scheme and the port are taken off before the length is
    // measured.
    constexpr size_t kLongestHostName = 253;
    const char* refusal =
        "must be a host name with an optional :port, bare or after http:// or https:// (no other scheme, no "
        "path or spaces)";
    // A view into the string held by `value`, so taking prefixes off copies nothing and leaves the
    // setting as it was written.
    std::string_view text = std::get<std::string>(value);
    if (text.starts_with("https://"))
        text.remove_prefix(8);
    else if (text.starts_with("http://"))
        text.remove_prefix(7);
    std::string_view host = text;
    size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        std::string_view port = text.substr(colon + 1);
        int number = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The port must be digits to its end, so `host:`, `host:80/path` and `host:65536` are
        // refused while `host:8080` passes.
        if (port.empty() || !IsDigit(port.front()) || ec != std::errc() || end != port.data() + port.size() ||
            number < 1 || number > 65535) {
            return refusal;
        }
    }
    if (host.size() > kLongestHostName) return "names a host longer than 253 characters";
    // An empty label is refused wherever it stands: `.host`, `host.` and `a..b` all fail, as does
    // a scheme with nothing after it.
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != host.npos) {
        return refusal;
    }
    // The allowed set leaves out slashes, spaces and brackets, which is how a path without a port
    // before it is refused.
    for (char c : host) {
        if (!IsLetter(c) && !IsDigit(c) && c != '-' && c != '.') return refusal;
    }
    return nullptr;
}

// Checks only the start of the address and its characters; whether the rest forms a proper host
// and path is not looked at.
const char* CheckWebAddress(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    const char* refusal = "must start with http:// or https:// and contain no spaces";
    // The length of the scheme, with 0 for none of the two. A text of exactly that length is a
    // scheme with no address behind it.
    size_t scheme = text.starts_with("https://") ? 8 : text.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || text.size() == scheme) return refusal;
    for (char c : text) {
        // The cast keeps UTF-8 bytes from 0x80 up out of the test; in a signed char they would be
        // negative and count as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return refusal;
    }
    return nullptr;
}

/// Empty (the system's certificates) or an existing, readable file: the CA bundle to trust.
const char* CheckCaFile(const SettingValue& value) {
    const std::string& path = std::get<std::string>(value);
    if (path.empty()) return nullptr;
    std::error_code failure;
    // The overload with an error code turns a failed lookup into a refusal instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, failure)) return "must be empty or name an existing file";
    // Opened only to see that reading is permitted; the stream closes at once.
    if (!std::ifstream(path)) return "names a file that cannot be read";
    return nullptr;
}

// ParseOrignUrl decides which names count, so the list in the message has to be kept in step with
// it by hand.
const char* CheckStoreChannel(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    if (text.empty() || ParseOrignUrl(text)) return nullptr;
    return "must be empty or one of TapTap, HaoYouKuaiBao, YingYongBao, AppStore";
}

// `auto` is a value of the setting only: MakeDevice turns it into an empty override, and the
// script's `network` step does not accept it.
const char* CheckNetwork(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    if (text == "auto" || text == "offline" || text == "wifi" || text == "mobile") return nullptr;
    return "must be one of auto, offline, wifi, mobile";
}

// The id stays text, so leading zeros survive. A number in its place is refused earlier by the
// type check, which means the TOML file has to quote it.
const char* CheckAdSlotId(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    if (text.size() != 9) return "must be exactly 9 digits";
    for (char c : text) {
        if (!IsDigit(c)) return "must be exactly 9 digits";
    }
    return nullptr;
}

// `auto` leaves the choice to the `platform` setting, as RunningDevice works it out.
const char* CheckDevice(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    if (text == "auto" || text == "desktop" || text == "android" || text == "ios") return nullptr;
    return "must be one of auto, desktop, android, ios";
}

const char* CheckRenderer(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    if (text == "auto" || text == "software" || text == "gl") return nullptr;
    return "must be one of auto, software, gl";
}

// Letters A to F are refused, so a key in capitals has to be rewritten in lower case.
const char* CheckAppKey(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    const char* refusal = "must be empty or 32 lowercase hexadecimal characters";
    if (text.empty()) return nullptr;
    if (text.size() != 32) return refusal;
    for (char c : text) {
        if (!IsDigit(c) && !(c >= 'a' && c <= 'f')) return refusal;
    }
    return nullptr;
}

// Three is the least that holds two underscores and one character. Without the length test a
// single `_` would pass as both the first and the last character.
const char* CheckChannel(const SettingValue& value) {
    const std::string& text = std::get<std::string>(value);
    const char* refusal = "must be a name of letters and digits between two underscores, like _simads_";
    if (text.size() < 3 || text.front() != '_' || text.back() != '_') return refusal;
    for (char c : std::string_view(text).substr(1, text.size() - 2)) {
        if (!IsLetter(c) && !IsDigit(c)) return refusal;
    }
    return nullptr;
}

/// Seconds of game time for the simulated network: an hour at most, so that every wait ends.
const char* CheckSeconds(const SettingValue& value) {
    // std::get throws for another type, so this validator fits only keys whose default is a
    // double. Both conversions refuse nan and infinity beforehand, so the two comparisons settle
    // every value that gets here.
    const double seconds = std::get<double>(value);
    if (seconds < 0) return "must be 0 or more";
    if (seconds > 3600) return "must be at most 3600";
    return nullptr;
}

// Takes integer and floating-point keys alike; for any other type neither test applies and the
// value passes.
const char* CheckNotNegative(const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value); number && *number < 0) return "must be 0 or more";
    if (const double* number = std::get_if<double>(&value); number && *number < 0) return "must be 0 or more";
    return nullptr;
}

/// Every setting there is: adding a key means a field in Settings and one row here.
const std::vector<SettingKey>& Schema() {
    // The account's defaults are its own fields' initialisers.
    const AccountSettings account;
    // Built on the first call and unchanged afterwards, so pointers to its rows stay valid. The
    // literal of a default picks the key's type: 1.0 makes a double, while a plain 1 would make an
    // int that does not fit a double field. Building it must not create a Settings, whose
    // constructor calls Schema itself. The order of the rows is the order in the help text and in
    // Differences.
    static const std::vector<SettingKey> schema = {
        {"platform", 0, nullptr, "1 Android, 2 iOS, anything else: desktop without ads or version check",
         [](Settings& s) -> SettingField { return &s.platform; }},
        {"app_version", ""s, nullptr, "the version this copy reports; empty means the build's own version",
         [](Settings& s) -> SettingField { return &s.appVersion; }},
        {"version_host", account.versionHost, CheckHost,
         "host[:port] of the resource server holding /Version/QuillonVersion.txt (https), or its origin "
         "http://host[:port] or https://host[:port]; the host at most 253 characters",
         [](Settings& s) -> SettingField { return &s.versionHost; }},
        {"tls_ca_file", ""s, CheckCaFile,
         "CA bundle (PEM) that the version server's certificate must chain to; empty: the system's "
         "certificates",
         [](Settings& s) -> SettingField { return &s.tlsCaFile; }},
        {"fallback_store_url", account.fallbackStoreUrl, CheckWebAddress,
         "store page opened when the update panel's channel is none of the four",
         [](Settings& s) -> SettingField { return &s.fallbackStoreUrl; }},
        {"store_channel", account.storeChannel, CheckStoreChannel,
         "channel whose store page the update button opens: TapTap, HaoYouKuaiBao, YingYongBao or AppStore; "
         "empty: the update panel's own (TapTap)",
         [](Settings& s) -> SettingField { return &s.storeChannel; }},
        {"network", "auto"s, CheckNetwork, "network seen by the game: auto, offline, wifi or mobile",
         [](Settings& s) -> SettingField { return &s.network; }},
        {"device", "auto"s, CheckDevice,
         "machine the game runs as: auto (android for platform 1, ios for 2, else desktop), desktop, android "
         "or ios",
         [](Settings& s) -> SettingField { return &s.device; }},
        {"rewardAdId_1", account.rewardAdId[0], CheckAdSlotId, "Android rewarded-video slot 1 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdId[0]; }},
        {"rewardAdId_2", account.rewardAdId[1], CheckAdSlotId, "Android rewarded-video slot 2 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdId[1]; }},
        {"rewardAdId_3", account.rewardAdId[2], CheckAdSlotId, "Android rewarded-video slot 3 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdId[2]; }},
        {"rewardAdId_4", account.rewardAdId[3], CheckAdSlotId, "Android rewarded-video slot 4 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdId[3]; }},
        {"rewardAdIdIos_1", account.rewardAdIdIos[0], CheckAdSlotId, "iOS rewarded-video slot 1 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdIdIos[0]; }},
        {"rewardAdIdIos_2", account.rewardAdIdIos[1], CheckAdSlotId, "iOS rewarded-video slot 2 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdIdIos[1]; }},
        {"rewardAdIdIos_3", account.rewardAdIdIos[2], CheckAdSlotId, "iOS rewarded-video slot 3 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdIdIos[2]; }},
        {"rewardAdIdIos_4", account.rewardAdIdIos[3], CheckAdSlotId, "iOS rewarded-video slot 4 (9 digits)",
         [](Settings& s) -> SettingField { return &s.rewardAdIdIos[3]; }},
        {"log_enabled", true, nullptr, "write the game log",
         [](Settings& s) -> SettingField { return &s.logEnabled; }},
        {"renderer", "auto"s, CheckRenderer,
         "the window's renderer: auto (software when the GL renderer runs on the CPU, such as llvmpipe), "
         "software or gl; the environment variable MITOSIS_RENDERER overrides it",
         [](Settings& s) -> SettingField { return &s.renderer; }},
        {"analytics_app_key", account.analyticsAppKey, CheckAppKey,
         "app key of the analytics account (32 lowercase hexadecimal characters; empty: none)",
         [](Settings& s) -> SettingField { return &s.analyticsAppKey; }},
        {"analytics_channel", account.analyticsChannel, CheckChannel,
         "analytics channel: the ad network's name between two underscores",
         [](Settings& s) -> SettingField { return &s.analyticsChannel; }},
        {"simads.load_seconds", 1.0, CheckSeconds,
         "simulated ads: seconds a load takes to answer (0 to 3600)",
         [](Settings& s) -> SettingField { return &s.simads.loadSeconds; }},
        {"simads.fail_loads", 0, CheckNotNegative,
         "simulated ads: how many loads fail (with an error) before one succeeds",
         [](Settings& s) -> SettingField { return &s.simads.failLoads; }},
        {"simads.cache_seconds", 0.5, CheckSeconds,
         "simulated ads: seconds from a video's arrival to its cached call-back (0 to 3600)",
         [](Settings& s) -> SettingField { return &s.simads.cacheSeconds; }},
        {"simads.video_seconds", 5.0, CheckSeconds, "simulated ads: seconds a video plays (0 to 3600)",
         [](Settings& s) -> SettingField { return &s.simads.videoSeconds; }},
        {"simads.complete", true, nullptr,
         "simulated ads: the video plays to the end (false: the viewer closes it halfway)",
         [](Settings& s) -> SettingField { return &s.simads.complete; }},
        {"simads.auto_close", false, nullptr,
         "simulated ads: the ad closes itself right after its video ends (--autoplay turns it on)",
         [](Settings& s) -> SettingField { return &s.simads.autoClose; }},
    };
    return schema;
}

// Needs the full name with its table, such as `simads.complete`, and compares it exactly, capitals
// included. An unknown key gives nullptr.
const SettingKey* FindKey(std::string_view key) {
    for (const SettingKey& entry : Schema()) {
        if (key == entry.key) return &entry;
    }
    return nullptr;
}

// True when some key lies in a table of this name. `simads` matches because `simads.load_seconds`
// has a dot at index 6; `sim` does not, as index 3 holds an `a`. The size test comes first to keep
// that index inside the key.
bool IsTableName(std::string_view name) {
    for (const SettingKey& entry : Schema()) {
        std::string_view key = entry.key;
        if (key.size() > name.size() && key.starts_with(name) && key[name.size()] == '.') return true;
    }
    return false;
}

// The index follows the order of the types in SettingValue. FromToml, FromText, FormatDefault and
// Differences rely on the same numbers, so reordering the variant means changing all of them. The
// article in front is for error texts, and Describe strips it.
const char* ExpectedType(const SettingValue& like) {
    switch (like.index()) {
        case 0:
            return "an integer";
        case 1:
            return "a number";
        case 2:
            return "a boolean";
        default:
            return "a string";
    }
}

const char* TomlTypeName(toml::node_type type) {
    switch (type) {
        case toml::node_type::table:
            return "table";
        case toml::node_type::array:
            return "array";
        case toml::node_type::string:
            return "string";
        case toml::node_type::integer:
            return "integer";
        case toml::node_type::floating_point:
            return "float";
        case toml::node_type::boolean:
            return "boolean";
        case toml::node_type::date:
            return "date";
        case toml::node_type::time:
            return "time";
        case toml::node_type::date_time:
            return "date-time";
        default:
            return "nothing";
    }
}

// The type of the target pointer picks the alternative to read, so no switch over the types is
// needed. The value must already have the key's type; any other makes std::get throw.
void Store(SettingField field, const SettingValue& value) {
    std::visit([&](auto* target) { *target = std::get<std::remove_pointer_t<decltype(target)>>(value); },
               field);
}

/// Converts a TOML value to the key's type; an integer is accepted where a number is expected.
std::optional<SettingValue> FromToml(const toml::node& node, const SettingValue& like, std::string& reason) {
    // Cleared first because the callers take a non-empty reason as the sign of failure.
    reason.clear();
    switch (like.index()) {
        case 0:
            // value_exact gives a value only when the node is itself an integer, so `1.0` or `"1"`
            // for an integer key falls through to the type message.
            if (auto number = node.value_exact<int64_t>()) {
                // TOML integers have 64 bits, so one such as 3000000000 has to be caught before
                // the cast to int would change it.
                if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
                    reason = "value out of range";
                    return std::nullopt;
                }
                return SettingValue(static_cast<int>(*number));
            }
            break;
        case 1:
            // Lets `load_seconds = 2` stand for 2.0, so whole numbers need no decimal point in the
            // file.
            if (node.is_floating_point() || node.is_integer()) {
                double number = node.is_integer() ? static_cast<double>(*node.value_exact<int64_t>())
                                                  : *node.value_exact<double>();
                // TOML can write `inf` and `nan`, and a comparison such as `seconds < 0` would let
                // nan through.
                if (!std::isfinite(number)) {
                    reason = "must be a finite number";
                    return std::nullopt;
                }
                return SettingValue(number);
            }
            break;
        case 2:
            if (auto flag = node.value_exact<bool>()) return SettingValue(*flag);
            break;
        default:
            if (auto text = node.value_exact<std::string>()) return SettingValue(*text);
            break;
    }
    // Only a type that does not fit gets here; a value of the right type has already returned,
    // with a setting or with its own reason.
    reason = "expected "s + ExpectedType(like) + ", got " + TomlTypeName(node.type());
    return std::nullopt;
}

/// Converts command-line text to the key's type, strictly: the whole text must be the value.
std::optional<SettingValue> FromText(std::string_view text, const SettingValue& like, std::string& reason) {
    reason.clear();
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (like.index()) {
        case 0: {
            int number = 0;
            auto [end, ec] = std::from_chars(first, last, number);
            // Told apart from bad text so that 3000000000 is reported as too large and not as no
            // integer.
            if (ec == std::errc::result_out_of_range) {
                reason = "value out of range";
                return std::nullopt;
            }
            // The end must be the end of the text, so `12abc` is refused although from_chars reads
            // 12 from it.
            if (!text.empty() && ec == std::errc() && end == last) return SettingValue(number);
            break;
        }
        case 1: {
            double number = 0;
            auto [end, ec] = std::from_chars(first, last, number);
            if (!text.empty() && ec == std::errc() && end == last) {
                // from_chars accepts the words `inf` and `nan`, so they are refused here as in the
                // TOML path.
                if (!std::isfinite(number)) {
                    reason = "must be a finite number";
                    return std::nullopt;
                }
                return SettingValue(number);
            }
            break;
        }
        case 2:
            // Only these two spellings count; `1`, `yes` and `True` are errors.
            if (text == "true") return SettingValue(true);
            if (text == "false") return SettingValue(false);
            break;
        default:
            // A string cannot fail to convert. Empty text is a value too, and whether it is
            // acceptable is up to the key's validator.
            return SettingValue(std::string(text));
    }
    reason = "expected "s + ExpectedType(like) + ", got '" + Printable(text) + "'";
    return std::nullopt;
}

/// Checks a converted value and stores it; returns the refusal, or an empty string.
std::string Accept(Settings& settings, const SettingKey& entry, const SettingValue& value) {
    // The check comes before the store, so a refused value leaves the field as it was.
    if (entry.validate) {
        if (const char* refusal = entry.validate(value)) return refusal;
    }
    Store(entry.field(settings), value);
    return {};
}

// Writes a value the way the TOML file would hold it, with strings in quotes. Differences uses it
// as well, for the current values, and puts strings in without the quotes.
std::string FormatDefault(const SettingValue& value) {
    switch (value.index()) {
        case 0:
            return std::to_string(std::get<int>(value));
        case 1: {
            char text[32];
            // Gives the shortest text that reads back as the same double, which takes at most 24
            // characters, so the buffer is large enough.
            auto end = std::to_chars(text, text + sizeof text, std::get<double>(value)).ptr;
            std::string shown(text, end);
            // A whole number comes out bare, so 5.0 arrives as `5` and is shown as `5.0`, plainly
            // a number and not an integer. A text with an exponent is left alone.
            if (shown.find_first_of(".e") == std::string::npos) shown += ".0";
            return shown;
        }
        case 2:
            return std::get<bool>(value) ? "true" : "false";
        default:
            return "\"" + std::get<std::string>(value) + "\"";
    }
}

/// "path:line: message", or "path: message" when the line is unknown.
std::string At(const std::string& path, const toml::source_region& where, const std::string& message) {
    if (where.begin.line == 0) return Printable(path) + ": " + message;
    return Printable(path) + ":" + std::to_string(where.begin.line) + ": " + message;
}

// Reads one table and calls itself for those inside it, with the path so far as prefix. It returns
// at the first fault, when earlier keys are already stored, so the settings are of use only after
// a true result.
bool ReadTable(const toml::table& table, const std::string& prefix, Settings& settings,
               const std::string& path, std::string& error) {
    for (auto&& [name, node] : table) {
        // Inside `[simads]` the prefix is `simads.`, so the name `complete` becomes
        // `simads.complete`, the form the schema uses.
        std::string key = prefix + std::string(name.str());
        if (const SettingKey* entry = FindKey(key)) {
            std::string reason;
            std::optional<SettingValue> value = FromToml(node, entry->defaultValue, reason);
            // Accept returns an empty string on success, so from here on a non-empty reason means
            // that either the conversion or the check failed.
            if (value) reason = Accept(settings, *entry, *value);
            if (!reason.empty()) {
                error = At(path, node.source(), "key '" + Printable(key) + "': " + reason);
                return false;
            }
        } else if (IsTableName(key)) {
            // Catches a plain value under a table's name, such as `simads = 3`.
            const toml::table* inner = node.as_table();
            if (!inner) {
                error =
                    At(path, node.source(),
                       "key '" + Printable(key) + "': expected a table, got " + TomlTypeName(node.type()));
                return false;
            }
            if (!ReadTable(*inner, key + ".", settings, path, error)) return false;
        } else {
            // Points at the key's own position, as the name is what is wrong here; the other
            // errors point at the value.
            error = At(path, name.source(),
                       "unknown key '" + Printable(key) + "' (mitosis --help lists the keys)");
            return false;
        }
    }
    return true;
}

}  // namespace

// Gathers the settings that belong to the account into the form of AccountSettings. A field copied
// here needs its own row in the schema to be settable, and a new account field without a line here
// would keep its initialiser whatever the settings say.
AccountSettings Settings::Account() const {
    AccountSettings account;
    account.rewardAdId = rewardAdId;
    account.rewardAdIdIos = rewardAdIdIos;
    account.analyticsAppKey = analyticsAppKey;
    account.analyticsChannel = analyticsChannel;
    account.versionHost = versionHost;
    account.fallbackStoreUrl = fallbackStoreUrl;
    account.storeChannel = storeChannel;
    return account;
}

// Takes every default from the schema, so a field with a row there needs no initialiser of its
// own.
Settings::Settings() {
    for (const SettingKey& entry : Schema()) Store(entry.field(*this), entry.defaultValue);
}

// A path given explicitly must exist, because LoadFile reports a missing file as an error. The
// user's own file is optional: without it, or with an empty path, the defaults apply. The two
// files are never merged.
std::optional<Settings> Settings::Load(const std::optional<std::string>& configPath,
                                       const std::string& userPath, std::string& error) {
    if (configPath) return LoadFile(*configPath, error);
    std::error_code ignored;
    if (!userPath.empty() && std::filesystem::exists(userPath, ignored)) return LoadFile(userPath, error);
    return Settings();
}

std::optional<Settings> Settings::LoadFile(const std::string& path, std::string& error) {
    // The checks below pass it so that a failed lookup gives an error text instead of an
    // exception.
    std::error_code failure;
    if (!std::filesystem::exists(path, failure)) {
        error = Printable(path) + ": settings file not found";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, failure)) {
        error = Printable(path) + ": not a regular file";
        return std::nullopt;
    }
    toml::table table;
    // The parser reports bad TOML by throwing; the exception ends here as an error text with the
    // line, like those from ReadTable.
    try {
        table = toml::parse_file(path);
    } catch (const toml::parse_error& problem) {
        // The parser's words may quote the file's bytes.
        error = At(path, problem.source(), Printable(problem.description()));
        return std::nullopt;
    }
    // Starts from the defaults, so keys that the file leaves out keep theirs.
    Settings settings;
    if (!ReadTable(table, "", settings, path, error)) return std::nullopt;
    return settings;
}

// Empty when no base folder is known, which Load takes as having no user file.
std::string Settings::UserFilePath() {
    const std::string base = XdgFolder("XDG_CONFIG_HOME", ".config");
    if (base.empty()) return {};
    return (std::filesystem::path(base) / "mitosis" / "settings.toml").string();
}

// Changes one setting from text such as `simads.load_seconds=2`. On any error the settings stay as
// they were, and calls can follow one another, the last one for a key winning.
bool Settings::Apply(std::string_view assignment, std::string& error) {
    // Splits at the first equals sign, so a value may hold more of them, as a web address with a
    // query does. Spaces around the sign are not removed and would become part of the key or the
    // value.
    size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "expected KEY=VALUE";
        return false;
    }
    std::string key(assignment.substr(0, equals));
    const SettingKey* entry = FindKey(key);
    if (!entry) {
        error = "unknown key '" + Printable(key) + "' (mitosis --help lists the keys)";
        return false;
    }
    std::string reason;
    std::optional<SettingValue> value = FromText(assignment.substr(equals + 1), entry->defaultValue, reason);
    if (value) reason = Accept(*this, *entry, *value);
    if (!reason.empty()) {
        error = "key '" + Printable(key) + "': " + reason;
        return false;
    }
    return true;
}

// A named device wins over the platform number: `device=desktop` with platform 1 gives Desktop.
// With `auto`, platform 1 gives Android, 2 gives iOS and any other number Desktop.
RunningPlatform Settings::RunningDevice() const {
    if (device == "android") return RunningPlatform::Android;
    if (device == "ios") return RunningPlatform::IOS;
    if (device == "desktop") return RunningPlatform::Desktop;
    return platform == 1   ? RunningPlatform::Android
           : platform == 2 ? RunningPlatform::IOS
                           : RunningPlatform::Desktop;
}

// Lists the settings that differ from their defaults in the KEY=VALUE form that Apply reads, so
// applying the list to fresh Settings gives the same values again. With load_seconds at 2 the list
// holds `simads.load_seconds=2.0`.
std::vector<std::string> Settings::Differences() const {
    std::vector<std::string> differences;
    Settings self = *this;  // the schema reaches fields through a mutable Settings
    for (const SettingKey& entry : Schema()) {
        // Reads the field through its pointer and wraps it in the variant again; the alternative
        // matches the default's, so the comparison below is between values of one type.
        const SettingValue value = std::visit([](auto* field) { return SettingValue(*field); }, entry.field(self));
        if (value == entry.defaultValue) continue;
        std::string text = FormatDefault(value);
        // Apply takes a string as it is, without the quotes --help shows.
        if (value.index() == 3) text = std::get<std::string>(value);
        differences.push_back(std::string(entry.key) + "=" + text);
    }
    return differences;
}

// Builds the list of keys from the schema alone, so a new row shows up in it without further work.
std::string Settings::Describe() {
    std::ostringstream text;
    text << "Settings (keys of settings.toml, [simads] keys as simads.KEY; override with --set KEY=VALUE):\n";
    for (const SettingKey& entry : Schema()) {
        std::string type = ExpectedType(entry.defaultValue);
        // Drops the article, turning `an integer` into `integer`.
        type = type.substr(type.find(' ') + 1);
        text << "  " << entry.key << " (" << type << ", default " << FormatDefault(entry.defaultValue)
             << "): " << entry.description << "\n";
    }
    return text.str();
}
