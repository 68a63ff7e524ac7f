// A list of bound operations that a widget runs when a person uses it. Each binding names its
// target; a binding whose target has been destroyed is skipped. A binding may carry one
// argument of its own (a number, a text or an object): capture it in the operation.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class GameObject;

// The one argument a binding may carry: a number, a text or an object.
using BindingArgument = std::variant<double, std::string, Ref<GameObject>>;

template <class... Args>
class Event {
public:
    void add(Component& target, std::function<void(Args...)> operation) {
        bindings_.push_back({Ref<Component>(&target), std::move(operation)});
    }
    // A binding that hands its own argument to the operation each time the event fires.
    void add(Component& target, std::function<void(const BindingArgument&)> operation, BindingArgument argument) {
        add(target,
            [operation = std::move(operation), argument = std::move(argument)](Args...) { operation(argument); });
    }

    void invoke(Args... args) const {
        auto snapshot = bindings_; // an operation may add bindings
        for (auto& binding : snapshot)
            if (binding.target) binding.operation(args...);
    }
    std::size_t size() const { return bindings_.size(); }

private:
    struct Binding {
        Ref<Component> target;
        std::function<void(Args...)> operation;
    };
    std::vector<Binding> bindings_;
};

} // namespace engine
