#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderScale::fix(float scale) {
    fixed_ = true;
    scale_ = std::isfinite(scale) ? std::clamp(scale, 0.05f, 1.0f) : 1.0f;
}

void RenderScale::followPixelRatio(float pixelRatio) {
    const float pointShare = pixelRatio > 1.0f ? 1.0f / pixelRatio : 1.0f;
    floor = std::clamp(std::ceil(pointShare / step - 1e-3f) * step, 0.25f, 0.5f);
    if (!fixed_ && scale_ < floor) scale_ = floor;
}

void RenderScale::frameTook(double seconds) {
    if (fixed_ || !(seconds > 0.0) || seconds > 1.0) return; // a stall (a hidden page) tells nothing
    measured_ += seconds;
    ++frames_;
    sinceTooSlow_ += seconds;
    if (measured_ < measureSeconds) return;
    judge(double(frames_) / measured_);
    measured_ = 0.0;
    frames_ = 0;
}

// The pixels to fill go with the square of the scale, so the rate measured asks for the scale times
// the square root of its share of the rate wanted.
void RenderScale::judge(double framesPerSecond) {
    if (sinceTooSlow_ > holdSlowSeconds) tooSlowAt_ = 2.0f;
    if (framesPerSecond < slowerThan) {
        keptUp_ = 0.0;
        if (scale_ <= floor) return;
        tooSlowAt_ = std::min(tooSlowAt_, scale_);
        sinceTooSlow_ = 0.0;
        const float asked = scale_ * float(std::sqrt(framesPerSecond / double(keptUpAt)));
        scale_ = std::max(floor, std::min(snapped(asked), scale_ - step));
        return;
    }
    if (framesPerSecond < keptUpAt) {
        keptUp_ = 0.0;
        return;
    }
    keptUp_ += measureSeconds;
    const float higher = std::min(1.0f, scale_ + step);
    if (keptUp_ >= riseAfterSeconds && higher < tooSlowAt_ - step * 0.5f && higher > scale_) {
        scale_ = higher;
        keptUp_ = 0.0;
    }
}

float RenderScale::snapped(float scale) const { return std::floor(scale / step + 1e-3f) * step; }

} // namespace engine
