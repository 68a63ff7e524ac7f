// Chooses the share of the screen's resolution (each way) the 3D world is drawn at, from the times
// between the frames the host measures: when the frames come slower than `slowerThan` a second, the
// scale steps down (towards what the measured rate asks, never below `floor`); when they have kept
// up with the display for a while it steps back up, but not to a scale that was found too slow a
// short while before. The screens and the HUD are drawn over the world at full resolution anyway.
#pragma once

namespace engine {

class RenderScale {
public:
    float floor = 0.5f;          // the least scale: fewer pixels blur the arena too much (see followPixelRatio)
    float slowerThan = 54.0f;    // frames a second under which the scale steps down
    float keptUpAt = 58.0f;      // frames a second at or over which the display is kept up with
    float step = 0.05f;          // the scale moves by whole steps
    double measureSeconds = 0.5; // each verdict is on this much time of frames
    double riseAfterSeconds = 2.0;   // kept up this long before stepping up
    double holdSlowSeconds = 20.0;   // a scale found too slow is not tried again for this long

    float scale() const { return scale_; }
    // Fixes the scale (screenshots, a player's choice): frame times then change nothing.
    void fix(float scale);
    bool fixed() const { return fixed_; }
    // The floor for a screen of `pixelRatio` pixels a point: half the resolution each way, but on
    // a denser screen than two pixels a point down to a world pixel a point (a CSS pixel; never
    // below a quarter), which still draws the arena as finely as a screen of one pixel a point.
    void followPixelRatio(float pixelRatio);
    // One frame's time, from the previous frame's start to this one's.
    void frameTook(double seconds);

private:
    void judge(double framesPerSecond);
    float snapped(float scale) const;

    float scale_ = 1.0f;
    bool fixed_ = false;
    double measured_ = 0.0; // seconds of frames in this verdict
    int frames_ = 0;
    double keptUp_ = 0.0;   // seconds the frames have kept up with the display
    float tooSlowAt_ = 2.0f; // the least scale found too slow lately (above 1: none)
    double sinceTooSlow_ = 0.0;
};

} // namespace engine
