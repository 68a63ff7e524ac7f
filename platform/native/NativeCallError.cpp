// Builds the message of a failed native call: "native call <owner>.<method>: <reason>".
#include "platform/native/NativeCallError.h"

namespace engine {

namespace {

std::string describe(std::string_view owner, std::string_view method, std::string_view reason) {
    std::string text = "native call ";
    text.append(owner).append(".").append(method).append(": ").append(reason);
    return text;
}

} // namespace

NativeCallError::NativeCallError(std::string_view owner, std::string_view method, std::string_view reason)
    : std::runtime_error(describe(owner, method, reason)), owner_(owner), method_(method) {}

} // namespace engine
