// The emulated native class: a method table over the recorder, the report plans and one
// reporter (a thread, or tasks of the event loop) that calls proxies outside the lock, so a
// listener may call back in.
#include "platform/native/EmulatedPublisherSdk.h"

#include <algorithm>
#include <stdexcept>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten/eventloop.h>
// In an Emscripten build without pthreads std::thread cannot start a thread, so reports have to
// come from the host's event loop.
#define ARENA_REPORTS_ON_EVENT_LOOP 1
#endif

#include "platform/native/NativeCallError.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> commandMethods = {"hideBanner", "hideInter", "showPrivacy", "clickBtnToAd"};
constexpr std::string_view channelMethod = "jumpLeisureSubject";

// Each code falls due 5 ms after the one before, counted from the request: three codes come at 5,
// 10 and 15 ms.
EmulatedPublisherSdk::ReportPlan timed(std::vector<std::int32_t> codes) {
    return {.manual = false, .codes = std::move(codes), .spacing = std::chrono::milliseconds(5)};
}

bool endsRequest(std::int32_t code) {
    return code == EmulatedPublisherSdk::errorCode || code == EmulatedPublisherSdk::closeCode;
}

void expectNoArguments(std::string_view method, std::span<const NativeArg> args) {
    if (!args.empty()) {
        throw NativeCallError(EmulatedPublisherSdk::nativeClassName, method,
                              "takes no arguments, got " + std::to_string(args.size()));
    }
}

std::shared_ptr<NativeProxy> expectCallbackProxy(std::string_view method, std::span<const NativeArg> args) {
    const auto* proxy = args.size() == 1 ? std::get_if<std::shared_ptr<NativeProxy>>(&args[0]) : nullptr;
    if (!proxy || !*proxy || (*proxy)->interfaceName() != EmulatedPublisherSdk::callbackInterface) {
        throw NativeCallError(EmulatedPublisherSdk::nativeClassName, method,
                              "takes exactly one proxy of " + std::string(EmulatedPublisherSdk::callbackInterface));
    }
    return *proxy;
}

// The error the proxy raised, if any: it must not end the reporting thread.
std::optional<std::string> invokeCallback(const NativeProxy& proxy, std::int32_t code) {
    try {
        const std::int32_t args[] = {code};
        proxy.invoke(EmulatedPublisherSdk::callbackMethod, args);
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("unknown error while reporting");
    }
}

// The host's own loop where it has no threads to report from; none (a thread) elsewhere.
EmulatedPublisherSdk::LoopTimer hostLoopTimer() {
#ifdef ARENA_REPORTS_ON_EVENT_LOOP
    return [](std::chrono::milliseconds delay, std::function<void()> task) {
        // emscripten_set_timeout takes a plain function pointer and a void*, so the task is moved
        // to the heap; the unique_ptr in the callback frees it after the run.
        auto* held = new std::function<void()>(std::move(task));
        emscripten_set_timeout(
            [](void* data) {
                const std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(data));
                (*run)();
            },
            static_cast<double>(delay.count()), held);
    };
#else
    return {};
#endif
}

} // namespace

EmulatedPublisherSdk::EmulatedPublisherSdk() : EmulatedPublisherSdk(hostLoopTimer()) {}

// The base class is built first, so methodTable(this) only stores the pointer in its lambdas and
// touches no member, as none exists yet. With a timer no thread is started; without one the
// reporter starts last, once the plans are in place.
EmulatedPublisherSdk::EmulatedPublisherSdk(LoopTimer timer)
    : NativeClassImpl(methodTable(this)), timer_(std::move(timer)) {
    const auto [showVideo, showBanner, showInter, showInterVideo] = requestMethods;
    plans_.emplace(showVideo, timed({showCode, succCode, closeCode}));
    plans_.emplace(showBanner, timed({showCode}));
    plans_.emplace(showInter, timed({showCode, closeCode}));
    plans_.emplace(showInterVideo, timed({showCode, closeCode}));
    if (timer_) alive_ = std::make_shared<EmulatedPublisherSdk*>(this);
    else reporter_ = std::thread([this] { runReporter(); });
}

// Reports still queued are not delivered. The flag is set under the mutex, so the reporter cannot
// miss it between its check and its wait; the join comes after the lock is left because the
// reporter needs the mutex to finish.
EmulatedPublisherSdk::~EmulatedPublisherSdk() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    alive_.reset(); // a loop task still due finds nothing to run
    if (reporter_.joinable()) reporter_.join();
}

NativeClassImpl::MethodTable EmulatedPublisherSdk::methodTable(EmulatedPublisherSdk* self) {
    MethodTable table;
    for (const auto method : requestMethods) {
        table[std::string(method)] = {
            Returns::Nothing, [self, method](std::span<const NativeArg> args) { return self->request(method, args); }};
    }
    for (const auto method : commandMethods) {
        table[std::string(method)] = {
            Returns::Nothing, [self, method](std::span<const NativeArg> args) { return self->command(method, args); }};
    }
    table[std::string(channelMethod)] = {
        Returns::Int, [self](std::span<const NativeArg> args) { return self->command(channelMethod, args); }};
    return table;
}

