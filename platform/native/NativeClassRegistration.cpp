// Registers on construction, unregisters on destruction.
#include "platform/native/NativeClassRegistration.h"

namespace engine {

// Keeps only a reference to the runtime, which must outlive this object because the destructor
// calls it.
NativeClassRegistration::NativeClassRegistration(NativeRuntime& runtime, std::string name,
                                                 std::shared_ptr<NativeClassImpl> impl)
    : runtime_(runtime), name_(std::move(name)) {
    runtime_.registerClass(name_, std::move(impl));
}

// Unregisters by name, without checking which implementation holds it.
NativeClassRegistration::~NativeClassRegistration() { runtime_.unregisterClass(name_); }

} // namespace engine
