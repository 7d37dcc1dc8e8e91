// Makes components by type name, for templates and scenes. Every component type that an asset
// may name is registered once at start-up.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    static void Register(std::string name) {
        Add(std::move(name), [] { return std::unique_ptr<Component>(MakeComponent<T>()); });
    }
    static void Add(std::string name, Factory factory);
    static bool Has(std::string_view name);
    /// A new component of that type, or none for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);

private:
    static std::map<std::string, Factory, std::less<>>& Factories();
};

