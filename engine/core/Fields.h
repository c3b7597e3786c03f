#pragma once

#include <concepts>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioClip;
class FieldVisitor;
class Material;
class Mesh;
class AnimationCurve;

/// Type-erased access to one Ref<GameObject> or Ref<SomeComponent> field.
class RefAccess {
public:
    virtual ~RefAccess() = default;
    virtual bool IsComponentRef() const = 0;
    /// The referenced object (for a component reference, the component's object), or null.
    virtual GameObject* Object() const = 0;
    virtual Component* AsComponent() const = 0;
    /// Points the reference at `target` (a component reference takes the target's first component of
    /// its type); false when the target has no such component. Null clears it.
    virtual bool SetObject(GameObject* target) = 0;
    /// Points a component reference at `target` if it has the right type.
    virtual bool SetComponent(Component* target) = 0;
};

/// Type-erased access to a std::vector field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t size) = 0;
    virtual void VisitElement(FieldVisitor& visitor, size_t index) = 0;
};

/// A nested plain record with its own field list (for example an axle of a vehicle).
class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

/// Walks the declared fields of a component or record: data loading, template cloning (reference
/// remapping) and debug dumps are visitors, so each field is declared once.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, bool& value) = 0;
    virtual void Visit(const char* name, int32_t& value) = 0;
    virtual void Visit(const char* name, float& value) = 0;
    virtual void Visit(const char* name, std::string& value) = 0;
    virtual void Visit(const char* name, glm::vec2& value) = 0;
    virtual void Visit(const char* name, glm::vec3& value) = 0;
    virtual void Visit(const char* name, glm::vec4& value) = 0;
    virtual void Visit(const char* name, glm::quat& value) = 0;
    virtual void Visit(const char* name, RefAccess& value) = 0;
    virtual void Visit(const char* name, ListAccess& value) = 0;
    virtual void Visit(const char* name, StructAccess& value) = 0;
    /// Meshes are shared assets: copies share them, so only loaders and dumps look at them.
    virtual void Visit(const char*, std::shared_ptr<Mesh>&) {}
    /// Materials are shared the same way.
    virtual void Visit(const char*, std::shared_ptr<Material>&) {}
    /// Clips are shared assets named in the data ("Coin"); copies share them, like meshes.
    virtual void Visit(const char*, std::shared_ptr<AudioClip>&) {}
    /// Curves are plain values: copies copy them, so only loaders and dumps look at them.
    virtual void Visit(const char*, AnimationCurve&) {}
};

/// A visitor that looks at a few kinds of field and passes over the rest: it overrides only the
/// kinds it wants.
class PartialFieldVisitor : public FieldVisitor {
public:
    void Visit(const char*, bool&) override {}
    void Visit(const char*, int32_t&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, glm::vec2&) override {}
    void Visit(const char*, glm::vec3&) override {}
    void Visit(const char*, glm::vec4&) override {}
    void Visit(const char*, glm::quat&) override {}
    void Visit(const char*, RefAccess&) override {}
    void Visit(const char*, ListAccess&) override {}
    void Visit(const char*, StructAccess&) override {}
    using FieldVisitor::Visit;
};

template <class T>
class FieldList;

template <class T>
concept HasFields = requires(FieldList<T> f) {
    T::Fields(f);
};

template <class T>
void VisitValue(FieldVisitor& visitor, const char* name, T& value);

