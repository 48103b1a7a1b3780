#pragma once
// Weak references between scene objects and components.
//
// Every object and component owns a LifeToken. A Ref<T> keeps the raw pointer
// plus a shared handle on that token, so a reference to something destroyed
// tests as missing instead of dangling. Dereferencing a missing Ref throws
// MissingReference, which the frame loop catches at the callback boundary:
// the callback ends, a null-reference line is logged, the game goes on.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace rb {

struct LifeState {
    bool alive = true;
};
using LifeToken = std::shared_ptr<LifeState>;

class MissingReference : public std::runtime_error {
public:
    MissingReference(std::string what, std::string field)
        : std::runtime_error(std::move(what)), m_field(std::move(field)) {}
    const std::string& field() const { return m_field; }

private:
    std::string m_field;
};

[[noreturn]] void throwMissing(const char* typeName, const char* field);

// A lookup result that must be there: a null one ends the calling callback
// with a logged null-reference error naming `what`. Components on an object
// have SceneObject::require<T>() for the same.
template <class T>
T& require(T* p, const char* what) {
    if (!p) throwMissing(typeid(T).name(), what);
    return *p;
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_ptr(o.m_ptr), m_life(o.m_life), m_field(o.m_field) {}

    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        m_ptr = nullptr;
        m_life.reset();
        return *this;
    }
    // Assigning keeps this field's name: the name belongs to the slot, not the value.
    Ref& operator=(const Ref& o) {
        m_ptr = o.m_ptr;
        m_life = o.m_life;
        if (!m_field) m_field = o.m_field;
        return *this;
    }
    Ref(const Ref& o) = default;

    void reset(T* p) {
        m_ptr = p;
        m_life = p ? p->lifeToken() : nullptr;
    }

    bool alive() const { return m_ptr && m_life && m_life->alive; }
    explicit operator bool() const { return alive(); }
    // Pointer or nullptr; never throws.
    T* get() const { return alive() ? m_ptr : nullptr; }
    // Pointer that must be there: throws MissingReference when it is not.
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T& deref() const {
        if (!alive()) throwMissing(typeid(T).name(), m_field);
        return *m_ptr;
    }
    // Identity comparison, as the engine's references compare: two missing
    // references are equal, and a missing one equals null.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return !alive(); }

    // Name of the field this reference lives in, for null-reference messages.
    void setFieldName(const char* name) { m_field = name; }
    const char* fieldName() const { return m_field; }
    T* rawUnchecked() const { return m_ptr; }

private:
    template <class U>
    friend class Ref;
    T* m_ptr = nullptr;
    LifeToken m_life;
    const char* m_field = nullptr;
};

}  // namespace rb
