// A part of the engine layer that lives as long as its engine and works at the end of every frame,
// after the frame's scene change (the layout of the screens is one). Made on first use through
// Engine::service<T>(); a service type is constructible from the engine.
#pragma once

namespace engine {

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void afterFrame() {}
};

} // namespace engine
