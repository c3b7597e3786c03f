// Trigger and collision callbacks from the contact pairs of a step.

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {
namespace {

using detail::ToGlm;

/// How near two colliders count as touching (m), as the engine's default contact offset.
constexpr float ContactOffset = 0.02f;

/// Calls `call` on the components of the collider's object and, when its body sits on another
/// object, on those of the body's object too.
template <class Call>
void NotifySide(Collider& collider, const Call& call) {
    auto notify = [&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        auto components = object.Components();  // a callback may add or remove components
        for (auto& component : components) {
            if (!component->IsDestroyed()) call(*component);
        }
    };
    GameObject& own = collider.gameObject();
    Rigidbody* body = collider.AttachedRigidbody();
    notify(own);
    if (body && &body->gameObject() != &own) notify(body->gameObject());
}

glm::vec3 VelocityBefore(const Collider& collider) {
    const Rigidbody* body = collider.AttachedRigidbody();
    const BodyState* state = body ? body->State() : nullptr;
    return state ? ToGlm(state->velocityBeforeStep) : glm::vec3(0.0f);
}

Collision CollisionFor(const ContactPair& pair, bool forFirst) {
    Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
    Collider& other = forFirst ? *pair.second.Get() : *pair.first.Get();
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.gameObject();
    const float sign = forFirst ? 1.0f : -1.0f;
    for (const ContactPoint& contact : pair.contacts) {
        ContactPoint point = contact;
        point.normal *= sign;
        point.thisCollider = &self;
        point.otherCollider = &other;
        collision.contacts.push_back(point);
    }
    collision.relativeVelocity = VelocityBefore(self) - VelocityBefore(other);
    collision.impulse = pair.impulseOnFirst * sign;
    return collision;
}

bool Alive(const ContactPair& pair) {
    return pair.first && pair.second;
}

}  // namespace

void PhysicsWorld::Impl::DeliverContactEvents() {
    std::map<PairKey, ContactPair> triggers;
    std::map<PairKey, ContactPair> collisions;
    const int manifolds = dispatcher.getNumManifolds();
    for (int index = 0; index < manifolds; ++index) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
            // Bullet also predicts contacts ahead of fast bodies: those count once the solver acts on
            // them (the impact), the others only within reach.
            if (point.getDistance() > ContactOffset && point.getAppliedImpulse() <= 0) continue;
            Collider* a = ColliderOf(manifold.getBody0(), point.m_index0);
            Collider* b = ColliderOf(manifold.getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->IsTrigger() || b->IsTrigger();
            const bool swapped = a->CreationOrder() > b->CreationOrder();
            Collider* first = swapped ? b : a;
            Collider* second = swapped ? a : b;
            auto& pairs = trigger ? triggers : collisions;
            auto [entry, added] = pairs.try_emplace(PairKey{first->CreationOrder(), second->CreationOrder()});
            if (added) {
                entry->second.first = Ref<Collider>(first);
                entry->second.second = Ref<Collider>(second);
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 to body 0.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            ContactPoint contact;
            // Apart, the point is on body 1's surface (what a predicted body is about to hit).
            contact.point = ToGlm(point.getDistance() > 0
                                      ? point.getPositionWorldOnB()
                                      : (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = normal;
            contact.separation = point.getDistance();
            entry->second.contacts.push_back(contact);
            entry->second.impulseOnFirst += normal * point.getAppliedImpulse();
        }
    }

    std::map<PairKey, ContactPair> previousTriggers = std::move(triggerPairs);
    std::map<PairKey, ContactPair> previousCollisions = std::move(collisionPairs);
    triggerPairs = triggers;
    collisionPairs = collisions;

    for (auto& [key, found] : triggers) {
        // A plain reference: older compilers (the browser build's clang 14) let no lambda capture a
        // structured binding.
        ContactPair& pair = found;
        const bool staying = previousTriggers.contains(key);
        for (bool forFirst : {true, false}) {
            if (!Alive(pair)) break;
            Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
            Collider& other = forFirst ? *pair.second.Get() : *pair.first.Get();
            // Named in the capture: clang 14, the fuzzers' compiler, cannot capture a structured binding.
            NotifySide(self, [&, &pair = pair](Component& component) {
                if (!pair.second || !pair.first) return;
                if (staying) {
                    component.OnTriggerStay(other);
                } else {
                    component.OnTriggerEnter(other);
                }
            });
        }
    }
    for (auto& [key, found] : previousTriggers) {
        ContactPair& pair = found;
        if (triggers.contains(key)) continue;
        for (bool forFirst : {true, false}) {
            if (!Alive(pair)) break;
            Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
            Collider& other = forFirst ? *pair.second.Get() : *pair.first.Get();
            NotifySide(self, [&, &pair = pair](Component& component) {
                if (pair.first && pair.second) component.OnTriggerExit(other);
            });
        }
    }
    for (auto& [key, found] : collisions) {
        ContactPair& pair = found;
        if (previousCollisions.contains(key)) continue;
        for (bool forFirst : {true, false}) {
            if (!Alive(pair)) break;
            Collision collision = CollisionFor(pair, forFirst);
            Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
            NotifySide(self, [&, &pair = pair](Component& component) {
                if (pair.first && pair.second) component.OnCollisionEnter(collision);
            });
        }
    }
}

}  // namespace Engine
