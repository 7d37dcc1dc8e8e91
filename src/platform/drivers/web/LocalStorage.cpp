/*
 * Hands each storage call to a JavaScript function and takes over the heap strings that come back.
 * Take is the one place that copies and frees them. An instance comes only from Open, which first
 * asks the browser whether storage may be used.
 */
#include "platform/drivers/web/LocalStorage.h"

#include <cstdlib>

#include "platform/core/Debug.h"
#include "platform/core/Json.h"

// In WebDrivers.js.
extern "C" {
// Null means that storage can be used; otherwise the text says what is wrong.
char* mitosis_storage_problem();
char* mitosis_storage_get(const char* key);
char* mitosis_storage_set(const char* key, const char* value);
void mitosis_storage_remove(const char* key);
char* mitosis_storage_keys();
}

namespace {
/// The text and frees it; none for a null pointer.
std::optional<std::string> Take(char* text) {
    // Null stays apart from empty text, which gives a value that is present but empty.
    if (text == nullptr) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}
}  // namespace

std::unique_ptr<LocalStorage> LocalStorage::Open() {
    if (std::optional<std::string> problem = Take(mitosis_storage_problem())) {
        Debug::LogError("PlayerPrefs: the browser refuses localStorage (" + *problem +
                        "); the save data is kept in memory");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<LocalStorage>(new LocalStorage());
}

std::optional<std::string> LocalStorage::Get(const std::string& key) {
    return Take(mitosis_storage_get(key.c_str()));
}

std::string LocalStorage::Set(const std::string& key, const std::string& value) {
    return Take(mitosis_storage_set(key.c_str(), value.c_str())).value_or("");
}

void LocalStorage::Remove(const std::string& key) {
    mitosis_storage_remove(key.c_str());
}

std::vector<std::string> LocalStorage::Keys() {
    const std::string all = Take(mitosis_storage_keys()).value_or("[]");
    std::vector<std::string> keys;
    // Parsing without exceptions: malformed text gives a value that is no array, and so an empty
    // list. From ["a",3] only "a" is kept.
    const Json parsed = Json::parse(all, nullptr, false);
    if (parsed.is_array())
        for (const Json& key : parsed)
            if (key.is_string()) keys.push_back(key.get<std::string>());
    return keys;
}
