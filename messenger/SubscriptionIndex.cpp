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
        // theirs, so every channel waits for its next publish to find out. Until then each stays
        // as it was, kept up to date like the others, for that publish to rebuild in place.
        for (auto& [type, channel] : _Channels) channel.Stale = true;
    }
    for (auto& [type, channel] : _Channels) {
        if (Reaches(channel, topic->second)) Append(Writable(channel.List, released), item);
    }
    topic->second.Items.push_back(std::move(item));
    ++_Count;
    PrepareChannels(isNew ? 1 : 0);
}

void SubscriptionIndex::PrepareChannels(std::size_t count) {
    // Classes published before anyone subscribes to them by name (a base class's subscribers only).
    constexpr std::size_t SpareChannelsAtFirst = 8;
    if (_SpareChannels.empty() && _Channels.empty()) count = std::max(count, SpareChannelsAtFirst);
    for (std::size_t made = 0; made < count; ++made) {
        Channels scratch;
        Channels::node_type node = scratch.extract(scratch.try_emplace(nullptr).first);
        node.mapped().List = std::make_shared<DeliveryList>();
        _SpareChannels.push_back(std::move(node));
    }
    // A list a class's first publish builds holds at most every subscription there is.
    for (Channels::node_type& spare : _SpareChannels) {
        Channel& channel = spare.mapped();
        if (channel.List->Items.capacity() < _Count) channel.List->Items.reserve(2 * _Count);
        if (channel.Topics.capacity() < _Topics.size()) channel.Topics.reserve(2 * _Topics.size());
    }
    const std::size_t channels = _Channels.size() + _SpareChannels.size();
    if (static_cast<float>(_Channels.bucket_count()) * _Channels.max_load_factor() <
        static_cast<float>(channels))
        _Channels.reserve(channels);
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
        if (Reaches(channel, topic->second))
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
    const auto found = _Channels.find(&typeid(message));
    Channel& channel = found != _Channels.end() ? found->second : OpenChannel(typeid(message));
    if (channel.Stale) Build(channel, message);
    return channel.List;
}

SubscriptionIndex::Channel& SubscriptionIndex::OpenChannel(const std::type_info& type) {
    if (_SpareChannels.empty()) PrepareChannels(1);  // more classes published than prepared for
    Channels::node_type node = std::move(_SpareChannels.back());
    _SpareChannels.pop_back();
    node.key() = &type;
    return _Channels.insert(std::move(node)).position->second;
}

void SubscriptionIndex::Build(Channel& channel, const Interfaces::IGameMessage& message) {
    // A delivery that still reads the old list goes on with it; nobody else holds it.
    if (channel.List->Readers.load(std::memory_order_acquire) != 0)
        channel.List = std::make_shared<DeliveryList>();
    DeliveryList& list = *channel.List;
    list.Items.clear();
    list.AskingFirst = 0;
    channel.Topics.clear();
    for (const auto& [type, topic] : _Topics) {
        if (!topic.AcceptsClass(message)) continue;
        channel.Topics.push_back(&topic);
        for (const SubscriptionItem& item : topic.Items) Append(list, item);
    }
    std::sort(list.Items.begin(), list.Items.end(),
              [](const SubscriptionItem& a, const SubscriptionItem& b) { return a.Order < b.Order; });
    channel.Stale = false;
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
