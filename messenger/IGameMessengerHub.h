#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "messenger/ArgumentNullException.h"
#include "messenger/DefaultGameMessageProxy.h"
#include "messenger/GameMessage.h"
#include "messenger/GameMessageSubscriptionToken.h"
#include "messenger/GameMessageTypes.h"
#include "messenger/IGameMessageProxy.h"
#include "messenger/IGameMessageSubscription.h"
#include "messenger/StrongGameMessageSubscription.h"
#include "messenger/WeakGameMessageSubscription.h"

namespace GameMessenger::Interfaces {

/// The publish/subscribe hub. C++ has no virtual templates, so the typed operations are written
/// once here and reach a hub through four type-erased virtual operations that a hub implements.
///
/// Subscribing: the forms that take a plain DeliveryAction (and MessageFilter) are always strong:
/// the hub owns the callables. The forms with a useStrongReferences flag take callables the
/// subscriber owns through a shared_ptr; with the flag false the hub only observes them, and the
/// subscription falls silent once the subscriber lets them go. Every form returns the new token,
/// or null when the hub's lock could not be had in time. Missing arguments throw
/// ArgumentNullException "deliveryAction", "messageFilter", "proxy", in that order, before the
/// hub's lock is touched.
///
/// Handlers receive the message as const TMessage&, on the publishing thread, for the call only.
class IGameMessengerHub {
public:
    using Token = std::shared_ptr<GameMessageSubscriptionToken>;
    using Proxy = std::shared_ptr<IGameMessageProxy>;
    using Message = std::shared_ptr<const IGameMessage>;
    /// Called once an asynchronous publish has delivered to everybody, on the worker thread.
    using PublishCallback = std::function<void()>;

    virtual ~IGameMessengerHub() = default;

    /// Strong, accept all, default proxy: the form the game uses.
    template <GameMessageClass TMessage>
    Token Subscribe(DeliveryAction<TMessage> deliveryAction) {
        return Subscribe<TMessage>(std::move(deliveryAction), DefaultProxy());
    }

    template <GameMessageClass TMessage>
    Token Subscribe(DeliveryAction<TMessage> deliveryAction, Proxy proxy) {
        return AddSubscriptionInternal<TMessage>(Share(std::move(deliveryAction)), AcceptAll<TMessage>(),
                                                 true, std::move(proxy));
    }

    template <GameMessageClass TMessage>
    Token Subscribe(SharedDeliveryAction<TMessage> deliveryAction, bool useStrongReferences) {
        return Subscribe<TMessage>(std::move(deliveryAction), useStrongReferences, DefaultProxy());
    }

    template <GameMessageClass TMessage>
    Token Subscribe(SharedDeliveryAction<TMessage> deliveryAction, bool useStrongReferences, Proxy proxy) {
        return AddSubscriptionInternal<TMessage>(std::move(deliveryAction), AcceptAll<TMessage>(),
                                                 useStrongReferences, std::move(proxy));
    }

    template <GameMessageClass TMessage>
    Token Subscribe(DeliveryAction<TMessage> deliveryAction, MessageFilter<TMessage> messageFilter) {
        return Subscribe<TMessage>(std::move(deliveryAction), std::move(messageFilter), DefaultProxy());
    }

    template <GameMessageClass TMessage>
    Token Subscribe(DeliveryAction<TMessage> deliveryAction, MessageFilter<TMessage> messageFilter,
                    Proxy proxy) {
        return AddSubscriptionInternal<TMessage>(Share(std::move(deliveryAction)),
                                                 Share(std::move(messageFilter)), true, std::move(proxy));
    }

    template <GameMessageClass TMessage>
    Token Subscribe(SharedDeliveryAction<TMessage> deliveryAction,
                    SharedMessageFilter<TMessage> messageFilter, bool useStrongReferences) {
        return Subscribe<TMessage>(std::move(deliveryAction), std::move(messageFilter), useStrongReferences,
                                   DefaultProxy());
    }

    template <GameMessageClass TMessage>
    Token Subscribe(SharedDeliveryAction<TMessage> deliveryAction,
                    SharedMessageFilter<TMessage> messageFilter, bool useStrongReferences, Proxy proxy) {
        return AddSubscriptionInternal<TMessage>(std::move(deliveryAction), std::move(messageFilter),
                                                 useStrongReferences, std::move(proxy));
    }

    /// The type argument plays no part: both forms remove exactly the subscription of this token.
    template <GameMessageClass TMessage>
    void Unsubscribe(const Token& subscriptionToken) {
        Unsubscribe(subscriptionToken);
    }

    /// Removes the token's subscription. A token already removed, or from another hub, removes
    /// nothing; a null token throws ArgumentNullException "subscriptionToken".
    void Unsubscribe(const Token& subscriptionToken) { RemoveSubscriptionInternal(subscriptionToken); }

    /// Delivers the message now, on this thread, to every matching subscription in the order the
    /// subscriptions were made. The message's run-time class decides who matches. A null message
    /// throws ArgumentNullException "message".
    template <class TMessage>
    requires GameMessageClass<std::remove_const_t<TMessage>>
    void Publish(std::shared_ptr<TMessage> message) { PublishInternal(std::move(message)); }