// Files the request and queues its plan's reports for later. The call is recorded before its
// arguments are checked, so a refused one still shows in calls().
std::int32_t EmulatedPublisherSdk::request(std::string_view method, std::span<const NativeArg> args) {
    record(method);
    // Declared before the lock, hence destroyed after it: on the empty-plan return this reference
    // is let go with the mutex already free.
    auto proxy = expectCallbackProxy(method, args);
    std::unique_lock lock(mutex_);
    const auto& plan = plans_.find(method)->second;
    if (!plan.manual && plan.codes.empty()) return 0; // no fill: the proxy is let go unreported
    const auto id = nextId_++;
    // A manual plan queues nothing; its request stays pending until deliver() sends an ending code
    // or releasePending() drops it.
    const auto& codes = plan.manual ? std::vector<std::int32_t>{} : plan.codes;
    pending_.emplace(id, Request{std::string(method), std::move(proxy), plan.manual, codes.size()});
    auto due = Clock::now();
    for (const auto code : codes) {
        due += plan.spacing;
        // The key sorts by due time, then by queueing order, so reports with equal times keep the
        // order of their codes. Batch 0 marks a report of the plan itself.
        queue_.emplace(std::pair(due, nextOrder_++), Report{id, code, 0});
    }
    if (timer_) wakeLoop(lock);
    else wake_.notify_all();
    return 0;
}

std::int32_t EmulatedPublisherSdk::command(std::string_view method, std::span<const NativeArg> args) {
    record(method);
    expectNoArguments(method, args);
    std::lock_guard lock(mutex_);
    return method == channelMethod ? channel_ : 0;
}

void EmulatedPublisherSdk::record(std::string_view method) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back(method);
}

void EmulatedPublisherSdk::setChannel(std::int32_t channel) {
    std::lock_guard lock(mutex_);
    channel_ = channel;
}

std::int32_t EmulatedPublisherSdk::channel() const {
    std::lock_guard lock(mutex_);
    return channel_;
}

// Requests already made keep the old plan, since request() copied its codes and manual flag.
void EmulatedPublisherSdk::setReportPlan(std::string_view method, ReportPlan plan) {
    std::lock_guard lock(mutex_);
    const auto found = plans_.find(method);
    if (found == plans_.end()) throw std::invalid_argument(std::string(method) + " is not an ad request");
    found->second = std::move(plan);
}

EmulatedPublisherSdk::ReportPlan EmulatedPublisherSdk::reportPlan(std::string_view method) const {
    std::lock_guard lock(mutex_);
    const auto found = plans_.find(method);
    if (found == plans_.end()) throw std::invalid_argument(std::string(method) + " is not an ad request");
    return found->second;
}

std::vector<std::string> EmulatedPublisherSdk::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void EmulatedPublisherSdk::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

std::vector<EmulatedPublisherSdk::PendingRequest> EmulatedPublisherSdk::pending() const {
    std::lock_guard lock(mutex_);
    std::vector<PendingRequest> held;
    for (const auto& [id, request] : pending_) held.push_back({request.method, request.proxy});
    return held;
}

std::vector<std::string> EmulatedPublisherSdk::reportFailures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// Queues one report per pending request, due at once, and waits for them up to the timeout. Fewer
// are delivered than targeted when time runs out or a request ends first: with two pending and one
// closed by its own plan before its turn, 2 are targeted and 1 delivered.
EmulatedPublisherSdk::Delivery EmulatedPublisherSdk::deliver(std::int32_t code, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto batch = nextId_++;
    const auto now = Clock::now();
    for (const auto& [id, request] : pending_) queue_.emplace(std::pair(now, nextOrder_++), Report{id, code, batch});
    const std::size_t targeted = pending_.size();
    batches_[batch] = Batch{targeted, 0};
    const auto batchDone = [&] { return batches_[batch].left == 0; };
    // A listener asking for a delivery runs on the reporter itself: it cannot wait for it.
    if (timer_) {
        if (reporting_) wakeLoop(lock);
        else drainOnLoop(lock, Clock::now() + timeout, batchDone);
    } else {
        wake_.notify_all();
        if (std::this_thread::get_id() != reporter_.get_id()) progress_.wait_for(lock, timeout, batchDone);
    }
    const auto delivered = batches_[batch].delivered;
    // Reports left over after a timeout stay queued and can still reach their proxies; report()
    // just finds no batch to count them in.
    batches_.erase(batch);
    return {targeted, delivered};
}

std::size_t EmulatedPublisherSdk::releasePending() {
    std::map<std::uint64_t, Request> released; // proxies die after the lock is left
    std::lock_guard lock(mutex_);
    // Queued reports of these requests stay in place: report() finds no request for them, calls
    // nothing, and still counts them off their batch.
    released.swap(pending_);
    return released.size();
}

