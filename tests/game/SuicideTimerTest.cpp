// The stall timer's timeline on the game's own string tables: warnings and ticks a second apart,
// the kill 8.25 s after the speed dropped, and every way the sequence is cancelled or held.
#include "game/SuicideTimer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "game/Subscription.h"
#include "services/LocalizationManager.h"
#include "support/GameFixture.h"

namespace Kestrane {
namespace {

using States = GameManager::GameStates;
using ::testing::ElementsAre;

// Run adds this to `elapsed` for each frame by itself, so it has to equal the time that one
// Frames(1) advances.
constexpr float FrameSeconds = 1.0f / 60.0f;

/// One thing the stall timer did, at real seconds since the run started (a pause shows as a gap).
struct Event {
    float at;
    std::string what;
};

/// What happens to the run at a moment: the vehicle's speed from then on, or another change.
struct Change {
    float at;
    std::function<void(GameManager&)> apply;
};

// The change gets only the GameManager when it is applied, so the pointer is what lets it reach
// the fixture's `speed`.
Change Speed(float at, int kmh, int* speed) {
    return {at, [speed, kmh](GameManager&) { *speed = kmh; }};
}

class SuicideTimerTest : public Testing::GameFixture {
protected:
    void Start(std::vector<std::string> systemLocales = {}) {
        platform->SetLocalization(std::make_unique<Engine::Localization>(
            KESTRANE_SOURCE_DIR "/assets/localization", std::move(systemLocales)));
        // Start runs once per case, but the world template is needed only once and is kept for the
        // later scenes.
        if (worlds.empty()) MakeWorld("Meadow");
        LoadScene();  // a new scene for every case, with a new hub
        runtime.CreateGameObject("Localization")->AddComponent<Localization::LocalizationManager>();
        auto* audio = runtime.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        // The clip's name is what the sound handler notes, so "Tick" in the expected timelines
        // comes from here.
        audio->SuicideTimer = std::make_shared<Engine::AudioClip>("Tick", 44100, std::vector<float>(10));
        timer = runtime.CreateGameObject("GameUI")->AddComponent<SuicideTimer>();
        Frames(1);  // the timer subscribes, the table loads
        // Recording starts after the setup frame, which keeps messages from loading out of the
        // timeline. As each case has a new hub, subscribing again also moves the four
        // subscriptions over to it.
        Record();
        Manager().SetGameState(States::Running);
    }

    void Record() {
        suicide.Subscribe<Messages::SuicideMessage>([this](const Messages::SuicideMessage& message) {
            Note(message.Content == Common::SuicideMessageType::Start ? "Start" : "Stop");
        });
        texts.Subscribe<Messages::DisplayTextMessage>([this](const Messages::DisplayTextMessage& message) {
            // The timeline holds only "text", because the wording depends on the language and can
            // vary; the words themselves go to `said`.
            Note("text");
            said.push_back(message.Content.message);
        });
        sounds.Subscribe<AudioSourceMessage>(
            [this](const AudioSourceMessage& message) { Note(message.Content.audioClip->name); });
        kills.Subscribe<Messages::BodyPartKillMessage>([this](const Messages::BodyPartKillMessage& message) {
            // A kill of another type is noted under a different name, so it fails the comparison
            // instead of passing as the stall kill.
            Note(message.Content == Common::BodyPartKillType::None ? "kill" : "other kill");
        });
    }

    // `elapsed` moves on after the frame has run, so an event carries the time at which its frame
    // began.
    void Note(const std::string& what) { events.push_back({elapsed, what}); }

    /// Runs `seconds` of frames; before each, the vehicle reports its speed as it does every frame
    /// of a run, and the changes that are due are applied.
    void Run(float seconds, std::vector<Change> changes = {}) {
        // Rounding keeps the frame count exact where the division falls just short of a whole
        // number: 22.5 s gives 1350 frames, not 1349.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / FrameSeconds)); ++frame) {
            for (auto& change : changes) {
                // `elapsed` is a sum of rounded floats and may lie slightly under the planned
                // moment; the small allowance prevents a change from coming a frame late. The
                // exchange empties the function as it is called, so each change applies once.
                if (change.apply && elapsed >= change.at - 1e-4f)
                    std::exchange(change.apply, nullptr)(Manager());
            }
            // Sent before the frame and in every game state, since ignoring the speed outside a
            // run is the timer's own task.
            Manager().Messenger().Publish(std::make_shared<Messages::SpeedMessage>(sender, speed));
            Frames(1);
            elapsed += FrameSeconds;
        }
    }

