// Small helpers for engine tests: scenes authored from lambdas and a behaviour that records its hooks.
#pragma once

#include "platform/core/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

inline engine::SceneRegistry scenesOf(std::vector<std::function<void(engine::Engine&)>> builders) {
    engine::SceneRegistry registry;
    for (std::size_t i = 0; i < builders.size(); ++i) registry.add(int(i), {"Scene" + std::to_string(i), builders[i]});
    return registry;
}

// Appends "<name>.<hook>" to a shared journal for every hook the engine calls.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name, bool withUpdate = true, bool withFixedUpdate = false)
        : journal_(journal), name_(std::move(name)), withUpdate_(withUpdate), withFixedUpdate_(withFixedUpdate) {}

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        if (!withUpdate_) return Behaviour::update();
        note("update");
    }
    void fixedUpdate() override {
        if (!withFixedUpdate_) return Behaviour::fixedUpdate();
        note("fixedUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
    bool withUpdate_;
    bool withFixedUpdate_;
};

} // namespace testing_support
