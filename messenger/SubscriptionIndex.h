#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "messenger/GameMessage.h"
#include "messenger/GameMessageSubscriptionToken.h"
#include "messenger/GameMessageTypes.h"
#include "messenger/SubscriptionItem.h"

namespace GameMessenger {

/// The subscriptions one run-time message class reaches, oldest first.
struct DeliveryList {
    DeliveryList() = default;
    /// A changed copy starts with no readers.
    DeliveryList(const DeliveryList& other) : Items(other.Items), AskingFirst(other.AskingFirst) {}
    DeliveryList& operator=(const DeliveryList&) = delete;

    std::vector<SubscriptionItem> Items;
    std::size_t AskingFirst = 0;  // how many of the items have AsksFirst set
    /// How many publishes are delivering from the list: counted up under the hub's lock, down
    /// without it (with release order, so that their reads happen before a later change).
    mutable std::atomic<std::size_t> Readers = 0;
};

/// The hub's subscriptions, filed by the class they were made for, with one delivery list per
/// run-time class of message published so far. Not thread-safe: the hub calls it under its lock.
///
/// A publish takes a shared reference to its message's list and delivers from it outside the lock:
/// that reference is its snapshot, and nothing is copied for it. A change to a list that a delivery
/// still reads replaces the list with a changed copy, so the delivery goes on with what it took
/// (a subscription made meanwhile misses that message, one removed meanwhile still gets it); a list
/// nobody else holds is changed in place, which keeps a steady hub from allocating.
class SubscriptionIndex {
public:
    using Token = std::shared_ptr<GameMessageSubscriptionToken>;
    /// Lists an operation replaced. The caller lets them go after the lock: the last reference to a
    /// removed subscription may be in one, and its callable's captures may call back into the hub.
    using Released = std::vector<std::shared_ptr<const DeliveryList>>;

    /// Files the item (its Order is set here) under its token's message class; acceptsClass tells
    /// which run-time classes of message that class reaches.
    void Add(SubscriptionItem item, MessageClassTest acceptsClass, Released& released);

    /// Moves the subscription of this very token into `removed`. False for a token this index does
    /// not hold (removed already, or another hub's).
    bool Remove(const Token& subscriptionToken, SubscriptionItem& removed, Released& released);

    /// The subscriptions a message of this run-time class reaches, in subscription order. Builds the
    /// list on the first publish of a class (and after a subscription to a class never seen before),
    /// in storage made ready when subscriptions were added: a publish allocates nothing.
    std::shared_ptr<const DeliveryList> DeliveriesFor(const Interfaces::IGameMessage& message);

    std::size_t Count() const { return _Count; }

private:
    /// The subscriptions to one message class, oldest first.
    struct Topic {
        MessageClassTest AcceptsClass = nullptr;
        std::vector<SubscriptionItem> Items;
    };
    /// The deliveries of one run-time class: the topics it reaches and their items merged. A stale
    /// channel (a class never seen before was subscribed to since it was built) is rebuilt at its
    /// next publish, in the same list unless a delivery still reads it.
    struct Channel {
        std::vector<const Topic*> Topics;
        std::shared_ptr<DeliveryList> List;
        bool Stale = true;
    };
    using Channels = std::unordered_map<const std::type_info*, Channel>;

    void Build(Channel& channel, const Interfaces::IGameMessage& message);
    Channel& OpenChannel(const std::type_info& type);
    /// Readies one more channel for a class not published yet, and room in every ready one for all
    /// the subscriptions there are.
    void PrepareChannels(std::size_t count);
    static DeliveryList& Writable(std::shared_ptr<DeliveryList>& list, Released& released);
    static bool Reaches(const Channel& channel, const Topic& topic);

    std::unordered_map<std::type_index, Topic> _Topics;
    // Keyed by the type_info's address, which is cheap to hash. Should one class ever have two
    // type_info objects (across shared libraries), it gets two channels built by the same rule.
    Channels _Channels;
    // Channels made ahead, each with its list, for the first publishes of classes: one for each
    // class subscribed to and a few for classes nobody subscribes to by name.
    std::vector<Channels::node_type> _SpareChannels;
    std::uint64_t _NextOrder = 0;
    std::size_t _Count = 0;
};

}  // namespace GameMessenger
