// The native-call bridge: which classes exist on which platform, static calls with their
// arguments and results, proxies called by name, and the errors of calls that cannot be made.
#include <gtest/gtest.h>

#include "platform/native/NativeTestSupport.h"

namespace {

using namespace engine;
using nativetest::OnAndroid;
using nativetest::ResultProxy;

// Checks dispatch by name in both directions. A NativeClass handle looks its class up in the
// NativeRuntime when a call is made and runs the matching entry of its method table, while a
// NativeProxy runs the callback stored under a method name. Tests that call native classes bind an
// Android device and register a small class for as long as a scope lasts, so the device must be
// bound and the registration alive at the moment of the call. Refused calls in either direction go
// through one shared check of the error's owner, method and text.
constexpr const char* echoName = "test.native.Echo";

// "sum" adds its integers; "callBack" reports the length of its string to its proxy.
std::shared_ptr<NativeClassImpl> echoClass() {
    NativeClassImpl::MethodTable methods;
    methods["sum"] = {NativeClassImpl::Returns::Int, [](std::span<const NativeArg> args) {
                          std::int32_t total = 0;
                          // std::get throws if an argument holds anything but a 32-bit integer. An
                          // empty list skips the loop and yields 0, and 2, -7 and 40 yield 35.
                          for (const auto& arg : args) total += std::get<std::int32_t>(arg);
                          return total;
                      }};
    methods["callBack"] = {NativeClassImpl::Returns::Nothing, [](std::span<const NativeArg> args) {
                               const auto length = static_cast<std::int32_t>(std::get<std::string>(args[0]).size());
                               const std::int32_t reported[] = {length};
                               std::get<std::shared_ptr<NativeProxy>>(args[1])->invoke("onResult", reported);
                               // Both table entries use the same function type, so a value must be
                               // returned even here; the Returns::Nothing mark is what makes
                               // reading it as an integer an error.
                               return 0;
                           }};
    return std::make_shared<NativeClassImpl>(std::move(methods));
}

// Passes only if the call throws NativeCallError; an exception of another type is not caught here
// and fails the test through the framework.
void expectCallError(const std::function<void()>& call, const std::string& owner, const std::string& method) {
    try {
        call();
        ADD_FAILURE() << "no NativeCallError for " << owner << "." << method;
    } catch (const NativeCallError& error) {
        EXPECT_EQ(error.owner(), owner);
        EXPECT_EQ(error.method(), method);
        EXPECT_NE(std::string(error.what()).find(owner + "." + method), std::string::npos) << error.what();
    }
}

TEST(NativeRuntime, NothingNativeExistsUnlessTheBoundDeviceIsAndroid) {
    auto& runtime = NativeRuntime::current();
    // Registered before any device is bound, and kept through every rebinding below, so only the
    // bound platform decides whether the class is found.
    NativeClassRegistration echo(runtime, echoName, echoClass());
    Device desktop;
    Device android = nativetest::androidDevice();

    // A null device and a default-constructed one both count as desktop. The casts give the list a
    // single element type, which nullptr beside a Device pointer would not.
    for (const Device* bound : {static_cast<const Device*>(nullptr), static_cast<const Device*>(&desktop)}) {
        runtime.bindDevice(bound);
        EXPECT_EQ(runtime.platform(), PlatformKind::Desktop);
        EXPECT_EQ(runtime.findClass(echoName), nullptr);
        expectCallError([] { NativeClass(echoName).callStaticInt("sum", {1}); }, echoName, "sum");
    }
    runtime.bindDevice(&android);
    EXPECT_EQ(runtime.platform(), PlatformKind::Android);
    EXPECT_EQ(NativeClass(echoName).callStaticInt("sum", {1}), 1);
    runtime.bindDevice(nullptr);
}

TEST(NativeClass, StaticCallsReachTheClassWithTheirArgumentsAndResult) {
    OnAndroid android;
    NativeClassRegistration echo(android.runtime, echoName, echoClass());
    const NativeClass cls(echoName);
    auto proxy = std::make_shared<ResultProxy>();

    EXPECT_EQ(cls.callStaticInt("sum", {2, -7, 40}), 35);
    EXPECT_EQ(cls.callStaticInt("sum", {}), 0);
    cls.callStatic("sum", {1}); // an integer result may be ignored
    cls.callStatic("callBack", {std::string("four"), proxy});
    // The log is read without waiting because the echo class calls its proxy on the calling
    // thread, before callStatic returns.
    EXPECT_EQ(proxy->codes.values(), std::vector<std::int32_t>{4});
}

TEST(NativeClass, CallsThatCannotBeMadeThrowNamingClassAndMethod) {
    OnAndroid android;
    NativeClassRegistration echo(android.runtime, echoName, echoClass());
    struct Case {
        const char* cls;
        const char* method;
        bool wantsInt;
    };
    const Case cases[] = {
        {"test.native.Missing", "sum", false}, // no such class
        {"test.native.Missing", "sum", true},
        {echoName, "product", false}, // no such method
        {echoName, "callBack", true}, // a method without an integer result read as one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.method);
        expectCallError(
            [&] {
                const NativeClass cls(c.cls);
                // The list is empty on purpose: callBack would index its missing arguments, so the
                // mismatch of result kinds has to be found before its function runs.
                if (c.wantsInt) cls.callStaticInt(c.method, {});
                else cls.callStatic(c.method, {});
            },
            c.cls, c.method);
    }
}

TEST(NativeClass, AHandleFindsWhateverIsRegisteredAtCallTime) {
    OnAndroid android;
    const NativeClass cls(echoName);
    {
        NativeClassRegistration echo(android.runtime, echoName, echoClass());
        EXPECT_EQ(cls.callStaticInt("sum", {3}), 3);
        NativeClassImpl::MethodTable other;
        other["sum"] = {NativeClassImpl::Returns::Int, [](std::span<const NativeArg>) { return 99; }};
        // Registering a taken name replaces the class, and the existing handle sees it on its next
        // call. When echo leaves scope the name goes altogether, replacement included.
        android.runtime.registerClass(echoName, std::make_shared<NativeClassImpl>(std::move(other)));
        EXPECT_EQ(cls.callStaticInt("sum", {3}), 99); // replaced
    }
    expectCallError([&] { cls.callStatic("sum", {}); }, echoName, "sum"); // unregistered with its scope
}

TEST(NativeProxy, TheNativeSideCallsMethodsByNameWithTheirArgumentCount) {
    ResultProxy proxy;
    const std::int32_t one[] = {7};
    const std::int32_t two[] = {7, 8};

    proxy.invoke("onResult", one);
    EXPECT_EQ(proxy.codes.values(), std::vector<std::int32_t>{7});
    const std::string interface(EmulatedPublisherSdk::callbackInterface);
    // Names match by exact case. The callback is declared with one argument, so the two calls
    // after this one, with two and with none, fail on the count alone.
    expectCallError([&] { proxy.invoke("onresult", one); }, interface, "onresult");
    expectCallError([&] { proxy.invoke("onResult", two); }, interface, "onResult");
    expectCallError([&] { proxy.invoke("onResult", {}); }, interface, "onResult");
    // Refused calls must not reach the callback, so the log still holds just the first 7.
    EXPECT_EQ(proxy.codes.values().size(), 1u);
}

} // namespace
