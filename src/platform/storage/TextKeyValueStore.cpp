/*
 * Turns typed reads and writes into operations on tagged text. Setters format the value and go
 * through Write, which adds the prefix and the tag; the typed getters go through Read, which
 * checks the tag, and numbers then through Parse. No value is cached here, so each call asks the
 * text store again.
 */
#include "platform/storage/TextKeyValueStore.h"

#include <charconv>

#include "platform/core/Debug.h"
#include "platform/core/Printable.h"

namespace {
/// The whole text as a number of type T, or none.
template <typename T>
std::optional<T> Parse(const std::string& text) {
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character it cannot use, so the end check turns down "42x"; a
    // number out of range for T comes back as an error.
    if (text.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}
}  // namespace

TextKeyValueStore::TextKeyValueStore(std::unique_ptr<TextStorage> storage, std::string prefix)
    : storage_(std::move(storage)), prefix_(std::move(prefix)) {}

bool TextKeyValueStore::Write(const std::string& key, char type, const std::string& text) {
    const std::string problem = storage_->Set(prefix_ + key, std::string(1, type) + ":" + text);
    if (!problem.empty()) Debug::LogError("PlayerPrefs: cannot store \"" + Printable(key) + "\": " + problem);
    return problem.empty();
}

std::optional<std::string> TextKeyValueStore::Read(const std::string& key, char type) {
    std::optional<std::string> stored = storage_->Get(prefix_ + key);
    // A bare "s:" passes with size 2, so a stored empty string is told apart from a missing key.
    if (!stored || stored->size() < 2 || (*stored)[0] != type || (*stored)[1] != ':') return std::nullopt;
    return stored->substr(2);
}

void TextKeyValueStore::SetInt(const std::string& key, int value) {
    Write(key, 'i', std::to_string(value));
}

int TextKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    const std::optional<std::string> text = Read(key, 'i');
    return text ? Parse<int>(*text).value_or(defaultValue) : defaultValue;
}

bool TextKeyValueStore::SetIntIfGreater(const std::string& key, int value) {
    const std::optional<std::string> text = Read(key, 'i');
    const std::optional<int> stored = text ? Parse<int>(*text) : std::nullopt;
    // A missing or unreadable value never blocks the write, so even a negative value replaces it.
    // With 40 stored, 40 returns false and 41 is written.
    if (stored && *stored >= value) return false;
    return Write(key, 'i', std::to_string(value));
}

std::optional<std::string> TextKeyValueStore::UnreadableInt(const std::string& key) {
    const std::optional<std::string> stored = storage_->Get(prefix_ + key);
    if (!stored) return std::nullopt;
    const std::optional<std::string> text = Read(key, 'i');
    // "s:42" fails on its tag and "i:4x" in Parse; both are described with their tag.
    if (text && Parse<int>(*text)) return std::nullopt;
    return DescribeValue("text", *stored);
}

void TextKeyValueStore::SetFloat(const std::string& key, float value) {
    // The shortest text that reads back as the same float.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating null, so the string is built from the range.
    Write(key, 'f', std::string(text, end));
}

float TextKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    const std::optional<std::string> text = Read(key, 'f');
    return text ? Parse<float>(*text).value_or(defaultValue) : defaultValue;
}

void TextKeyValueStore::SetString(const std::string& key, const std::string& value) {
    Write(key, 's', value);
}

std::string TextKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, 's').value_or(defaultValue);
}

bool TextKeyValueStore::HasKey(const std::string& key) {
    // True for a value of any type, even where GetInt would give its default.
    return storage_->Get(prefix_ + key).has_value();
}

void TextKeyValueStore::DeleteKey(const std::string& key) {
    storage_->Remove(prefix_ + key);
}

void TextKeyValueStore::DeleteAll() {
    // Keys returns its own vector, so removing entries does not disturb the loop. These keys
    // already carry the prefix, which DeleteKey would add again.
    for (const std::string& key : storage_->Keys())
        if (key.starts_with(prefix_)) storage_->Remove(key);
}
