/*
 * Reaches the engine through the owning object and turns run-time type information into a short
 * type name.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {

Engine& Component::engine() const { return owner_->engine(); }

std::string Component::typeName() const { return demangledTypeName(typeid(*this)); }

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // Looks for the last scope mark before any template bracket, so "a::Pool<b::Item>" becomes
    // "Pool<b::Item>" and not "Item>".
    auto template_start = name.find('<');
    auto scope = name.rfind("::", template_start);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace engine
