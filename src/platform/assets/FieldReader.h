// Reads a component's fields from the JSON of a template or scene. A field that is absent keeps
// the component's default; a field of the wrong type, or one the component does not read, is a
// fault of the asset (AssetError). Fields that point at scene objects hold a path relative to the
// asset's root ("" is the root itself, "KuangBg/Txt" a descendant).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/AssetError.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"

class FieldReader {
public:
    struct Resolver {
        /// True when the path names an object of the asset.
        std::function<bool(std::string_view)> exists;
        /// The object at the path; none while the asset is only being checked.
        std::function<GameObject*(std::string_view)> find;
    };

    FieldReader(const Json& fields, std::string context, Resolver resolver);

    bool Has(std::string_view key) const;

    void Read(std::string_view key, float& out) const;
    void Read(std::string_view key, int& out) const;
    void Read(std::string_view key, bool& out) const;
    void Read(std::string_view key, std::string& out) const;
    void Read(std::string_view key, Vector2& out) const;
    void Read(std::string_view key, Vector3& out) const;
    void Read(std::string_view key, Color& out) const;
    void Read(std::string_view key, std::vector<std::string>& out) const;
    void Read(std::string_view key, std::vector<float>& out) const;
    void Read(std::string_view key, std::vector<int>& out) const;
    void Read(std::string_view key, Ref<GameObject>& out) const;
    void Read(std::string_view key, std::vector<Ref<GameObject>>& out) const;

    template <typename E>
        requires std::is_enum_v<E>
    void Read(std::string_view key, E& out) const {
        int value = static_cast<int>(out);
        Read(key, value);
        out = static_cast<E>(value);
    }

    /// A component on the object at the path (none if that object lacks one of type T).
    template <typename T>
        requires(std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject>)
    void Read(std::string_view key, Ref<T>& out) const {
        Ref<GameObject> object;
        Read(key, object);
        if (object) out = Ref<T>(object->template GetComponent<T>());
    }

    /// Fails for any field present in the asset that no Read asked for (a misspelt field).
    void CheckAllRead() const;

private:
    const Json* Field(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;
    GameObject* ResolvePath(std::string_view key, const Json& value) const;

    const Json& fields_;
    std::string context_;
    Resolver resolver_;
    mutable std::set<std::string, std::less<>> read_;
};