bool EmulatedPublisherSdk::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Idle covers the queue and a call in progress, not pending_: a request on a manual plan may
    // still be held. With a timer, a listener that asks gets false at once, as reporting_ is true.
    const auto idle = [&] { return queue_.empty() && !reporting_; };
    if (!timer_) return progress_.wait_for(lock, timeout, idle);
    if (!reporting_) drainOnLoop(lock, Clock::now() + timeout, idle);
    return idle();
}

// Without a thread, whoever waits runs the reports as they fall due, until `done` or the
// deadline; what is left stays with the loop's tasks.
void EmulatedPublisherSdk::drainOnLoop(std::unique_lock<std::mutex>& lock, Clock::time_point deadline,
                                       const std::function<bool()>& done) {
    while (!stopping_) {
        runDueReports(lock);
        if (done() || queue_.empty() || Clock::now() >= deadline) break;
        const auto next = std::min(queue_.begin()->first.first, deadline);
        lock.unlock();
        std::this_thread::sleep_until(next);
        lock.lock();
    }
    wakeLoop(lock);
}

// Asks the loop for a task at the first report's due time, unless one is asked for by then.
void EmulatedPublisherSdk::wakeLoop(std::unique_lock<std::mutex>&) {
    if (stopping_ || queue_.empty()) return;
    const auto due = queue_.begin()->first.first;
    // A task asked for at 15 ms also serves a report due at 20 ms, but one due at 5 ms needs a
    // second, earlier task; the later one still fires and runs whatever is due by then.
    if (loopWake_ && *loopWake_ <= due) return;
    loopWake_ = due;
    // Rounded up, as 4.2 ms cut to 4 would wake the task before the report is due; an overdue
    // report gives a delay of 0.
    const auto delay = std::chrono::ceil<std::chrono::milliseconds>(std::max(due - Clock::now(), Clock::duration::zero()));
    std::weak_ptr<EmulatedPublisherSdk*> alive = alive_;
    // The mutex is held here and runLoopTask() locks it, so the timer must only schedule the task
    // and never run it in place.
    timer_(delay, [alive] {
        if (const auto self = alive.lock()) (*self)->runLoopTask();
    });
}

void EmulatedPublisherSdk::runLoopTask() {
    std::unique_lock lock(mutex_);
    // Cleared first, or wakeLoop() would take this past wake for one still to come and ask for no
    // other.
    loopWake_.reset();
    if (!reporting_) runDueReports(lock);
    wakeLoop(lock);
}

void EmulatedPublisherSdk::runDueReports(std::unique_lock<std::mutex>& lock) {
    while (!stopping_ && !queue_.empty() && queue_.begin()->first.first <= Clock::now()) {
        const Report next = queue_.begin()->second;
        queue_.erase(queue_.begin());
        report(lock, next);
        progress_.notify_all();
    }
}

void EmulatedPublisherSdk::runReporter() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto first = queue_.begin();
        if (first->first.first > Clock::now()) {
            // A request may queue an earlier report during the wait, so each wake-up, spurious
            // ones included, goes back to the top and looks at the queue again.
            wake_.wait_until(lock, first->first.first);
            continue;
        }
        const Report next = first->second;
        queue_.erase(first);
        report(lock, next);
        progress_.notify_all();
    }
}

// Calls the proxy with the lock released, then lets go of it if the request has ended. Proxies
// are dropped outside the lock too: their listeners may own things that call back in.
void EmulatedPublisherSdk::report(std::unique_lock<std::mutex>& lock, const Report& next) {
    std::shared_ptr<NativeProxy> proxy;
    if (const auto found = pending_.find(next.requestId); found != pending_.end()) {
        if (next.batch == 0) --found->second.scheduled;
        // This copy keeps the proxy alive through the unlocked call, even if releasePending()
        // drops the request meanwhile.
        proxy = found->second.proxy;
    }
    if (proxy) {
        reporting_ = true;
        lock.unlock();
        auto failure = invokeCallback(*proxy, next.code);
        lock.lock();
        reporting_ = false;
        if (failure) failures_.push_back(std::move(*failure));
    }
    if (const auto batch = batches_.find(next.batch); batch != batches_.end()) {
        // Counted down even when the request is gone, or deliver() would wait out its timeout for
        // a report that can no longer be made.
        --batch->second.left;
        if (proxy) ++batch->second.delivered;
    }
    std::shared_ptr<NativeProxy> ended;
    // Looked up again because the listener or another thread may have changed pending_ while the
    // lock was released, leaving the earlier iterator invalid.
    if (const auto still = pending_.find(next.requestId); still != pending_.end()) {
        // A timed request also ends with its last scheduled report: the default banner plan holds
        // showCode alone, so that one report ends it. A manual request needs an error or close
        // code.
        const bool planDone = !still->second.manual && still->second.scheduled == 0;
        if (endsRequest(next.code) || planDone) {
            ended = std::move(still->second.proxy);
            pending_.erase(still);
        }
    }
    lock.unlock();
    proxy.reset();
    ended.reset();
    lock.lock();
}

} // namespace engine
