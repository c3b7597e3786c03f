// Trigger and collision callbacks from the contact pairs of a step.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"

namespace Engine {
namespace {

using detail::ToGlm;

/// How near two colliders count as touching (m), as the engine's default contact offset.
constexpr float ContactOffset = 0.02f;

/// Calls `call` on the components of the collider's object and, when its body sits on another
/// object, on those of the body's object too. `scratch` holds the components called (a callback may
/// add or remove components); its storage is kept from call to call.
template <class Call>
void NotifySide(Collider& collider, std::vector<std::shared_ptr<Component>>& scratch, const Call& call) {
    auto notify = [&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        scratch.assign(object.Components().begin(), object.Components().end());
        for (auto& component : scratch) {
            if (!component->IsDestroyed()) call(*component);
        }
        scratch.clear();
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

/// Fills `collision` (its contact list's storage kept) as one side of the pair sees it.
void FillCollision(Collision& collision, const ContactPair& pair, bool forFirst) {
    Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
    Collider& other = forFirst ? *pair.second.Get() : *pair.first.Get();
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.gameObject();
    const float sign = forFirst ? 1.0f : -1.0f;
    collision.contacts.clear();
    for (const ContactPoint& contact : pair.contacts) {
        ContactPoint point = contact;
        point.normal *= sign;
        point.thisCollider = &self;
        point.otherCollider = &other;
        collision.contacts.push_back(point);
    }
    collision.relativeVelocity = VelocityBefore(self) - VelocityBefore(other);
    collision.impulse = pair.impulseOnFirst * sign;
}

bool Alive(const ContactPair& pair) {
    return pair.first && pair.second;
}

}  // namespace

void ContactPairs::Clear() {
    for (size_t index = 0; index < _count; ++index) {
        _pairs[index].contacts.clear();
        _pairs[index].impulseOnFirst = glm::vec3(0.0f);
        _pairs[index].first.Reset();
        _pairs[index].second.Reset();
        _pairs[index].forgotten = false;
    }
    _count = 0;
    _lastFound = 0;
}

void ContactPairs::Reserve(size_t pairs) {
    _pairs.reserve(pairs);
    while (_pairs.size() < pairs) AddSlot();
}

void ContactPairs::AddSlot() {
    // Room for two whole manifolds' points in every slot (a pair may meet in more than one, and the
    // car's do): sorting swaps the lists between slots, so a pair must not find a smaller list in the
    // slot it lands in.
    _pairs.emplace_back().contacts.reserve(2 * MANIFOLD_CACHE_SIZE);
}

ContactPair& ContactPairs::Find(const PairKey& key, bool& added) {
    added = false;
    if (_lastFound < _count && _pairs[_lastFound].key == key) return _pairs[_lastFound];
    for (size_t index = 0; index < _count; ++index) {
        if (_pairs[index].key == key) {
            _lastFound = index;
            return _pairs[index];
        }
    }
    added = true;
    if (_count == _pairs.size()) AddSlot();
    _lastFound = _count++;
    _pairs[_lastFound].key = key;
    return _pairs[_lastFound];
}

void ContactPairs::Sort() {
    std::sort(begin(), end(), [](const ContactPair& a, const ContactPair& b) { return a.key < b.key; });
}

bool ContactPairs::Contains(const PairKey& key, bool evenForgotten) const {
    auto last = _pairs.begin() + static_cast<std::ptrdiff_t>(_count);
    auto found =
        std::lower_bound(_pairs.begin(), last, key,
                         [](const ContactPair& pair, const PairKey& wanted) { return pair.key < wanted; });
    return found != last && found->key == key && (evenForgotten || !found->forgotten);
}

void ContactPairs::Forget(uint64_t order) {
    for (ContactPair& pair : *this) {
        if (pair.key.first == order || pair.key.second == order) pair.forgotten = true;
    }
}

void PhysicsWorld::Impl::DeliverContactEvents() {
    // The last step's pairs become the previous ones; this step's are gathered afresh.
    std::swap(previousTriggerPairs, triggerPairs);
    std::swap(previousCollisionPairs, collisionPairs);
    triggerPairs.Clear();
    collisionPairs.Clear();
    ContactPairs& triggers = triggerPairs;
    ContactPairs& collisions = collisionPairs;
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
            ContactPairs& pairs = trigger ? triggers : collisions;
            bool added = false;
            ContactPair& entry = pairs.Find(PairKey{first->CreationOrder(), second->CreationOrder()}, added);
            if (added) {
                entry.first = Ref<Collider>(first);
                entry.second = Ref<Collider>(second);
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
            entry.contacts.push_back(contact);
            entry.impulseOnFirst += normal * point.getAppliedImpulse();
        }
    }
    triggers.Sort();
    collisions.Sort();
    // A callback that disables a collider only marks its pairs forgotten: the lists walked here keep
    // their places.
    ContactPairs& previousTriggers = previousTriggerPairs;
    ContactPairs& previousCollisions = previousCollisionPairs;

    for (ContactPair& pair : triggers) {
        const bool staying = previousTriggers.Contains(pair.key);
        for (bool forFirst : {true, false}) {
            if (!Alive(pair)) break;
            Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
            Collider& other = forFirst ? *pair.second.Get() : *pair.first.Get();
            NotifySide(self, notifyScratch, [&](Component& component) {
                if (!pair.second || !pair.first) return;
                if (staying) {
                    component.OnTriggerStay(other);
                } else {
                    component.OnTriggerEnter(other);
                }
            });
        }
    }
    for (ContactPair& pair : previousTriggers) {
        // This step's pairs as they were found, before any callback of this step forgot one.
        if (pair.forgotten || triggers.Contains(pair.key, true)) continue;
        for (bool forFirst : {true, false}) {
            if (!Alive(pair)) break;
            Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
            Collider& other = forFirst ? *pair.second.Get() : *pair.first.Get();
            NotifySide(self, notifyScratch, [&](Component& component) {
                if (pair.first && pair.second) component.OnTriggerExit(other);
            });
        }
    }
    for (ContactPair& pair : collisions) {
        if (previousCollisions.Contains(pair.key)) continue;
        for (bool forFirst : {true, false}) {
            if (!Alive(pair)) break;
            Collision& collision = collisionScratch;
            FillCollision(collision, pair, forFirst);
            Collider& self = forFirst ? *pair.first.Get() : *pair.second.Get();
            NotifySide(self, notifyScratch, [&](Component& component) {
                if (pair.first && pair.second) component.OnCollisionEnter(collision);
            });
        }
    }
}

}  // namespace Engine
