/*
 * Keeps each value in a map as a variant whose active alternative records the type it was written
 * with. Setters replace value and type together; getters check the alternative first and give the
 * default on a mismatch, so nothing is converted between types.
 */
#include "platform/storage/MemoryKeyValueStore.h"

#include <charconv>

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void MemoryKeyValueStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = values_.find(key);
    // A key written as the int 5 gives the default here, not 5.0.
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
    return std::get<std::string>(it->second);
}

bool MemoryKeyValueStore::SetIntIfGreater(const std::string& key, int value) {
    auto it = values_.find(key);
    // Over a stored int 7, both 3 and 7 return false and 8 is written. A missing key or a value of
    // another type is overwritten whatever the new value is.
    if (it != values_.end() && std::holds_alternative<int>(it->second) && std::get<int>(it->second) >= value)
        return false;
    values_[key] = value;
    return true;
}

std::optional<std::string> MemoryKeyValueStore::UnreadableInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end() || std::holds_alternative<int>(it->second)) return std::nullopt;
    if (const float* number = std::get_if<float>(&it->second)) {
        char text[32];
        // to_chars adds no terminating null, so the length must come from the end pointer. It
        // picks the shortest text that reads back as the same float: 0.5f becomes "0.5".
        const auto end = std::to_chars(text, text + sizeof text, *number).ptr;
        return DescribeValue("float", std::string_view(text, end - text));
    }
    // With int and float ruled out only a string is left; another alternative in the variant would
    // need its own branch before this.
    return DescribeValue("text", std::get<std::string>(it->second));
}

bool MemoryKeyValueStore::HasKey(const std::string& key) {
    return values_.contains(key);
}

void MemoryKeyValueStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void MemoryKeyValueStore::DeleteAll() {
    values_.clear();
}
