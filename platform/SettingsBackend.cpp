// Out-of-line destructor so the backend interface has one home for its vtable.
#include "platform/SettingsBackend.h"

namespace engine {

SettingsBackend::~SettingsBackend() = default;

} // namespace engine
