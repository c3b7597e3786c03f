#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "messenger/GameMessage.h"
#include "messenger/GameMessengerHub.h"

namespace {

class TickMessage : public GameMessenger::GenericGameMessage<int> {
public:
    using GenericGameMessage::GenericGameMessage;
};

class OtherMessage : public GameMessenger::GenericGameMessage<std::string> {
public:
    using GenericGameMessage::GenericGameMessage;
};

// One publish reaching range(0) subscribers, with as many subscriptions to another class beside
// them.
void BM_PublishToSubscribers(benchmark::State& state) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    const auto subscribers = state.range(0);
    long long received = 0;
    for (long long i = 0; i < subscribers; ++i) {
        hub->Subscribe<TickMessage>([&received](const TickMessage& message) { received += message.Content; });
        hub->Subscribe<OtherMessage>([](const OtherMessage&) {});
    }
    const auto sender = std::make_shared<int>(0);
    for (auto _ : state) hub->Publish(std::make_shared<TickMessage>(sender, 1));
    benchmark::DoNotOptimize(received);
    state.SetItemsProcessed(state.iterations() * subscribers);
}
BENCHMARK(BM_PublishToSubscribers)->Arg(10)->Arg(100)->Arg(1000);

// One subscriber of the published class among range(0) subscriptions to another class: what the
// others hold should not slow the publish down. The message is made once, so only the hub is timed.
void BM_PublishAmongOtherClasses(benchmark::State& state) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    long long received = 0;
    hub->Subscribe<TickMessage>([&received](const TickMessage& message) { received += message.Content; });
    for (long long i = 0; i < state.range(0); ++i) hub->Subscribe<OtherMessage>([](const OtherMessage&) {});
    const auto message = std::make_shared<TickMessage>(std::make_shared<int>(0), 1);
    for (auto _ : state) hub->Publish(message);
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_PublishAmongOtherClasses)->Arg(0)->Arg(1)->Arg(1000);

// The same with a new message for every publish, as the game sends them.
void BM_PublishNewMessageAmongOtherClasses(benchmark::State& state) {
    const auto hub = std::make_shared<GameMessenger::GameMessengerHub>();
    long long received = 0;
    hub->Subscribe<TickMessage>([&received](const TickMessage& message) { received += message.Content; });
    for (long long i = 0; i < state.range(0); ++i) hub->Subscribe<OtherMessage>([](const OtherMessage&) {});
    const auto sender = std::make_shared<int>(0);
    for (auto _ : state) hub->Publish(std::make_shared<TickMessage>(sender, 1));
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_PublishNewMessageAmongOtherClasses)->Arg(0)->Arg(1)->Arg(1000);

}  // namespace
