#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using Testing::Recorder;

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        Testing::RegisterTestComponents(runtime);
        // Car: a root with a body child; the root's recorder points at the body and the body's
        // recorder; the body points back at an outside template.
        outside = runtime.Templates().Create("Outside");
        car = runtime.Templates().Create("Car");
        body = runtime.Templates().CreateChild(*car, "Body");
        body->transform().SetLocalPosition({0, 1, 0});
        rootRecorder = static_cast<Recorder*>(car->AddComponent(std::make_shared<Recorder>()));
        bodyRecorder = static_cast<Recorder*>(body->AddComponent(std::make_shared<Recorder>()));
        rootRecorder->Label = "root";
        rootRecorder->Target = Ref<GameObject>(body);
        rootRecorder->Peer = Ref<Recorder>(bodyRecorder);
        bodyRecorder->Target = Ref<GameObject>(outside);
    }
    Runtime runtime;
    GameObject* outside;
    GameObject* car;
    GameObject* body;
    Recorder* rootRecorder;
    Recorder* bodyRecorder;
};

TEST_F(TemplateTest, TemplatesAreNotInTheSceneAndNeverRun) {
    EXPECT_EQ(runtime.Find("Car"), nullptr);
    EXPECT_TRUE(car->IsTemplate());
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(rootRecorder->Log->empty());
}

TEST_F(TemplateTest, ACopysReferencesPointIntoTheCopy) {
    GameObject* copy = runtime.Instantiate(*car, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->Name(), "Car(Clone)");
    EXPECT_FALSE(copy->IsTemplate());
    Transform* copyBody = copy->transform().Find("Body");
    ASSERT_NE(copyBody, nullptr);
    auto* copyRecorder = copy->GetComponent<Recorder>();
    EXPECT_EQ(copyRecorder->Label, "root") << "fields are copied";
    EXPECT_EQ(copyRecorder->Target.Get(), &copyBody->gameObject());
    EXPECT_EQ(copyRecorder->Peer.Get(), copyBody->gameObject().GetComponent<Recorder>());
    EXPECT_EQ(copyBody->gameObject().GetComponent<Recorder>()->Target.Get(), outside)
        << "references outside the template stay";
    EXPECT_EQ(rootRecorder->Target.Get(), body) << "the template itself is untouched";
    EXPECT_FLOAT_EQ(copyBody->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(copyBody->Position().y, 1.0f);
}

TEST_F(TemplateTest, AnActiveCopyWakesAtOnceAtItsFinalPose) {
    struct PoseProbe : Component {
        glm::vec3 seen{0};
        void Awake() override { seen = transform().Position(); }
    };
    runtime.Components().Register<PoseProbe>("PoseProbe");
    car->AddComponent(std::make_shared<PoseProbe>());
    GameObject* copy = runtime.Instantiate(*car, {3, 4, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->GetComponent<PoseProbe>()->seen, glm::vec3(3, 4, 5));
    EXPECT_EQ(copy->GetComponent<Recorder>()->Log->size(), 2u) << "Awake and OnEnable ran in Instantiate";
}

TEST_F(TemplateTest, AChangedTemplateShowsInLaterCopies) {
    rootRecorder->Label = "changed";
    EXPECT_EQ(runtime.Instantiate(*car)->GetComponent<Recorder>()->Label, "changed");
}

}  // namespace
}  // namespace Engine