namespace detail {

template <class T>
class RefAccessOf final : public RefAccess {
public:
    explicit RefAccessOf(Ref<T>& ref) : _ref(ref) {}
    bool IsComponentRef() const override { return !std::is_same_v<T, GameObject>; }
    GameObject* Object() const override {
        if constexpr (std::is_same_v<T, GameObject>) {
            return _ref.Get();
        } else {
            return _ref ? &_ref->gameObject() : nullptr;
        }
    }
    Component* AsComponent() const override {
        if constexpr (std::is_same_v<T, GameObject>) {
            return nullptr;
        } else {
            return _ref.Get();
        }
    }
    bool SetObject(GameObject* target) override {
        if (!target) {
            _ref.Reset();
            return true;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            _ref = Ref<T>(target);
            return true;
        } else {
            T* component = target->GetComponent<T>();
            if (component) _ref = Ref<T>(component);
            return component != nullptr;
        }
    }
    bool SetComponent(Component* target) override {
        if constexpr (std::is_same_v<T, GameObject>) {
            return false;
        } else {
            T* typed = target ? target->As<T>() : nullptr;
            if (typed) _ref = Ref<T>(typed);
            return typed != nullptr;
        }
    }

private:
    Ref<T>& _ref;
};

template <class E>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(std::vector<E>& list) : _list(list) {}
    size_t Size() const override { return _list.size(); }
    void Resize(size_t size) override { _list.resize(size); }
    void VisitElement(FieldVisitor& visitor, size_t index) override {
        VisitValue(visitor, "", _list.at(index));
    }

private:
    std::vector<E>& _list;
};

template <class R>
class StructAccessOf final : public StructAccess {
public:
    explicit StructAccessOf(R& record) : _record(record) {}
    void VisitFields(FieldVisitor& visitor) override { R::Fields(FieldList<R>(_record, visitor)); }

private:
    R& _record;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

}  // namespace detail

/// Visits one value of any supported field type: bool, int, float, enums (as their integer),
/// strings, GLM vectors and quaternions, Ref<>, std::vector<> of these, and records with Fields.
template <class T>
void VisitValue(FieldVisitor& visitor, const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<int32_t>(value);
        visitor.Visit(name, number);
        value = static_cast<T>(number);
    } else if constexpr (detail::IsRef<T>::value) {
        detail::RefAccessOf access(value);
        visitor.Visit(name, static_cast<RefAccess&>(access));
    } else if constexpr (detail::IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        detail::ListAccessOf access(value);
        visitor.Visit(name, static_cast<ListAccess&>(access));
    } else if constexpr (HasFields<T>) {
        detail::StructAccessOf access(value);
        visitor.Visit(name, static_cast<StructAccess&>(access));
    } else {
        visitor.Visit(name, value);
    }
}

/// The field list of one object of type T. A type declares its fields once:
///     static void Fields(FieldList<SuicideTimer> f) {
///         TrickTextBase::Fields(f);                       // base fields first
///         f("WaitingThreshold", &SuicideTimer::WaitingThreshold);
///     }
/// The same list either shows each field to a visitor or copies each field from another object.
template <class T>
class FieldList {
public:
    FieldList(T& object, FieldVisitor& visitor) : _object(&object), _visitor(&visitor) {}
    /// Assigns every listed field of `source` to `object` (references as they stand).
    FieldList(T& object, const T& source) : _object(&object), _source(&source) {}
    // clang-format 14 runs a constrained constructor into its requires clause.
    // clang-format off
    template <class D>
        requires std::derived_from<D, T> && (!std::same_as<D, T>)
    FieldList(const FieldList<D>& derived)
        : _object(derived._object), _source(derived._source), _visitor(derived._visitor) {}
    // clang-format on

    template <class C, class M>
    requires std::derived_from<T, C>
    void operator()(const char* name, M C::*member) const {
        C& target = static_cast<C&>(*_object);
        if (_source) {
            target.*member = static_cast<const C&>(*_source).*member;
        } else {
            VisitValue(*_visitor, name, target.*member);
        }
    }

private:
    template <class>
    friend class FieldList;
    T* _object;
    const T* _source = nullptr;
    FieldVisitor* _visitor = nullptr;
};

/// Copies the fields T declares from `source` into `target`; nothing else of either changes.
template <class T>
requires HasFields<T>
void CopyFields(T& target, const T& source) {
    T::Fields(FieldList<T>(target, source));
}

/// A component whose copies carry its declared fields and nothing more says so with
///     static constexpr bool CopiesDeclaredFieldsOnly = true;
/// Its listeners and run state then start afresh in every copy without a hand-written copy
/// constructor, and a field added to the declaration and to Fields() is copied with no third edit.
template <class T>
concept CopiesDeclaredFieldsOnly = HasFields<T> && requires {
    requires T::CopiesDeclaredFieldsOnly;
};

}  // namespace Engine
