// A component tells a tester its public fields: numbers, texts, flags, lists and references to
// objects (written as the object's path, or null once the target is gone). The driver's "get"
// answers them under the component's type name.
//
// The same description sets one field: given a FieldWrite, add() writes the value into the field of
// that name as it meets it, with the checks of the field's type (a whole number within its range, a
// finite number, a text, true or false, or an object's path for a reference, null to clear it).
// A number given with its least and most sound values takes only a value between them.
// A value that describe() works out, passed as a temporary, is no field and cannot be set.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct FieldWrite {
    enum class Outcome { NotFound, Written, Refused };

    std::string name;
    nlohmann::json value;
    std::function<GameObject*(const std::string&)> objectAt; // a reference's path; nullptr when it names nothing
    Outcome outcome = Outcome::NotFound;
    std::string refusal; // why, when refused
};

class Fields {
public:
    using PathOf = std::function<std::string(const GameObject&)>;
    explicit Fields(PathOf pathOf, FieldWrite* write = nullptr) : pathOf_(std::move(pathOf)), write_(write) {}

    // A field the component holds.
    template <class T>
    Fields& add(std::string_view name, const T& value) {
        if (writes(name)) assign(const_cast<T&>(value)); // the component itself is never const
        json_[std::string(name)] = encode(value);
        return *this;
    }
    // A number the component holds that is sound only from `least` to `most` (where it is used in
    // sums, products or conversions to whole numbers that a larger value would overflow).
    template <class T>
    Fields& add(std::string_view name, const T& value, T least, T most) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (writes(name)) assignWithin(const_cast<T&>(value), least, most);
        json_[std::string(name)] = encode(value);
        return *this;
    }
    // A value worked out as it is described.
    template <class T>
    Fields& add(std::string_view name, const T&& value) {
        if (writes(name)) refuse("is worked out from the component's state; it cannot be set");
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
            // a vector<bool>'s elements are proxies, not bools, in some standard libraries
            using Element = typename T::value_type;
            for (const auto& each : value) list.push_back(encode(static_cast<const Element&>(each)));
            return list;
        }
    }

private:
    template <class T>
    struct isRef : std::false_type {};
    template <class T>
    struct isRef<Ref<T>> : std::true_type {};

    bool writes(std::string_view name) const {
        return write_ && write_->outcome == FieldWrite::Outcome::NotFound && name == write_->name;
    }
    void refuse(std::string why) {
        write_->outcome = FieldWrite::Outcome::Refused;
        write_->refusal = std::move(why);
    }
    void written() { write_->outcome = FieldWrite::Outcome::Written; }

    template <class T>
    void assign(T& target) {
        const nlohmann::json& value = write_->value;
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) return refuse("takes true or false");
            target = value.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) return refuse("takes a whole number");
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
                            : std::numeric_limits<T>::is_signed
                                  ? value.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                                        value.get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max())
                                  : value.get<std::int64_t>() >= 0 &&
                                        std::uint64_t(value.get<std::int64_t>()) <=
                                            std::uint64_t(std::numeric_limits<T>::max());
            if (!fits)
                return refuse("takes a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                              std::to_string(std::numeric_limits<T>::max()));
            target = value.is_number_unsigned() ? T(value.get<std::uint64_t>()) : T(value.get<std::int64_t>());
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) return refuse("takes a number");
            double number = value.get<double>();
            if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<T>::max()))
                return refuse("takes a finite number within its range");
            target = T(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) return refuse("takes a text");
            target = value.get<std::string>();
        } else {
            return refuse("is no number, text, flag or reference; it cannot be set");
        }
        written();
    }

    template <class T>
    void assignWithin(T& target, T least, T most) {
        T candidate = target;
        assign(candidate);
        if (write_->outcome != FieldWrite::Outcome::Written) return;
        if (!(candidate >= least && candidate <= most))
            return refuse("takes a number from " + shortNumber(double(least)) + " to " + shortNumber(double(most)));
        target = candidate;
    }
    static std::string shortNumber(double number) {
        if (std::fabs(number) < 1e15 && number == std::floor(number)) return std::to_string(std::int64_t(number));
        std::ostringstream out;
        out << number;
        return out.str();
    }

    template <class U>
    void assign(Ref<U>& target) {
        const nlohmann::json& value = write_->value;
        if (value.is_null()) {
            target = nullptr;
            return written();
        }
        if (!value.is_string()) return refuse("takes the path of an object, or null");
        std::string path = value.get<std::string>();
        GameObject* object = write_->objectAt ? write_->objectAt(path) : nullptr;
        if (!object) return refuse("takes the path of an object, and there is none at \"" + path + "\"");
        if constexpr (std::is_base_of_v<GameObject, U>) {
            target = object;
        } else {
            U* found = object->getComponent<U>();
            if (!found) return refuse("refers to a " + demangledTypeName(typeid(U)) + ", which \"" + path + "\" has not");
            target = found;
        }
        written();
    }

    template <class T>
    nlohmann::json encodeTarget(T* target) const {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) return pathOf_(*target);
        else return pathOf_(target->gameObject());
    }

    PathOf pathOf_;
    FieldWrite* write_ = nullptr;
    nlohmann::json json_ = nlohmann::json::object();
};

} // namespace engine
