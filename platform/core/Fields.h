// A component tells a tester its public fields: numbers, texts, flags, lists and references to
// objects (written as the object's path, or null once the target is gone). The driver's "get"
// answers them under the component's type name.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Fields {
public:
    using PathOf = std::function<std::string(const GameObject&)>;
    explicit Fields(PathOf pathOf) : pathOf_(std::move(pathOf)) {}

    template <class T>
    Fields& add(std::string_view name, const T& value) {
        json_[std::string(name)] = encode(value);
        return *this;
    }

    const nlohmann::json& json() const { return json_; }
    bool empty() const { return json_.empty(); }

    // Encodes one value the way add() does; useful for a field made of records.
    template <class T>
    nlohmann::json encode(const T& value) const {
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
            return value;
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return nlohmann::json::array({value.x, value.y, value.z});
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return nlohmann::json::array({value.x, value.y});
        } else if constexpr (isRef<T>::value) {
            return encodeTarget(value.get());
        } else if constexpr (std::is_pointer_v<T>) {
            return encodeTarget(value);
        } else {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& each : value) list.push_back(encode(each));
            return list;
        }
    }

private:
    template <class T>
    struct isRef : std::false_type {};
    template <class T>
    struct isRef<Ref<T>> : std::true_type {};

    template <class T>
    nlohmann::json encodeTarget(T* target) const {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) return pathOf_(*target);
        else return pathOf_(target->gameObject());
    }

    PathOf pathOf_;
    nlohmann::json json_ = nlohmann::json::object();
};

} // namespace engine
