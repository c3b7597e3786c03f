#pragma once

#include <memory>
#include <vector>

#include "engine/core/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/SceneSingleton.h"

/// The scene's store of sound-effect clips. Components take a clip from here and ask the shared
/// effect player to play it (PlayAudioClip, or an AudioSourceMessage of their own); they never own
/// audio sources for effects. Each load of the game scene brings its own manager.
class AudioManager : public Engine::Component, public Kestrane::SceneSingleton<AudioManager> {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;
    using Clips = std::vector<Clip>;

    Clips JumpClips;
    Clips ButtonClips;       // button clicks
    Clip Score;              // points added (not for time or power-up points)
    Clips _countdownClips;   // start countdown: the first for steps one and two, the second for three
    Clip SuicideTimer;       // stall timer ticks
    Clip RepairSpawn;        // a repair kit mends a damaged vehicle
    Clip RampParticles;      // the ramp's particle trigger
    Clip PickupCollected;    // any other power-up collected
    Clip WaterSplash;        // falling into water
    Clip ObstacleExplosion;  // a broken prop is removed
    Clips AutomaticCarClips;
    Clips AutomaticBoatClips;
    Clip CarWaypointChanged;
    Clip Compass;            // the compass arrow appears
    Clip TextHighlight;      // the end screen's highlights
    Clip GameoverParticles;  // the game-over particles start
    Clip Deadflag;           // the dead flag is planted

    static void Fields(Engine::FieldList<AudioManager> f) {
        f("JumpClips", &AudioManager::JumpClips);
        f("ButtonClips", &AudioManager::ButtonClips);
        f("Score", &AudioManager::Score);
        f("_countdownClips", &AudioManager::_countdownClips);
        f("SuicideTimer", &AudioManager::SuicideTimer);
        f("RepairSpawn", &AudioManager::RepairSpawn);
        f("RampParticles", &AudioManager::RampParticles);
        f("PickupCollected", &AudioManager::PickupCollected);
        f("WaterSplash", &AudioManager::WaterSplash);
        f("ObstacleExplosion", &AudioManager::ObstacleExplosion);
        f("AutomaticCarClips", &AudioManager::AutomaticCarClips);
        f("AutomaticBoatClips", &AudioManager::AutomaticBoatClips);
        f("CarWaypointChanged", &AudioManager::CarWaypointChanged);
        f("Compass", &AudioManager::Compass);
        f("TextHighlight", &AudioManager::TextHighlight);
        f("GameoverParticles", &AudioManager::GameoverParticles);
        f("Deadflag", &AudioManager::Deadflag);
    }

    using SceneSingleton<AudioManager>::Instance;  // the live manager, or null

    const Clips& CountdownClips() const { return _countdownClips; }
    void SetCountdownClips(Clips clips) { _countdownClips = std::move(clips); }

    // A clip drawn from the engine's integer range [0, length - 1): an array of two or more never
    // yields its last clip, an array of one always yields that clip, an empty one none.
    Clip RandomJumpClip() { return RandomClip(JumpClips); }
    Clip RandomButtonClip() { return RandomClip(ButtonClips); }
    Clip RandomAutomaticCarClip() { return RandomClip(AutomaticCarClips); }
    Clip RandomAutomaticBoatClip() { return RandomClip(AutomaticBoatClips); }

    /// Asks the effect player to play the clip, with this manager as sender; none plays nothing.
    void PlayAudioClip(const Clip& audioClip);
    /// The same with another sender.
    static void PlayAudioClip(Engine::Component& sender, const Clip& audioClip);

    void Awake() override;

private:
    Clip RandomClip(const Clips& clips);
};
