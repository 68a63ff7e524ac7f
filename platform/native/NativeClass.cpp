// Resolves the class through the process-wide bridge and runs the static method on it.
#include "platform/native/NativeClass.h"

#include "platform/native/NativeCallError.h"
#include "platform/native/NativeRuntime.h"

namespace engine {

namespace {

// Shared by both call forms. Each failed check throws before the method body runs, and the
// platform only decides which message a missing class gets.
std::int32_t call(const std::string& className, std::string_view method, const std::vector<NativeArg>& args,
                  NativeClassImpl::Returns wanted) {
    const auto& runtime = NativeRuntime::current();
    const auto impl = runtime.findClass(className); // held for the whole call
    if (!impl) {
        throw NativeCallError(className, method,
                              runtime.platform() == PlatformKind::Android ? "no such native class"
                                                                          : "no native side on this platform");
    }
    const auto* found = impl->findMethod(method);
    if (!found) throw NativeCallError(className, method, "no such static method");
    // Checked in one direction only: an integer method may be called through callStatic, which
    // drops the result, but callStaticInt refuses a method declared to return nothing, whose 0
    // would look like an answer.
    if (wanted == NativeClassImpl::Returns::Int && found->returns != NativeClassImpl::Returns::Int) {
        throw NativeCallError(className, method, "returns no integer");
    }
    return found->body(args);
}

} // namespace

NativeClass::NativeClass(std::string name) : name_(std::move(name)) {}

void NativeClass::callStatic(std::string_view method, std::vector<NativeArg> args) const {
    call(name_, method, args, NativeClassImpl::Returns::Nothing);
}

// The body's integer is passed on unchanged, so a 0 here is a real answer.
std::int32_t NativeClass::callStaticInt(std::string_view method, std::vector<NativeArg> args) const {
    return call(name_, method, args, NativeClassImpl::Returns::Int);
}

} // namespace engine
