// The engine's native-call bridge in one include: the runtime with its class registry, class
// handles for static calls, the arguments they take, proxies the native side calls back, and
// the error of a call that cannot be made.
#pragma once

#include "platform/native/NativeArg.h"
#include "platform/native/NativeCallError.h"
#include "platform/native/NativeClass.h"
#include "platform/native/NativeClassImpl.h"
#include "platform/native/NativeClassRegistration.h"
#include "platform/native/NativeProxy.h"
#include "platform/native/NativeRuntime.h"
