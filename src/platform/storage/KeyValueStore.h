// The persistent key-value store the game keeps its save data in: integers, floats and strings by
// key. Values are typed; reading a key as another type than it was written with gives the default.
// Drivers: SqliteKeyValueStore (durable file) and MemoryKeyValueStore (tests, headless runs).
#pragma once

#include <string>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;

    /// True when the key holds a value of any type.
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};
