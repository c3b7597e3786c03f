/*
 * Checks how animation curves are sampled and how they are read from scene files. The first test
 * builds curves in code and compares values between the keys and past both ends. The second writes
 * a JSON scene to a temporary folder, loads it into a Runtime that knows CurveHolder, and samples
 * the curves on the loaded components. A curve field that cannot be read must leave the default in
 * place and report the reason on stderr.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneData.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

TEST(AnimationCurveTest, EvaluatesLinesHermiteSpansStepsAndWraps) {
    // An infinite tangent marks a step. It is the last number of the first key, the tangent
    // leaving it, so the span holds 0 until time 1.
    const float step = std::numeric_limits<float>::infinity();
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    // Flat tangents turn the span into 3t² - 2t³, so time 0.1 gives 0.03 - 0.002 = 0.028.
    AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});  // flat tangents: an ease in and out
    AnimationCurve stepped({{0, 0, 0, step}, {1, 1, 0, 0}});
    AnimationCurve looped = line;
    looped.postWrapMode = CurveWrapMode::Loop;
    // Time runs back and forth over the keys: on this curve of length 2, time 3 reads as 4 - 3 =
    // 1, value 2, and -0.5 reads as 0.5, value 1.
    AnimationCurve pingPong = line;
    pingPong.postWrapMode = CurveWrapMode::PingPong;
    pingPong.preWrapMode = CurveWrapMode::PingPong;
    struct Case {
        const char* what;
        // Temporaries in the table's last rows stay alive as long as the array, because brace
        // initialization of an aggregate extends them.
        const AnimationCurve& curve;
        float time;
        float value;
    } cases[] = {
        {"line middle", line, 1, 2},
        {"line before: clamped", line, -1, 0},
        {"line after: clamped", line, 5, 4},
        {"ease middle", smooth, 0.5f, 0.5f},
        {"ease early is slow", smooth, 0.1f, 0.028f},
        {"step holds the earlier value", stepped, 0.99f, 0},
        {"step at its key", stepped, 1, 1},
        {"loop", looped, 3, 2},
        {"ping-pong comes back", pingPong, 3, 2},
        {"ping-pong before the start", pingPong, -0.5f, 1},
        {"no keys", AnimationCurve(), 1, 0},
        {"one key", AnimationCurve::Constant(7), 3, 7},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-3f) << c.what;
}

/// A component with a curve field, read from scene data.
class CurveHolder : public Component {
public:
    // A constant 1 differs from what the scene's curves give at 0.5, so a sample of 1 shows that
    // the default was kept.
    AnimationCurve response = AnimationCurve::Constant(1);
    static void Fields(FieldList<CurveHolder> f) { f("response", &CurveHolder::response); }
};

TEST(AnimationCurveTest, CurvesComeFromSceneDataAndBadOnesKeepTheDefault) {
    const Engine::Testing::TempFolder temp("kestrane-curve");
    const std::filesystem::path& folder = temp.Path();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(folder / "scene.json") << R"({"objects": [
        {"name": "Good", "components": [{"type": "CurveHolder",
            "response": {"keys": [[0, 0], [1, 10, 10, "step"], [2, 20]], "postWrapMode": "Loop"}}]},
        {"name": "Short", "components": [{"type": "CurveHolder", "response": [[0, 5], [1, 15]]}]},
        {"name": "Unsorted", "components": [{"type": "CurveHolder", "response": [[1, 5], [0, 15]]}]},
        {"name": "Odd", "components": [{"type": "CurveHolder", "response": {"keys": [[0, "x"]]}}]}]})";
    Runtime runtime;
    runtime.Components().Register<CurveHolder>("CurveHolder");
    ::testing::internal::CaptureStderr();
    // Two of the four curves are bad, yet the load succeeds: a bad field is reported, not fatal to
    // the scene.
    ASSERT_TRUE(SceneData::LoadScene(runtime, folder / "scene.json"));
    std::string errors = ::testing::internal::GetCapturedStderr();

    const AnimationCurve& good = runtime.Find("/Good")->GetComponent<CurveHolder>()->response;
    EXPECT_NEAR(good.Evaluate(0.5f), 5, 1e-4f) << "tangents left out make straight lines";
    EXPECT_NEAR(good.Evaluate(1.5f), 10, 1e-4f) << "a step tangent holds the value";
    // The keys span 2 seconds, so 2.5 wraps to 0.5, halfway up the first line from 0 to 10.
    EXPECT_NEAR(good.Evaluate(2.5f), 5, 1e-4f) << "loops after the last key";
    EXPECT_NEAR(runtime.Find("/Short")->GetComponent<CurveHolder>()->response.Evaluate(0.5f), 10, 1e-4f);
    for (const char* name : {"/Unsorted", "/Odd"}) {
        EXPECT_EQ(runtime.Find(name)->GetComponent<CurveHolder>()->response.Evaluate(0.5f), 1) << name;
    }
    EXPECT_NE(errors.find("Unsorted CurveHolder: field response has keys out of time order"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Odd CurveHolder: field response has a key"), std::string::npos) << errors;
    // The infinite tangent is written back as the word the loader accepts.
    EXPECT_NE(SceneData::Dump(*runtime.Find("/Good")).find("\"step\""), std::string::npos);
}

}  // namespace
}  // namespace Engine