    SuicideTimer* timer = nullptr;
    int speed = 0;
    float elapsed = 0;
    std::vector<Event> events;
    std::vector<std::string> said;
    // Declared last, so they are destroyed first, before the vectors that their handlers write to.
    Subscription suicide, texts, sounds, kills;
};

/// The full sequence from a speed drop at `from`, up to (not including) `until`.
std::vector<Event> Sequence(float from, float until = 1e9f) {
    // The order within a second counts, because events are compared by index: the first warning
    // puts its text before the tick, and the later two put the tick first.
    std::vector<Event> all = {{from + 5, "Start"}, {from + 5, "text"},    {from + 5, "Tick"},
                              {from + 6, "Tick"},  {from + 6, "text"},    {from + 7, "Tick"},
                              {from + 7, "text"},  {from + 8.25f, "kill"}};
    std::vector<Event> before;
    for (const Event& event : all) {
        // Strictly less, so an event due exactly at `until` is left out: Sequence(0, 8) keeps the
        // warnings at 5, 6 and 7 s and drops the kill at 8.25 s.
        if (event.at < until) before.push_back(event);
    }
    return before;
}

std::vector<Event> operator+(std::vector<Event> first, const std::vector<Event>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

std::string Describe(const std::vector<Event>& events) {
    std::string text;
    // Five characters keep the times short: 8.25 prints as "8.250" and 11.25 as "11.25".
    for (const Event& event : events) text += std::to_string(event.at).substr(0, 5) + " " + event.what + "; ";
    return text;
}

TEST_F(SuicideTimerTest, TheTimelineAndItsCancellations) {
    struct Case {
        const char* name;
        // Takes the address of the fixture's `speed`, which the static-looking table cannot know
        // when the changes are listed.
        std::function<std::vector<Change>(int*)> changes;  // the speed starts at 0
        float seconds;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        {"standing still: warned at 5, 6 and 7 s, killed at 8.25 s",
         [](int*) { return std::vector<Change>{}; }, 10, Sequence(0)},
        {"exactly 5 km/h counts as stalled", [](int* s) { return std::vector{Speed(0, 5, s)}; }, 10,
         Sequence(0)},
        {"6 km/h is moving", [](int* s) { return std::vector{Speed(0, 6, s)}; }, 10, {}},
        {"moving on after 4.9 s cancels before any warning",
         [](int* s) { return std::vector{Speed(4.9f, 6, s)}; },
         10,
         {{4.9f, "Stop"}}},
        {"moving on during the warnings", [](int* s) { return std::vector{Speed(6.5f, 6, s)}; }, 10,
         Sequence(0, 6.5f) + std::vector<Event>{{6.5f, "Stop"}}},
        {"moving on in the last 1.25 s cancels the kill",
         [](int* s) { return std::vector{Speed(8.1f, 6, s)}; }, 10,
         Sequence(0, 8.1f) + std::vector<Event>{{8.1f, "Stop"}}},
        {"stalling again after a cancel starts afresh",
         [](int* s) {
             // Moving at 3 s gives the Stop, and the new stall counts from 4 s: warnings from 9 s
             // and the kill at 12.25 s, within the 13 s run.
             return std::vector{Speed(3, 6, s), Speed(4, 0, s)};
         },
         13, std::vector<Event>{{3, "Stop"}} + Sequence(4)},
        {"the run ending first (Water) leaves no kill",
         [](int*) {
             // Water comes after the last warning and before the kill due at 8.25 s. No Stop is
             // expected, as that message belongs to the vehicle moving again.
             return std::vector{Change{8, [](GameManager& m) { m.SetGameState(States::Water); }}};
         },
         10, Sequence(0, 8)},
        {"a step outside the run ends the sequence, and nothing starts until the car moves",
         [](int* s) {
             // The car stands still from 7.5 to 14 s, longer than the 5 s before a warning, so the
             // silence shows that returning to Running does not restart the sequence. Moving at 14
             // s gives a Stop, and the stall at 15 s warns at 20, 21 and 22 s. Its kill would come
             // at 23.25 s, after the run's end at 22.5 s.
             return std::vector{Change{6.5f, [](GameManager& m) { m.SetGameState(States::Dead); }},
                                Change{7.5f, [](GameManager& m) { m.SetGameState(States::Running); }},
                                Speed(14, 6, s), Speed(15, 0, s)};
         },
         22.5f, Sequence(0, 6.5f) + std::vector<Event>{{14, "Stop"}} + Sequence(15, 22.5f)},
        {"a pause holds it: the kill comes 3 s later",
         [](int*) {
             // Time stands still for 3 s while `elapsed` goes on, so what was due at 7 and 8.25 s
             // appears at 10 and 11.25 s.
             return std::vector{Change{6.5f, [](GameManager& m) { m.SetTimeScale(0); }},
                                Change{9.5f, [](GameManager& m) { m.SetTimeScale(1); }}};
         },
         13, Sequence(0, 6.5f) + std::vector<Event>{{10, "Tick"}, {10, "text"}, {11.25f, "kill"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Start();
        Run(test.seconds, test.changes(&speed));
        // Ends the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(events.size(), test.expected.size())
            << "got " << Describe(events) << "\nwanted " << Describe(test.expected);
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].what, test.expected[i].what) << i << ": " << Describe(events);
            // Allows about 0.042 s, enough for a few frames of delay but far less than the gaps
            // between the steps.
            EXPECT_NEAR(events[i].at, test.expected[i].at, 2.5f * FrameSeconds)
                << i << ": " << Describe(events);
        }
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(crashes->Errors.empty()) << crashes->Descriptions().front();
        events.clear();
        said.clear();
        // Without this, a case that ended at 6 km/h would start the next one with a moving
        // vehicle.
        speed = 0;
        elapsed = 0;
    }
}

TEST_F(SuicideTimerTest, TheWarningsComeFromTheStringTableInThePlayersLanguage) {
    Start({"de"});
    Run(10);
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0], "Gleich ist Schluss!") << "the first warning is always \"breaking\"";
    // The second and third warnings may use either line, so the test accepts both and fixes only
    // the first.
    for (const std::string& text : said)
        EXPECT_THAT(text, ::testing::AnyOf("Gleich ist Schluss!", "Rüttel dich los!"));
}

