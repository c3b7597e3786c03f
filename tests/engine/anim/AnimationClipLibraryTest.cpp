/*
 * Writes good and bad clip recipes to a temporary folder and loads them in one call, then checks
 * the count returned, the text on stderr and the clips kept. The loaded Banner clip is then played
 * by an Animation on the scene's panel, so its data is followed to the child's position and the
 * receiver's log.
 */
#include "engine/anim/AnimationClipLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimTestScene.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

TEST(AnimationClipLibraryTest, LoadsClipsFromDataAndReportsBadFiles) {
    const Engine::Testing::TempFolder temp("kestrane-clips");
    const std::filesystem::path& folder = temp.Path();
    auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
    // Curve 1 and event 1 are bad on purpose: the clip must survive with the good curve and the
    // event at 2 s.
    write("banner.json", R"({"name": "Banner", "wrapMode": "Once",
        "curves": [{"path": "Body", "component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [2, 20]]},
                   {"component": "EventReceiver", "property": "alpha", "keys": "soon"}],
        "events": [{"time": 2, "function": "Finished"}, {"time": -1, "function": "Hit"}]})");
    write("broken.json", "{ not json");
    write("nameless.json", R"({"curves": []})");
    write("twin.json", R"({"name": "Banner"})");
    // 1e300 is valid JSON but above the float maximum of about 3.4e38, so the length comes from
    // the last key.
    write("endless.json", R"({"name": "Endless", "length": 1e300,
        "curves": [{"component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1.5, 1]]}]})");

    Testing::AnimTestScene scene;
    ::testing::internal::CaptureStderr();
    // Banner and Endless count. The twin.json message expected below also needs banner.json to be
    // loaded before it.
    EXPECT_EQ(scene.system.Clips().LoadFolder(folder), 2);
    std::string errors = ::testing::internal::GetCapturedStderr();
    for (const char* expected : {"cannot parse clip", "nameless.json: a clip needs a \"name\"",
                                 "clip \"Banner\": curve 1 must be a list of keys",
                                 "event 1 needs a \"time\"", "twin.json: clip \"Banner\" already exists",
                                 "clip \"Endless\": length must be a number of seconds"}) {
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << " in " << errors;
    }

    auto banner = scene.system.Clips().Get("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->length, 2) << "the length covers the last key and event";
    EXPECT_EQ(banner->curves.size(), 1u);
    ASSERT_NE(scene.system.Clips().Get("Endless"), nullptr);
    EXPECT_EQ(scene.system.Clips().Get("Endless")->length, 1.5f) << "a length beyond a float falls back";
    auto* animation = scene.panel->AddComponent<Animation>();
    animation->clip = "Banner";
    ASSERT_TRUE(animation->Play());
    // The first frame shows time 0, so three frames reach 1 s, halfway to 20.
    scene.Frames(3, 0.5f);
    EXPECT_NEAR(scene.BodyX(), 10, 1e-3f);
    scene.Frames(3, 0.5f);
    EXPECT_EQ(*scene.receiver->calls, (std::vector<std::string>{"Finished@200"}));
}

}  // namespace
}  // namespace Engine
