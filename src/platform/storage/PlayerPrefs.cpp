/*
 * Forwards each static call to the store that the service lookup returns, asking anew every time
 * and keeping no reference or data of its own. It also supplies the fallback store, which gives
 * back the caller's default and drops writes, so callers need no check for a missing store.
 */
#include "platform/storage/PlayerPrefs.h"

namespace {

/// Stands in while no store is installed: keeps nothing.
class MissingKeyValueStore : public KeyValueStore {
public:
    void SetInt(const std::string&, int) override {}
    int GetInt(const std::string&, int defaultValue) override { return defaultValue; }
    void SetFloat(const std::string&, float) override {}
    float GetFloat(const std::string&, float defaultValue) override { return defaultValue; }
    void SetString(const std::string&, const std::string&) override {}
    std::string GetString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    // False because nothing was written, even though the key counts as missing.
    bool SetIntIfGreater(const std::string&, int) override { return false; }
    std::optional<std::string> UnreadableInt(const std::string&) override { return std::nullopt; }
    bool HasKey(const std::string&) override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
};

KeyValueStore& Store() {
    return Service<KeyValueStore>::Get();
}

}  // namespace

KeyValueStore& MissingService<KeyValueStore>::Fallback() {
    // Built on first use and kept until the program exits, so the returned reference stays valid
    // after the call.
    static MissingKeyValueStore missing;
    return missing;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::SetIntIfGreater(const std::string& key, int value) {
    // The comparison is left to the store so that it stays one step with the write. With GetInt
    // and then SetInt here, another writer could store 9 after this one read 5, and writing 7
    // would lower it.
    return Store().SetIntIfGreater(key, value);
}

std::optional<std::string> PlayerPrefs::UnreadableInt(const std::string& key) {
    return Store().UnreadableInt(key);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

void PlayerPrefs::Save() {
    // There is nothing to flush; the lookup is still made so that a missing store is noticed here
    // as in the other calls.
    Store();
}
