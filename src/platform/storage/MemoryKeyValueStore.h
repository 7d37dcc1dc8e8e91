// A key-value store that lives only as long as the process: for tests, headless runs without a
// prefs file, and the fallback when the prefs file cannot be opened at all.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/storage/KeyValueStore.h"

class MemoryKeyValueStore : public KeyValueStore {
public:
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool SetIntIfGreater(const std::string& key, int value) override;
    std::optional<std::string> UnreadableInt(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    std::map<std::string, std::variant<int, float, std::string>> values_;
};
