// Dispatches a call from the native side to the proxy's method of that name.
#include "platform/native/NativeProxy.h"

#include "platform/native/NativeCallError.h"

namespace engine {

NativeProxy::NativeProxy(std::string interfaceName, MethodTable methods)
    : interfaceName_(std::move(interfaceName)), methods_(std::move(methods)) {}

// The count is checked before the body runs, so a body may index its arguments up to its arity.
// Whatever the body throws passes through to the caller.
void NativeProxy::invoke(std::string_view method, std::span<const std::int32_t> args) const {
    const auto found = methods_.find(method);
    if (found == methods_.end()) throw NativeCallError(interfaceName_, method, "no such method on the interface");
    if (args.size() != found->second.arity) {
        throw NativeCallError(interfaceName_, method,
                              "takes " + std::to_string(found->second.arity) + " argument(s), got " +
                                  std::to_string(args.size()));
    }
    // Runs on the calling thread, so the body must cope with whichever thread the native side
    // uses.
    found->second.body(args);
}

} // namespace engine
