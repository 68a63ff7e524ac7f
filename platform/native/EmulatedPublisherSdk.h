// The publisher's native class as an emulated Android device provides it on this machine:
// answers every static method the game calls, records each call, and reports ad results to the
// proxies it is given from a reporting thread of its own, after a configurable delay, or only
// when results are delivered by hand. Where the host has no threads (the browser build) the
// reports run as tasks of the caller's event loop instead, under the same contract: never inside
// the call that asked for them, in order, one per `spacing`. Register it under nativeClassName
// when the game runs as Android. All members are safe to call from any thread.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/native/NativeClassImpl.h"
#include "platform/native/NativeProxy.h"

namespace engine {

class EmulatedPublisherSdk : public NativeClassImpl {
public:
    static constexpr std::string_view nativeClassName = "com.kelp.mini_game.JSBridge";
    static constexpr std::string_view callbackInterface = "com.kelp.Interface.NativeCallback";
    static constexpr std::string_view callbackMethod = "onResult";
    // Result codes as the native side reports them.
    static constexpr std::int32_t errorCode = 0, succCode = 1, showCode = 2, closeCode = 3, clickCode = 4;
    // The static methods that take a callback proxy (ad requests).
    static constexpr std::array<std::string_view, 4> requestMethods = {"showVideo", "showBanner", "showInter",
                                                                       "showInterVideo"};

    // How one kind of ad request is answered.
    struct ReportPlan {
        bool manual = false;             // report nothing until deliver(); the proxy stays pending
        std::vector<std::int32_t> codes; // otherwise reported in order, one per `spacing`; none = no fill
        std::chrono::milliseconds spacing{5};
        friend bool operator==(const ReportPlan&, const ReportPlan&) = default;
    };
    struct PendingRequest {
        std::string method;
        std::shared_ptr<NativeProxy> proxy;
    };
    struct Delivery {
        std::size_t targeted = 0;  // pending proxies when the delivery was asked for
        std::size_t delivered = 0; // of those, reached before the wait ended
    };

    // Runs `task` once, `delay` from now, as a task of the event loop that owns the calling thread.
    using LoopTimer = std::function<void(std::chrono::milliseconds delay, std::function<void()> task)>;

    EmulatedPublisherSdk(); // its own reporting thread, or the browser's event loop where there are no threads
    explicit EmulatedPublisherSdk(LoopTimer timer); // reports from the tasks `timer` runs
    ~EmulatedPublisherSdk() override; // stops reporting; undelivered reports are dropped

    void setChannel(std::int32_t channel); // what "jumpLeisureSubject" answers (default 0)
    std::int32_t channel() const;
    // Throws std::invalid_argument for a method that is not an ad request.
    void setReportPlan(std::string_view method, ReportPlan plan);
    ReportPlan reportPlan(std::string_view method) const;

    std::vector<std::string> calls() const; // method names, in call order
    void clearCalls();
    std::vector<PendingRequest> pending() const;     // proxies still held, oldest first
    std::vector<std::string> reportFailures() const; // errors raised by proxies while reporting

    // Reports `code` to every pending proxy from the reporting thread and waits until that is done
    // or `timeout` passes. ERROR and CLOSE end a request: its proxy is let go afterwards.
    Delivery deliver(std::int32_t code, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::size_t releasePending();                                // lets go of every pending proxy without reporting
    bool waitUntilIdle(std::chrono::milliseconds timeout); // false if reports still remain

private:
    using Clock = std::chrono::steady_clock;
    struct Request {
        std::string method;
        std::shared_ptr<NativeProxy> proxy;
        bool manual = false;
        std::size_t scheduled = 0; // reports still queued for it
    };
    struct Report {
        std::uint64_t requestId = 0;
        std::int32_t code = 0;
        std::uint64_t batch = 0; // the deliver() call it belongs to, 0 for planned reports
    };
    struct Batch {
        std::size_t left = 0;
        std::size_t delivered = 0;
    };

    static MethodTable methodTable(EmulatedPublisherSdk* self);
    std::int32_t request(std::string_view method, std::span<const NativeArg> args);
    std::int32_t command(std::string_view method, std::span<const NativeArg> args);
    void record(std::string_view method);
    void runReporter();
    void runDueReports(std::unique_lock<std::mutex>& lock);
    void wakeLoop(std::unique_lock<std::mutex>& lock);
    void runLoopTask();
    void drainOnLoop(std::unique_lock<std::mutex>& lock, Clock::time_point deadline, const std::function<bool()>& done);
    void report(std::unique_lock<std::mutex>& lock, const Report& next);

    mutable std::mutex mutex_;
    std::condition_variable wake_;             // the reporting thread waits on it
    mutable std::condition_variable progress_; // deliver() and waitUntilIdle() wait on it
    std::int32_t channel_ = 0;
    std::map<std::string, ReportPlan, std::less<>> plans_;
    std::vector<std::string> calls_;
    std::vector<std::string> failures_;
    std::map<std::uint64_t, Request> pending_;
    std::map<std::pair<Clock::time_point, std::uint64_t>, Report> queue_; // by due time, then order
    std::map<std::uint64_t, Batch> batches_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    bool reporting_ = false; // a report is running outside the lock
    bool stopping_ = false;
    LoopTimer timer_;                                // set: reports run on the caller's event loop
    std::optional<Clock::time_point> loopWake_;      // the earliest task asked of the loop
    std::shared_ptr<EmulatedPublisherSdk*> alive_;   // a loop task that outlives the class finds it empty
    std::thread reporter_; // last: started once everything above exists
};

} // namespace engine
