// Out-of-line destructor so the backend interface has one home for its vtable.
#include "platform/settings/SettingsBackend.h"

namespace engine {

SettingsBackend::~SettingsBackend() = default;

} // namespace engine
