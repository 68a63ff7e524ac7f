// Looks up a native class's static methods by name.
#include "platform/native/NativeClassImpl.h"

namespace engine {

NativeClassImpl::NativeClassImpl(MethodTable methods) : methods_(std::move(methods)) {}

const NativeClassImpl::StaticMethod* NativeClassImpl::findMethod(std::string_view name) const {
    const auto found = methods_.find(name);
    return found == methods_.end() ? nullptr : &found->second;
}

} // namespace engine
