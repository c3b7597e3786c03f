#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EulerAngles.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "support/GameFixture.h"

namespace Kestrane::Testing {

/// A running game with a stand-in vehicle (an object tagged "Player" that the tests turn and move
/// by hand) and one trick component of type T on the canvas. It records every DisplayTextMessage.
template <class T>
class TrickFixture : public GameFixture {
protected:
    void SetUp() override {
        MakeWorld("Meadow");
        LoadScene();
        vehicle = runtime.CreateGameObject("Vehicle");
        vehicle->SetTag("Player");
        trick = runtime.CreateGameObject("Trick")->template AddComponent<T>();
        texts = Manager().Messenger().template Subscribe<Messages::DisplayTextMessage>(
            [this](const Messages::DisplayTextMessage& message) { shown.push_back(message.Content); });
        Frames(1);
        Manager().SetGameState(GameManager::GameStates::Running);
    }

    /// A new trick component in place of the last, with nothing seen yet and the points so far
    /// forgotten: for one case of a table.
    void Fresh() {
        runtime.Destroy(&trick->gameObject());
        trick = runtime.CreateGameObject("Trick")->template AddComponent<T>();
        Frames(1);
        shown.clear();
        Manager().SessionStats.PointsByType.clear();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    void Wheels(Common::WheelOffGround state) {
        const glm::vec3 at = vehicle->transform().Position();
        Manager().Messenger().Publish(std::make_shared<Messages::WheelsOffGroundMessage>(
            sender, Messages::WheelsOffGroundMessageBody(state, at.x, at.y, at.z)));
    }
    template <class TMessage, class TContent>
    void Send(TContent content) {
        Manager().Messenger().Publish(std::make_shared<TMessage>(sender, std::move(content)));
    }
    void Turn(const glm::vec3& eulerDegrees) {
        vehicle->transform().SetRotation(Engine::QuaternionFromEuler(eulerDegrees));
    }
    /// Turns the vehicle from level by `degrees` about one axis (0 x, 1 y, 2 z), 4 degrees a frame.
    void Rotate(float degrees, int axis) {
        const float step = degrees > 0 ? 4.0f : -4.0f;
        for (float turned = 0; std::abs(turned) < std::abs(degrees);) {
            turned = std::abs(turned + step) > std::abs(degrees) ? degrees : turned + step;
            glm::vec3 euler(0.0f);
            euler[axis] = turned;
            Turn(euler);
            Frames(1);
        }
    }
    int Points(ScoreType type) { return Manager().SessionStats.PointsByType[type]; }
    /// Texts of the banners (DisplayTextMessageRight) seen so far.
    std::vector<std::string> Banners() const {
        std::vector<std::string> words;
        for (const auto& content : shown)
            if (content.type == Messages::DisplayTextMessageType::DisplayTextMessageRight)
                words.push_back(content.message);
        return words;
    }

    Engine::GameObject* vehicle = nullptr;
    T* trick = nullptr;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> texts;
    std::vector<Messages::DisplayTextMessageContent> shown;
};

}  // namespace Kestrane::Testing