    /// Delivers a message the publisher holds (on its stack, say) in the same way: now, on this
    /// thread, to the same subscriptions in the same order, under the same rules, and without
    /// allocating. Handlers are lent the message itself, for the call only, as ever. A subscription
    /// whose proxy is not the default one (such a proxy may keep the message to deliver it later)
    /// and the error handler are given a shared copy instead, made once per publish when first
    /// needed. The message must be of the class it is published as, so that a copy is whole: a
    /// message of a derived class passed as its base throws std::invalid_argument "message".
    template <GameMessageClass TMessage>
    requires std::copy_constructible<TMessage>
    void Publish(const TMessage& message) {
        if (typeid(message) != typeid(TMessage)) throw std::invalid_argument("message");
        PublishLentInternal(message, &SharedCopy<TMessage>);
    }

    /// Publishes on a worker thread and returns at once.
    template <class TMessage>
    requires GameMessageClass<std::remove_const_t<TMessage>>
    void PublishAsync(std::shared_ptr<TMessage> message) {
        PublishAsyncInternal(std::move(message), nullptr);
    }

    template <class TMessage>
    requires GameMessageClass<std::remove_const_t<TMessage>>
    void PublishAsync(std::shared_ptr<TMessage> message, PublishCallback callback) {
        PublishAsyncInternal(std::move(message), std::move(callback));
    }

protected:
    /// Makes the token (for the given hub) and the subscription that holds it.
    using SubscriptionFactory =
        std::function<std::shared_ptr<IGameMessageSubscription>(std::weak_ptr<IGameMessengerHub>)>;

    /// Makes a shared copy of a lent message, for whoever must keep it beyond the publish.
    using MessageCopier = Message (*)(const IGameMessage& message);

    /// What a hub may know of a subscription without asking it.
    struct SubscriptionTraits {
        /// Whether a message is of the subscribed class (or derived from it).
        MessageClassTest AcceptsClass;
        /// A strong subscription that takes every message of its class: once the class matches,
        /// ShouldAttemptDelivery could only answer true, so the hub need not ask it.
        bool TakesEveryMessage;
    };

    /// Called with arguments already checked. Returns the new subscription's token, or null.
    virtual Token AddSubscriptionItem(const SubscriptionFactory& makeSubscription, Proxy proxy,
                                      SubscriptionTraits traits) = 0;
    virtual void RemoveSubscriptionInternal(const Token& subscriptionToken) = 0;
    virtual void PublishInternal(const Message& message) = 0;
    /// `copy` makes a shared copy of `message` when one is needed.
    virtual void PublishLentInternal(const IGameMessage& message, MessageCopier copy) = 0;
    /// callback may be empty.
    virtual void PublishAsyncInternal(const Message& message, PublishCallback callback) = 0;

private:
    template <GameMessageClass TMessage>
    Token AddSubscriptionInternal(SharedDeliveryAction<TMessage> deliveryAction,
                                  SharedMessageFilter<TMessage> messageFilter, bool strongReference,
                                  Proxy proxy) {
        if (IsMissing(deliveryAction)) throw ArgumentNullException("deliveryAction");
        if (IsMissing(messageFilter)) throw ArgumentNullException("messageFilter");
        if (!proxy) throw ArgumentNullException("proxy");
        const SubscriptionTraits traits{&IsOfClass<TMessage>,
                                        strongReference && messageFilter == AcceptAll<TMessage>()};
        return AddSubscriptionItem(
            [&](std::weak_ptr<IGameMessengerHub> hub) -> std::shared_ptr<IGameMessageSubscription> {
                auto token = std::make_shared<GameMessageSubscriptionToken>(std::move(hub),
                                                                            std::type_identity<TMessage>{});
                if (strongReference) {
                    return std::make_shared<StrongGameMessageSubscription<TMessage>>(
                        std::move(token), deliveryAction, messageFilter);
                }
                return std::make_shared<WeakGameMessageSubscription<TMessage>>(std::move(token),
                                                                               deliveryAction, messageFilter);
            },
            std::move(proxy), traits);
    }

    /// One filter per message class, made on first use and shared by every subscription that
    /// takes all messages; it lives for the whole process, so weak subscriptions can rely on it.
    template <GameMessageClass TMessage>
    static const SharedMessageFilter<TMessage>& AcceptAll() {
        static const SharedMessageFilter<TMessage> acceptAll =
            std::make_shared<const MessageFilter<TMessage>>([](const TMessage&) { return true; });
        return acceptAll;
    }

    static Proxy DefaultProxy() { return DefaultGameMessageProxy::Instance(); }

    template <GameMessageClass TMessage>
    static Message SharedCopy(const IGameMessage& message) {
        return std::make_shared<const TMessage>(static_cast<const TMessage&>(message));
    }

    /// An empty callable stays missing (null) so that it is reported like any other.
    template <class TCallable>
    static std::shared_ptr<const TCallable> Share(TCallable callable) {
        if (!callable) return nullptr;
        return std::make_shared<const TCallable>(std::move(callable));
    }
};

}  // namespace GameMessenger::Interfaces
