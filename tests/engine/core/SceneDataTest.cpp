/*
 * Writes small JSON files into a temporary folder, loads them through SceneData into a fresh
 * Runtime, and checks both the objects that result and the messages on stderr. Project settings go
 * in first, since templates name layers by the words defined there; templates come next, since a
 * scene may refer to them with "@". The first test follows this path with good data. The others
 * feed in broken, mistyped or hostile input and check that it is reported and that what can still
 * be loaded keeps its default values.
 */
#include "engine/core/SceneData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "engine/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace Engine {
namespace {

using Testing::Recorder;

class SceneDataTest : public ::testing::Test {
protected:
    // The templates folder has to exist before the first Write, because an ofstream does not
    // create missing directories and would drop the text silently.
    SceneDataTest() {
        Testing::RegisterTestComponents(runtime);
        std::filesystem::create_directories(folder / "templates");
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // load on the next line sees the whole text.
    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::ofstream(folder / relative) << text;
    }
    // Declared before folder, which is initialised from it; members are built in declaration
    // order, so swapping the two would read an unbuilt object.
    Engine::Testing::TempFolder temp{"kestrane-scenedata"};
    const std::filesystem::path folder = temp.Path();
    Runtime runtime;
};

TEST_F(SceneDataTest, LoadsTemplatesAndSceneWithReferencesAndLayers) {
    Write("project.json", R"({"layers": {"8": "GROUND"}})");
    Write("templates/car.json", R"({
        "name": "Car", "tag": "Player",
        "components": [{"type": "Recorder", "Label": "car", "Target": "Body/Wheel", "Peer": "Body"}],
        "children": [{"name": "Body", "layer": "GROUND", "position": [0, 1, 0],
                      "components": [{"type": "Recorder", "Target": "@World"}],
                      "children": [{"name": "Wheel", "rotation": [0, 90, 0]}]}]})");
    Write("templates/world.json", R"({"name": "World", "active": false})");
    Write("scene.json", R"({"objects": [
        {"name": "Manager", "components": [{"type": "Recorder", "Label": "m", "Target": "@Car", "Peer": "Other"}]},
        {"name": "Other", "components": [{"type": "Recorder", "enabled": false}]}]})");
    // Must come before the templates are loaded: it makes "GROUND" mean layer 8, which the Body
    // child in car.json uses by name.
    SceneData::LoadProjectSettings(runtime, folder / "project.json");
    EXPECT_EQ(SceneData::LoadTemplates(runtime, folder / "templates"), 2);

    GameObject* car = runtime.Templates().Get("Car");
    ASSERT_NE(car, nullptr);
    auto* carRecorder = car->GetComponent<Recorder>();
    EXPECT_EQ(carRecorder->Label, "car");
    EXPECT_EQ(carRecorder->Target->Name(), "Wheel");
    EXPECT_EQ(carRecorder->Peer->gameObject().Name(), "Body");
    GameObject& body = carRecorder->Peer->gameObject();
    EXPECT_EQ(body.Layer(), 8);
    // World lives in another file than Car, so "@" references have to resolve across all the
    // templates of one load, whatever order the files are read in.
    EXPECT_EQ(body.GetComponent<Recorder>()->Target.Get(), runtime.Templates().Get("World"));
    EXPECT_FALSE(runtime.Templates().Get("World")->ActiveSelf());
    // The wheel's yaw of 90 degrees turns its forward from +Z to +X, which shows that the file's
    // angles are read as degrees.
    EXPECT_NEAR(carRecorder->Target->transform().Forward().x, 1.0f, 1e-5f);

    // LoadSceneNow calls this source and passes on its success. The scene name is ignored here, so
    // "GameScene" need not match a file.
    runtime.SetSceneSource(
        [&](Runtime& rt, const std::string&) { return SceneData::LoadScene(rt, folder / "scene.json"); });
    ASSERT_TRUE(runtime.LoadSceneNow("GameScene"));
    GameObject* manager = runtime.Find("/Manager");
    ASSERT_NE(manager, nullptr);
    auto* managerRecorder = manager->GetComponent<Recorder>();
    // From a scene, "@Car" gives the template itself, not a copy of it.
    EXPECT_EQ(managerRecorder->Target.Get(), car);
    // Without "@" the path names an object of the scene. Other stands after Manager in the file,
    // so references can point forward, and a disabled component is still found.
    EXPECT_EQ(managerRecorder->Peer.Get(), runtime.Find("/Other")->GetComponent<Recorder>());
    EXPECT_FALSE(managerRecorder->Peer->Enabled());
    EXPECT_EQ(managerRecorder->Log->front(), "m.Awake") << "the loaded scene has been woken";

    // The dump names each field once, with references as paths.
    std::string dump = SceneData::Dump(*car);
    // The file gave this target relative to its owner, as "Body/Wheel"; the dump writes it from
    // the template's root name.
    EXPECT_NE(dump.find("\"Target\": \"@Car/Body/Wheel\""), std::string::npos) << dump;
}

TEST_F(SceneDataTest, BadDataIsReportedAndKeepsDefaults) {
    Write("templates/broken.json", "{ not json");
    Write("templates/nameless.json", R"({"components": []})");
    Write("templates/odd.json", R"({
        "name": "Odd", "layer": "NOSUCHLAYER", "position": "here",
        "components": [{"type": "NoSuchComponent"}, {"type": "Recorder", "Label": 7, "Target": "Missing", "Typo": 1}]})");
    ::testing::internal::CaptureStderr();
    // Of the three files just odd.json counts: one is not JSON and one has no name. Faults inside
    // a named template are reported but do not reject it.
    EXPECT_EQ(SceneData::LoadTemplates(runtime, folder / "templates"), 1);
    std::string errors = ::testing::internal::GetCapturedStderr();
    for (const char* expected :
         {"cannot parse", "needs a \"name\"", "unknown layer", "position must be",
          "unknown component type \"NoSuchComponent\"", "field Label has the wrong type",
          "refers to \"Missing\"", "unknown field \"Typo\""}) {
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
    }
    GameObject* odd = runtime.Templates().Get("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Layer(), 0);
    // The 7 given for Label is not a text, so the Recorder keeps its default "r".
    EXPECT_EQ(odd->GetComponent<Recorder>()->Label, "r");
}

