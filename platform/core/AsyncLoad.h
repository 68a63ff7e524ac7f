// A scene being loaded in the background. While activation is held back the progress rises from 0
// over several frames and stops at exactly 0.9; once activation is allowed the new scene replaces
// the current one at the end of that frame, and only then is the load done.
#pragma once

namespace engine {

class AsyncLoad {
public:
    AsyncLoad(int buildIndex, int framesToPrepare) : buildIndex_(buildIndex), framesToPrepare_(framesToPrepare) {}

    int buildIndex() const { return buildIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

    bool prepared() const { return framesPrepared_ >= framesToPrepare_; }

private:
    friend class Engine;
    // One more frame of preparation; the last one lands exactly on 0.9.
    void advance() {
        if (prepared()) return;
        ++framesPrepared_;
        progress_ = prepared() ? 0.9f : 0.9f * float(framesPrepared_) / float(framesToPrepare_);
    }

    int buildIndex_;
    int framesToPrepare_;
    int framesPrepared_ = 0;
    float progress_ = 0.0f;
    bool done_ = false;
};

} // namespace engine