TEST_F(SuicideTimerTest, AMissingTableManagerIsReportedAndTheSequenceStillKills) {
    Start();
    // Removed only after Start, so the timer is already set up and meets the missing manager when
    // it first needs a text. No text is then sent, and each of the three warnings leaves one error
    // report instead.
    runtime.DestroyImmediate(runtime.Find("Localization"));
    Run(10);
    EXPECT_TRUE(said.empty());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().what, "kill");
    EXPECT_EQ(crashes->Errors.size(), 3u) << "one report per warning";
}

TEST_F(SuicideTimerTest, TheSpeedIsOnlyTakenDuringARun) {
    Start();
    // Set before a single frame of the run has passed, so the 40 km/h reported during the next
    // second must leave LastSpeed at 0.
    Manager().SetGameState(States::MainMenu);
    speed = 40;
    Run(1);
    EXPECT_EQ(timer->LastSpeed(), 0);
    EXPECT_FALSE(timer->IsWaiting());
    Manager().SetGameState(States::Running);
    Run(1);
    EXPECT_EQ(timer->LastSpeed(), 40);
    speed = 2;
    Run(1);
    EXPECT_TRUE(timer->IsWaiting());
    // The last stall has lasted only 1 s, too short for a warning, and driving at 40 km/h with no
    // stall pending sends no Stop.
    EXPECT_THAT(events, ::testing::IsEmpty());
}

}  // namespace
}  // namespace Kestrane
