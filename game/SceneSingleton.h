#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Kestrane {

/// The one live instance of a scene's manager (the game manager, the audio manager, ...): the first
/// that wakes claims it and a later one removes its own object. The claim reads as absent once the
/// instance is destroyed, so each load of the scene brings its managers anew.
///
///   class AudioManager : public Engine::Component, public SceneSingleton<AudioManager> {
///       void Awake() override { if (!ClaimInstance()) return; ... }
///   };
template <class Manager>
class SceneSingleton {
public:
    /// The live instance, or null.
    static Manager* Instance() { return CurrentInstance().Get(); }

protected:
    /// Claims the instance; false (and this manager's object is destroyed) when another live
    /// instance holds it.
    bool ClaimInstance() {
        auto& self = static_cast<Manager&>(*this);
        if (Manager* other = Instance(); other && other != &self) {
            self.runtime().Destroy(&self.gameObject());
            return false;
        }
        CurrentInstance() = Engine::Ref<Manager>(&self);
        return true;
    }

private:
    static Engine::Ref<Manager>& CurrentInstance() {
        static Engine::Ref<Manager> instance;
        return instance;
    }
};

}  // namespace Kestrane
