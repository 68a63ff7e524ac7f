// The engine's native-call bridge in one include: the runtime with its class registry, class
// handles for static calls, the arguments they take, proxies the native side calls back, and
// the error of a call that cannot be made.
#pragma once

#include "platform/NativeArg.h"
#include "platform/NativeCallError.h"
#include "platform/NativeClass.h"
#include "platform/NativeClassImpl.h"
#include "platform/NativeClassRegistration.h"
#include "platform/NativeProxy.h"
#include "platform/NativeRuntime.h"
