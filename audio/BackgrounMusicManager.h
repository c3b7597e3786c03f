#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/SceneSingleton.h"

namespace Kestrane {

/// Plays the background music on its object's source and lives for the whole process, so the
/// music runs on across runs; the scene's later copies remove themselves. The clip and its
/// looping are set on the source in the scene.
class BackgrounMusicManager : public Engine::Component, public SceneSingleton<BackgrounMusicManager> {
public:
    using SceneSingleton<BackgrounMusicManager>::Instance;  // the live manager, or null

    /// The music's source; the game manager stops it directly for the terms panel.
    Engine::Ref<Engine::AudioSource> audioSource;

    /// Starts the music unless it already plays: it never restarts from the beginning.
    void PlayBGM();
    void StopBGM();

    void Awake() override;
};

}  // namespace Kestrane
