// A key-value store kept in a store of text by key, such as the browser's localStorage: every
// value is written through at once as text tagged with its type ("i:42", "f:0.5", "s:..."), so it
// is kept before the call returns, and a value read as another type, or text that is no value of
// the type, gives the default as in the other stores. Keys are kept under a prefix, so that
// DeleteAll leaves whatever else shares the text store alone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/KeyValueStore.h"

/// The text store underneath: the browser's localStorage on the web, a map in tests.
class TextStorage {
public:
    virtual ~TextStorage() = default;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    /// Why the value could not be kept (a full or refused store), or "" once it is kept.
    virtual std::string Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() = 0;
};

class TextKeyValueStore : public KeyValueStore {
public:
    explicit TextKeyValueStore(std::unique_ptr<TextStorage> storage, std::string prefix = "mitosis/");

    /// A write that the text store refuses logs one error line naming the key; the old value stays.
    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    /// The read and the write are made in the one call, which nothing else of the page can come
    /// between: the browser runs a page's script on one thread. Another tab of the same origin
    /// runs on its own and may see this write only later (browsers promise no lock across tabs).
    bool SetIntIfGreater(const std::string& key, int value) override;
    std::optional<std::string> UnreadableInt(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    /// False (after the error line) when the text store refused the value.
    bool Write(const std::string& key, char type, const std::string& text);
    /// The text after the type tag when the key holds a value of that type.
    std::optional<std::string> Read(const std::string& key, char type);

    std::unique_ptr<TextStorage> storage_;
    std::string prefix_;
};
