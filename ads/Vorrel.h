// The video-for-coins grant: asks the publisher bridge for a rewarded video and, for each SUCC the
// bridge reports, adds the requested pack's coins 0.1 s of game time later and saves the profile.
// Lives on the shared object "VorrelPush", kept across scene loads; a later copy removes itself.
#pragma once

#include "ads/AdState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Ref.h"
#include "profile/PlayFabLogin.h"

#include <functional>
#include <memory>

namespace Kelp {

class Vorrel : public engine::Behaviour {
public:
    static constexpr char objectName[] = "VorrelPush"; // the coin panel finds it by this name

    engine::Ref<profile::PlayFabLogin> PC; // found at start

    // The first instance that started; later instances destroy their own object.
    static engine::Ref<Vorrel> instance;

    // Starts one rewarded-video request for `value` coins and returns at once. Only the four packs
    // (1000, 5000, 10000, 100000) grant anything; any other amount shows the video for nothing.
    void GetCoins(int value);

    void describe(engine::Fields& fields) const override;

protected:
    void start() override;

private:
    // What a request's result callback and its grant share. Made on the main thread and read-only
    // afterwards, so the bridge's thread may read it: the result reaches this Vorrel only through
    // the engine's main-thread queue, and not at all once the Vorrel or the engine is gone.
    struct Request {
        int value;
        engine::Ref<Vorrel> owner;
        engine::MainThreadQueue::Poster mainThread;
    };
    static void onResult(const Request& request, AdState state);

    engine::Routine ShowVideoCbk(std::function<void()> action);
    void grant(int value);
};

} // namespace Kelp
