#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Debug.h"

namespace {

KeyValueStore* current = nullptr;
bool reportedMissing = false;

/// The installed store, or nullptr after logging (once) that none is installed.
KeyValueStore* Store() {
    if (current == nullptr && !reportedMissing) {
        reportedMissing = true;
        Debug::LogError("PlayerPrefs: no key-value store installed; values are not kept");
    }
    return current;
}

}  // namespace

void PlayerPrefs::Use(KeyValueStore* store) {
    current = store;
    reportedMissing = false;
}

KeyValueStore* PlayerPrefs::Current() {
    return current;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (KeyValueStore* store = Store()) store->SetInt(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    KeyValueStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (KeyValueStore* store = Store()) store->SetFloat(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    KeyValueStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (KeyValueStore* store = Store()) store->SetString(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    KeyValueStore* store = Store();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

bool PlayerPrefs::SetIntIfGreater(const std::string& key, int value) {
    KeyValueStore* store = Store();
    return store ? store->SetIntIfGreater(key, value) : false;
}

std::optional<std::string> PlayerPrefs::UnreadableInt(const std::string& key) {
    KeyValueStore* store = Store();
    return store ? store->UnreadableInt(key) : std::nullopt;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    KeyValueStore* store = Store();
    return store ? store->HasKey(key) : false;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (KeyValueStore* store = Store()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (KeyValueStore* store = Store()) store->DeleteAll();
}

void PlayerPrefs::Save() {
    Store();
}
