#include "messenger/DeliverySnapshot.h"

#include <atomic>
#include <utility>

namespace GameMessenger {

DeliverySnapshot::~DeliverySnapshot() {
    if (_List) _List->Readers.fetch_sub(1, std::memory_order_release);
}

void DeliverySnapshot::Take(std::shared_ptr<const DeliveryList> list,
                            const Interfaces::IGameMessage& message) {
    // Held by the snapshot before any filter runs: should one throw, the list is let go with the
    // snapshot, after the hub's lock.
    _List = std::move(list);
    _List->Readers.fetch_add(1, std::memory_order_relaxed);  // under the lock, as is every check
    if (_List->AskingFirst == 0) return;
    const auto& items = _List->Items;
    if (items.size() > kLocalAnswers) _MoreAnswers.assign((items.size() + kBits - 1) / kBits, 0);
    std::uint64_t* answers = _MoreAnswers.empty() ? _LocalAnswers.data() : _MoreAnswers.data();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const SubscriptionItem& item = items[index];
        if (item.AsksFirst && item.Subscription->ShouldAttemptDelivery(&message))
            answers[index / kBits] |= std::uint64_t{1} << (index % kBits);
    }
}

}  // namespace GameMessenger
