#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Messages.h"
#include "game/Subscription.h"

namespace Kestrane {

/// A button image that shows fully while the player waits and fades (by the default clip of the
/// Animation on its object) when a run starts or resumes, so the steering buttons stay out of the
/// way of the road.
class ButtonFader : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> image;  // the image on its object, found on start

    /// Keeps the image's colour and sets its alpha (nothing without an image).
    void SetButtonAlpha(float alpha);
    /// Full alpha, then the fade clip.
    void FadeOut();

    void handleGameMessage(const Messages::GamestartMessage& message);
    void handleButtonMessage(const Messages::ButtonEventMessage& message);

    void Start() override;

private:
    Subscription _token;
    Subscription _buttonToken;
};

}  // namespace Kestrane
