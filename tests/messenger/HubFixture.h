#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "messenger/GameMessengerHub.h"
#include "tests/messenger/TestMessages.h"

namespace MessengerTest {

/// A hub whose lock gives up after a few milliseconds instead of two seconds.
class QuickTimeoutHub : public GameMessenger::GameMessengerHub {
public:
    explicit QuickTimeoutHub(std::int32_t milliseconds) { SetSubscriptionsPadlockTimeout(milliseconds); }
};

/// Records what the hub hands it, and the message the handler saw.
class RecordingErrorHandler : public GameMessenger::Interfaces::ISubscriberErrorHandler {
public:
    void Handle(const std::shared_ptr<const GameMessenger::Interfaces::IGameMessage>& message,
                const std::exception& exception) override {
        messages.push_back(message);
        errors.emplace_back(exception.what());
    }
    std::vector<std::shared_ptr<const GameMessenger::Interfaces::IGameMessage>> messages;
    std::vector<std::string> errors;
};

/// Delivers at once or holds deliveries back until Flush, and remembers each one.
class RecordingProxy : public GameMessenger::Interfaces::IGameMessageProxy {
public:
    explicit RecordingProxy(bool deferred) : _deferred(deferred) {}

    void Deliver(
        const std::shared_ptr<const GameMessenger::Interfaces::IGameMessage>& message,
        const std::shared_ptr<GameMessenger::Interfaces::IGameMessageSubscription>& subscription) override {
        deliveries.emplace_back(message, subscription);
        if (!_deferred) subscription->Deliver(message.get());
    }
    void Flush() const {
        for (const auto& [message, subscription] : deliveries) subscription->Deliver(message.get());
    }

    std::vector<std::pair<std::shared_ptr<const GameMessenger::Interfaces::IGameMessage>,
                          std::shared_ptr<GameMessenger::Interfaces::IGameMessageSubscription>>>
        deliveries;

private:
    bool _deferred;
};

/// A hub with a reporter that records, and a log that handlers append to ("A1" = A received 1).
class HubFixture : public ::testing::Test {
protected:
    HubFixture() {
        hub->SetNonFatalReporter(
            [this](const std::exception& error) { reported.emplace_back(error.what()); });
    }

    std::shared_ptr<NumberMessage> Number(int value) const {
        return std::make_shared<NumberMessage>(sender, value);
    }
    std::shared_ptr<TextMessage> Text(std::string value) const {
        return std::make_shared<TextMessage>(sender, std::move(value));
    }

    GameMessenger::DeliveryAction<NumberMessage> Record(const std::string& name) {
        return [this, name](const NumberMessage& message) {
            log.push_back(name + std::to_string(message.Content));
        };
    }
    GameMessenger::DeliveryAction<TextMessage> RecordText(const std::string& name) {
        return [this, name](const TextMessage& message) { log.push_back(name + message.Content); };
    }

    std::shared_ptr<int> sender = std::make_shared<int>(0);
    std::shared_ptr<GameMessenger::GameMessengerHub> hub =
        std::make_shared<GameMessenger::GameMessengerHub>();
    std::vector<std::string> log;
    std::vector<std::string> reported;
};

}  // namespace MessengerTest
