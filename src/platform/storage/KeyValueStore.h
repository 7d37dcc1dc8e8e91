// The persistent key-value store the game keeps its save data in: integers, floats and strings by
// key. Values are typed; reading a key as another type than it was written with gives the default.
// Drivers: SqliteKeyValueStore (durable file), MemoryKeyValueStore (tests, headless runs) and
// TextKeyValueStore (the browser's localStorage). The app installs one as Service<KeyValueStore>.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Printable.h"
#include "platform/core/Service.h"

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;

    /// Writes value as an int when the key is missing, holds something that GetInt cannot read
    /// (another type, an int out of range), or holds a smaller int. The read, the compare and the
    /// write are one step that no other writer of the same store comes between, so several
    /// writers each raising a value never lower it. True when it wrote.
    virtual bool SetIntIfGreater(const std::string& key, int value) = 0;
    /// The value under key as it is stored ("text \"abc\"", "float \"0.5\""), for an error line,
    /// when the key holds something that GetInt cannot read; none when the key is missing or reads.
    virtual std::optional<std::string> UnreadableInt(const std::string& key) = 0;

    /// True when the key holds a value of any type.
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

protected:
    /// "<kind> \"<text>\"", the text with control bytes escaped and cut to a line's length.
    static std::string DescribeValue(std::string_view kind, std::string_view text) {
        return std::string(kind) + " \"" + Printable(text) + "\"";
    }
};

/// With no store installed, nothing is kept: reads give their defaults and writes are dropped.
template <>
struct MissingService<KeyValueStore> {
    static constexpr const char* kError = "PlayerPrefs: no key-value store installed; values are not kept";
    static KeyValueStore& Fallback();
};