TEST_F(SceneDataTest, MeshesAreReadFromFlatListsAndCheckedAgainstTheirVertices) {
    // The first shape is good and each of the other six breaks one rule. 4294967298 is 2^32 + 2,
    // so cut to 32 bits it would pass as the valid index 2; 1e39 is beyond the largest float,
    // about 3.4e38.
    Write("templates/shapes.json", R"({"name": "Shapes", "components": [
        {"type": "Recorder", "Label": "quad", "Shape": {"vertices": [0,0,0, 2,0,0, 2,0,2, 0,0,2],
                                                        "triangles": [0,2,1, 0,3,2]}},
        {"type": "Recorder", "Label": "outside", "Shape": {"vertices": [0,0,0, 1,0,0, 1,1,0], "triangles": [0,1,3]}},
        {"type": "Recorder", "Label": "ragged", "Shape": {"vertices": [0,0], "triangles": []}},
        {"type": "Recorder", "Label": "short", "Shape": {"vertices": [0,0,0, 1,0,0, 1,1,0], "triangles": [0,1]}},
        {"type": "Recorder", "Label": "wraps", "Shape": {"vertices": [0,0,0, 1,0,0, 1,1,0], "triangles": [0,1,4294967298]}},
        {"type": "Recorder", "Label": "unnamed", "Shape": {"name": 3, "vertices": [0,0,0, 1,0,0, 1,1,0], "triangles": [0,1,2]}},
        {"type": "Recorder", "Label": "huge", "Shape": {"vertices": [0,0,0, 1,0,0, 1,1,1e39]}}]})");
    ::testing::internal::CaptureStderr();
    SceneData::LoadTemplates(runtime, folder / "templates");
    std::string errors = ::testing::internal::GetCapturedStderr();

    auto recorders = runtime.Templates().Get("Shapes")->GetComponents<Recorder>();
    // A refused mesh does not remove its component, so the recorders stay in file order and can be
    // indexed below.
    ASSERT_EQ(recorders.size(), 7u);
    const Mesh& quad = *recorders[0]->Shape;
    EXPECT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.triangles.size(), 6u);
    ASSERT_EQ(quad.normals.size(), 4u) << "normals are computed when left out";
    // For the first triangle 0, 2, 1 the edges are (2,0,2) and (2,0,0); their cross product is
    // (0,4,0), so the normal points to +Y.
    EXPECT_NEAR(quad.normals[0].y, 1.0f, 1e-5f) << "clockwise from above faces up";
    EXPECT_EQ(quad.GetBounds().center, glm::vec3(1, 0, 1));
    for (size_t index = 1; index < recorders.size(); ++index)
        EXPECT_EQ(recorders[index]->Shape, nullptr) << recorders[index]->Label << " is refused";
    for (const char* expected :
         {"do not fit its vertices", "vertices that are not x, y, z",
          "a triangle index outside its vertices (4294967298)", "a name that is not a text"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
}

TEST_F(SceneDataTest, DamagedFilesAreReportedAndLeftOutWithoutCrashingOrHanging) {
    // Twenty thousand levels of children: a careless generator, far below the 64 MiB limit.
    std::string deep;
    // Each level opens an object and an array, so the text nests 40000 deep. A reader that
    // recursed without a limit could run out of stack here.
    for (int level = 0; level < 20000; ++level) deep += R"({"name": "Level", "children": [)";
    deep += "{}";
    for (int level = 0; level < 20000; ++level) deep += "]}";
    Write("templates/deep.json", deep);
    Write("templates/number.json", R"({"name": 5})");
    // 4294967296 is 2^32, which would become the valid layer 0 if cut to 32 bits; it has to be
    // refused before any narrowing.
    Write("templates/kinds.json", R"({"name": "Kinds", "quaternion": ["a", 0, 0, 1], "layer": 4294967296,
        "children": [{"name": {"first": "Wheel"}}, 7],
        "components": [{"type": "Recorder", "Label": null}]})");
    // Opening a pipe for reading normally blocks until somebody writes to it, so the loader must
    // check the file type before it opens the path, or this test would hang.
    ASSERT_EQ(mkfifo((folder / "scene.json").c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SceneData::LoadTemplates(runtime, folder / "templates"), 1);
    EXPECT_FALSE(SceneData::LoadScene(runtime, folder / "scene.json")) << "a named pipe is no scene";
    std::string errors = ::testing::internal::GetCapturedStderr();
    for (const char* expected :
         {"deep.json: nested deeper than", "number.json: a template needs a \"name\"", "quaternion must be",
          "unknown layer 4294967296", "is not a text; using GameObject", "scene.json: not a regular file"}) {
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
    }
    GameObject* kinds = runtime.Templates().Get("Kinds");
    ASSERT_NE(kinds, nullptr);
    // glm's constructor takes w first, so this is the identity: one bad entry discards the whole
    // quaternion.
    EXPECT_EQ(kinds->transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    // Both entries of the list become children, even the bare 7, so one bad entry does not shift
    // the places of the others.
    ASSERT_EQ(kinds->transform().ChildCount(), 2u);
    EXPECT_EQ(kinds->transform().GetChild(0).gameObject().Name(), "GameObject");
}

}  // namespace
}  // namespace Engine
