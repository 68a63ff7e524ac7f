// A component is a piece of data or behaviour attached to one scene object.
#pragma once

#include "platform/core/Ref.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class Engine;
class Fields;
class GameObject;

class Component : public Referable {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;

    // The type's own name, without namespaces ("Slider", "PlayFabLogin"); the driver lists these.
    virtual std::string typeName() const;

    // Tells a tester the public fields (see Fields.h); a component without fields of note adds none.
    virtual void describe(Fields&) const {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentChain;
    GameObject* owner_ = nullptr;
    std::unique_ptr<Component> next_; // the one added after it to the same object
};

// The components of one object in the order they were added, chained through the components
// themselves: an object without any costs a pointer, and adding one allocates nothing more.
class ComponentChain {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::unique_ptr<Component>;
        using reference = const std::unique_ptr<Component>&;
        using pointer = const std::unique_ptr<Component>*;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        reference operator*() const { return *link_; }
        pointer operator->() const { return link_; }
        iterator& operator++() {
            link_ = linkAfter(**link_);
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        // Every iterator past the last component is the end, whichever link it stands on.
        bool operator==(const iterator& other) const {
            return atEnd() ? other.atEnd() : link_ == other.link_;
        }

    private:
        friend class ComponentChain;
        explicit iterator(pointer link) : link_(link) {}
        bool atEnd() const { return !link_ || !*link_; }
        pointer link_ = nullptr;
    };

    ComponentChain() = default;
    ComponentChain(const ComponentChain&) = delete;
    ComponentChain& operator=(const ComponentChain&) = delete;

    iterator begin() const { return iterator(&first_); }
    iterator end() const { return iterator(); }
    bool empty() const { return !first_; }
    std::size_t size() const {
        std::size_t count = 0;
        for (const Component* at = first_.get(); at; at = at->next_.get()) ++count;
        return count;
    }
    Component* first() const { return first_.get(); }
    static Component* next(const Component& component) { return component.next_.get(); }
    void append(std::unique_ptr<Component> component) {
        std::unique_ptr<Component>* link = &first_;
        while (*link) link = &(*link)->next_;
        *link = std::move(component);
    }
    void clear() { first_.reset(); } // frees every component, the first first

private:
    static const std::unique_ptr<Component>* linkAfter(const Component& component) { return &component.next_; }
    std::unique_ptr<Component> first_;
};

std::string demangledTypeName(const std::type_info& type);

} // namespace engine
