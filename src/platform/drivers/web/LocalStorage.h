// The browser's localStorage as the text store under the web build's save data: it is written
// at once and kept by the browser across reloads and restarts of the page's origin. Text goes in
// and out as UTF-8.
#pragma once

#include <memory>

#include "platform/storage/TextKeyValueStore.h"

class LocalStorage : public TextStorage {
public:
    /// None (with an error line) when the page may not use localStorage (storage switched off,
    /// a sandboxed frame).
    static std::unique_ptr<LocalStorage> Open();

    std::optional<std::string> Get(const std::string& key) override;
    std::string Set(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
    std::vector<std::string> Keys() override;

private:
    LocalStorage() = default;
};
