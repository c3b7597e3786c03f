#include "messenger/SubscriptionIndex.h"

#include <algorithm>
#include <utility>

namespace GameMessenger {
namespace {

void Append(DeliveryList& list, const SubscriptionItem& item) {
    list.Items.push_back(item);
    if (item.AsksFirst) ++list.AskingFirst;
}

void Erase(DeliveryList& list, const Interfaces::IGameMessageSubscription* subscription) {
    const auto found = std::find_if(list.Items.begin(), list.Items.end(), [&](const SubscriptionItem& item) {
        return item.Subscription.get() == subscription;
    });
    if (found == list.Items.end()) return;
    if (found->AsksFirst) --list.AskingFirst;
    list.Items.erase(found);
}

}  // namespace

void SubscriptionIndex::Add(SubscriptionItem item, MessageClassTest acceptsClass, Released& released) {
    item.Order = _NextOrder++;
    const auto [topic, isNew] = _Topics.try_emplace(item.Subscription->SubscriptionToken()->MessageType());
    if (isNew) {
        topic->second.AcceptsClass = acceptsClass;
        // Which run-time classes derive from the new class can only be asked of a message of
        // theirs, so every channel waits for its next publish to find out.
        for (auto& [type, channel] : _Channels) {
            if (channel.List) released.push_back(std::move(channel.List));
            channel.List.reset();
            channel.Topics.clear();
        }
    } else {
        for (auto& [type, channel] : _Channels) {
            if (channel.List && Reaches(channel, topic->second))
                Append(Writable(channel.List, released), item);
        }
    }
    topic->second.Items.push_back(std::move(item));
    ++_Count;
}

bool SubscriptionIndex::Remove(const Token& subscriptionToken, SubscriptionItem& removed,
                               Released& released) {
    const auto topic = _Topics.find(subscriptionToken->MessageType());
    if (topic == _Topics.end()) return false;
    auto& items = topic->second.Items;
    // A token names the one subscription it was issued with.
    const auto found = std::find_if(items.begin(), items.end(), [&](const SubscriptionItem& item) {
        return item.Subscription->SubscriptionToken() == subscriptionToken;
    });
    if (found == items.end()) return false;
    for (auto& [type, channel] : _Channels) {
        if (channel.List && Reaches(channel, topic->second))
            Erase(Writable(channel.List, released), found->Subscription.get());
    }
    // The topic's copy goes last and to the caller, so nothing here destroys the subscription.
    removed = std::move(*found);
    items.erase(found);
    --_Count;
    return true;
}

std::shared_ptr<const DeliveryList> SubscriptionIndex::DeliveriesFor(
    const Interfaces::IGameMessage& message) {
    Channel& channel = _Channels[&typeid(message)];
    if (!channel.List) Build(channel, message);
    return channel.List;
}

void SubscriptionIndex::Build(Channel& channel, const Interfaces::IGameMessage& message) const {
    auto list = std::make_shared<DeliveryList>();
    channel.Topics.clear();
    for (const auto& [type, topic] : _Topics) {
        if (!topic.AcceptsClass(message)) continue;
        channel.Topics.push_back(&topic);
        for (const SubscriptionItem& item : topic.Items) Append(*list, item);
    }
    std::sort(list->Items.begin(), list->Items.end(),
              [](const SubscriptionItem& a, const SubscriptionItem& b) { return a.Order < b.Order; });
    channel.List = std::move(list);
}

DeliveryList& SubscriptionIndex::Writable(std::shared_ptr<DeliveryList>& list, Released& released) {
    // Readers are only counted up under the hub's lock, which the caller holds: none reading now
    // means none can start before the change is done.
    if (list->Readers.load(std::memory_order_acquire) == 0) return *list;
    auto copy = std::make_shared<DeliveryList>(*list);
    released.push_back(std::exchange(list, std::move(copy)));
    return *list;
}

bool SubscriptionIndex::Reaches(const Channel& channel, const Topic& topic) {
    return std::find(channel.Topics.begin(), channel.Topics.end(), &topic) != channel.Topics.end();
}

}  // namespace GameMessenger
