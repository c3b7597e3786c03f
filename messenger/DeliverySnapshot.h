#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "messenger/GameMessage.h"
#include "messenger/SubscriptionIndex.h"
#include "messenger/SubscriptionItem.h"

namespace GameMessenger {

/// Whom one publish delivers to: the delivery list of its message's class as it stood when the
/// publish began, and which of the subscriptions that must be asked first said yes. It holds the
/// list by a shared reference, not a copy, and allocates only to remember the answers of a list
/// longer than 512 subscriptions.
class DeliverySnapshot {
public:
    /// Reaches nobody until it takes a list.
    DeliverySnapshot() = default;
    DeliverySnapshot(DeliverySnapshot&&) = default;
    DeliverySnapshot& operator=(DeliverySnapshot&&) = delete;
    /// Stops reading the list (it may then be changed in place), then lets go of it.
    ~DeliverySnapshot();

    /// Takes the list, as one of its readers, and asks ShouldAttemptDelivery of the items that must
    /// be asked, oldest first. Called once, under the hub's lock; an error from a filter is passed on.
    void Take(std::shared_ptr<const DeliveryList> list, const Interfaces::IGameMessage& message);

    /// Calls deliver(item) for every subscription the message is for, oldest first.
    template <class Deliver>
    void ForEach(Deliver&& deliver) const {
        if (!_List) return;
        const auto& items = _List->Items;
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (!items[index].AsksFirst || Said(index)) deliver(items[index]);
        }
    }

private:
    static constexpr std::size_t kBits = 64;
    static constexpr std::size_t kLocalAnswers = 8 * kBits;

    bool Said(std::size_t index) const {
        const std::uint64_t* answers = _MoreAnswers.empty() ? _LocalAnswers.data() : _MoreAnswers.data();
        return (answers[index / kBits] >> (index % kBits)) & 1u;
    }

    std::shared_ptr<const DeliveryList> _List;
    std::array<std::uint64_t, kLocalAnswers / kBits> _LocalAnswers{};  // one bit per item: yes
    std::vector<std::uint64_t> _MoreAnswers;  // instead, for a list longer than the local bits
};

}  // namespace GameMessenger
