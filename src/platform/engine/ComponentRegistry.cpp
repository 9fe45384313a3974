/*
 * Maps names to factories in a table built on first use, so registrations from static constructors
 * work in any order across source files.
 */
#include "platform/engine/ComponentRegistry.h"

namespace platform {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Table() {
    static std::map<std::string, Factory> table;
    return table;
}

// A repeated name replaces the earlier factory.
void ComponentRegistry::Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    // An unknown name gives null, which the caller must handle.
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

}  // namespace platform
