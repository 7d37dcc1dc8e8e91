// The game's save data: static calls that forward to the key-value store installed at start-up
// (Service<KeyValueStore>; tests install their own). With no store installed, calls log one error
// and return the given defaults. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/storage/KeyValueStore.h"

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    /// Stores value unless the key holds an int at least as great (KeyValueStore::SetIntIfGreater).
    static bool SetIntIfGreater(const std::string& key, int value);
    /// The stored value, for an error line, when GetInt cannot read it; none when missing or read.
    static std::optional<std::string> UnreadableInt(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Every write is already committed when its call returns; kept for the game's explicit saves.
    static void Save();
};
