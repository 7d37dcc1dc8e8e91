/*
 * Copies the JSON values of one component into typed variables, checking the shape of each value
 * first. Each Read here fetches its value through Field, which also records the key; an absent key
 * leaves the output as it was, and a wrong type throws an AssetError that begins with the context
 * string. References to scene objects pass through ResolvePath and the two callbacks of the
 * resolver. CheckAllRead compares the recorded keys with those present, so it has to run after the
 * last Read.
 */
#include "platform/assets/FieldReader.h"

namespace {
// Keys of a component entry that belong to the loader, not to the component.
const std::set<std::string, std::less<>> kLoaderKeys = {"type", "enabled"};

// Both size bounds are inclusive, and an empty array passes when minSize is 0.
bool IsNumberArray(const Json& v, size_t minSize, size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}
}  // namespace

// Only a reference to the JSON is kept, so the JSON must outlive the reader; the context and the
// resolver are held by value.
FieldReader::FieldReader(const Json& fields, std::string context, Resolver resolver)
    : fields_(fields), context_(std::move(context)), resolver_(std::move(resolver)) {}

// Does not record the key, so a field that is tested here but never read still counts as unknown
// in CheckAllRead.
bool FieldReader::Has(std::string_view key) const { return fields_.is_object() && fields_.contains(key); }

const Json* FieldReader::Field(std::string_view key) const {
    // Marks the key as one the component knows; without this, CheckAllRead would reject the field
    // even though it was read.
    read_.emplace(key);
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

void FieldReader::Fail(std::string_view key, std::string_view expected) const {
    throw AssetError(context_ + ": field '" + std::string(key) + "' must be " + std::string(expected));
}

void FieldReader::Read(std::string_view key, float& out) const {
    if (const Json* v = Field(key)) {
        if (!v->is_number()) Fail(key, "a number");
        out = v->get<float>();
    }
}

void FieldReader::Read(std::string_view key, int& out) const {
    if (const Json* v = Field(key)) {
        // A value written as 2.0 parses as floating point and fails here, while the float overload
        // takes both 2 and 2.0.
        if (!v->is_number_integer()) Fail(key, "an integer");
        out = v->get<int>();
    }
}

void FieldReader::Read(std::string_view key, bool& out) const {
    if (const Json* v = Field(key)) {
        if (!v->is_boolean()) Fail(key, "true or false");
        out = v->get<bool>();
    }
}

void FieldReader::Read(std::string_view key, std::string& out) const {
    if (const Json* v = Field(key)) {
        if (!v->is_string()) Fail(key, "a string");
        out = v->get<std::string>();
    }
}

void FieldReader::Read(std::string_view key, Vector2& out) const {
    if (const Json* v = Field(key)) {
        if (!IsNumberArray(*v, 2, 2)) Fail(key, "an array of 2 numbers");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
}

void FieldReader::Read(std::string_view key, Vector3& out) const {
    if (const Json* v = Field(key)) {
        if (!IsNumberArray(*v, 2, 3)) Fail(key, "an array of 2 or 3 numbers");
        // Two numbers set z to 0 instead of keeping the z of the default: [3, 4] gives (3, 4, 0).
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
    }
}

void FieldReader::Read(std::string_view key, Color& out) const {
    if (const Json* v = Field(key)) {
        if (!IsNumberArray(*v, 3, 4)) Fail(key, "an array of 3 or 4 numbers (r, g, b[, a], each 0..1)");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
               v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
    }
}

void FieldReader::Read(std::string_view key, std::vector<std::string>& out) const {
    if (const Json* v = Field(key)) {
        if (!v->is_array()) Fail(key, "an array of strings");
        // Gathered apart and moved over at the end, so a bad element throws while out still holds
        // its default.
        std::vector<std::string> values;
        for (auto& e : *v) {
            if (!e.is_string()) Fail(key, "an array of strings");
            values.push_back(e.get<std::string>());
        }
        out = std::move(values);
    }
}

void FieldReader::Read(std::string_view key, std::vector<float>& out) const {
    if (const Json* v = Field(key)) {
        // An empty array is valid and replaces the default with an empty list.
        if (!IsNumberArray(*v, 0, SIZE_MAX)) Fail(key, "an array of numbers");
        out = v->get<std::vector<float>>();
    }
}

void FieldReader::Read(std::string_view key, std::vector<int>& out) const {
    if (const Json* v = Field(key)) {
        if (!v->is_array()) Fail(key, "an array of integers");
        for (auto& e : *v)
            if (!e.is_number_integer()) Fail(key, "an array of integers");
        out = v->get<std::vector<int>>();
    }
}

GameObject* FieldReader::ResolvePath(std::string_view key, const Json& value) const {
    if (!value.is_string()) Fail(key, "a path (string) to an object of this asset, or null");
    const std::string path = value.get<std::string>();
    // Existence is asked apart from the object, so a resolver that has only exists, as when an
    // asset is checked at load, still rejects a bad path and then yields null below.
    if (!resolver_.exists || !resolver_.exists(path))
        throw AssetError(context_ + ": field '" + std::string(key) + "' names '" + path +
                         "', which is not an object of this asset");
    return resolver_.find ? resolver_.find(path) : nullptr;
}

void FieldReader::Read(std::string_view key, Ref<GameObject>& out) const {
    if (const Json* v = Field(key)) {
        // An explicit null clears the reference, unlike an absent field, which keeps the default.
        if (v->is_null()) {
            out = nullptr;
            return;
        }
        out = Ref<GameObject>(ResolvePath(key, *v));
    }
}

void FieldReader::Read(std::string_view key, std::vector<Ref<GameObject>>& out) const {
    if (const Json* v = Field(key)) {
        if (!v->is_array()) Fail(key, "an array of paths");
        std::vector<Ref<GameObject>> objects;
        for (auto& e : *v) objects.emplace_back(ResolvePath(key, e));
        out = std::move(objects);
    }
}

void FieldReader::CheckAllRead() const {
    if (!fields_.is_object()) return;
    for (auto& [key, value] : fields_.items())
        if (!read_.count(key) && !kLoaderKeys.count(key))
            throw AssetError(context_ + ": unknown field '" + key + "'");
}
