/*
 * Keeps one map from type name to factory, filled by Add and read by Has and Create.
 */
#include "platform/assets/ComponentRegistry.h"

#include "platform/core/Component.h"

std::map<std::string, ComponentRegistry::Factory, std::less<>>& ComponentRegistry::Factories() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, Factory, std::less<>> factories;
    return factories;
}

// A name added twice keeps the later factory.
void ComponentRegistry::Add(std::string name, Factory factory) { Factories()[std::move(name)] = std::move(factory); }

bool ComponentRegistry::Has(std::string_view name) { return Factories().find(name) != Factories().end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    // The transparent comparator lets a string_view be looked up without building a string.
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}
