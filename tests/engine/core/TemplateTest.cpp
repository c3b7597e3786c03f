/*
 * Checks how templates differ from scene objects and what Instantiate makes of them. The fixture
 * builds a Car template with a Body child whose recorders point at each other's objects and at a
 * second template. The tests then copy Car and compare the copy with the original: references
 * within the template must lead into the copy, references to outside must stay, and the copy must
 * wake at its final pose. Gauge adds a component that lists its fields, to show what such a copy
 * leaves behind.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using Testing::Recorder;

class TemplateTest : public ::testing::Test {
protected:
    // Component types are registered before the first Recorder is added. The two recorders are
    // linked last, when both exist.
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
    // Plain pointers to what the runtime holds; the fixture frees none of them, and they are set
    // in the constructor body.
    GameObject* outside;
    GameObject* car;
    GameObject* body;
    Recorder* rootRecorder;
    Recorder* bodyRecorder;
};

TEST_F(TemplateTest, TemplatesAreNotInTheSceneAndNeverRun) {
    EXPECT_EQ(runtime.Find("Car"), nullptr);
    EXPECT_TRUE(car->IsTemplate());
    // A whole frame is run, so an empty log means that neither creation nor the frame loop called
    // the template's components.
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
    // The copied field first names the template's body; Instantiate has to swap it for the body at
    // the same place in the copy. The same goes for component references such as Peer.
    EXPECT_EQ(copyRecorder->Target.Get(), &copyBody->gameObject());
    EXPECT_EQ(copyRecorder->Peer.Get(), copyBody->gameObject().GetComponent<Recorder>());
    EXPECT_EQ(copyBody->gameObject().GetComponent<Recorder>()->Target.Get(), outside)
        << "references outside the template stay";
    EXPECT_EQ(rootRecorder->Target.Get(), body) << "the template itself is untouched";
    // Body sits at local (0,1,0) under a root placed at (5,0,0) without rotation, so its world
    // position is (5,1,0).
    EXPECT_FLOAT_EQ(copyBody->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(copyBody->Position().y, 1.0f);
}

TEST_F(TemplateTest, AnActiveCopyWakesAtOnceAtItsFinalPose) {
    // Stores the position seen during Awake. Were the pose set after waking, seen would hold the
    // template's place, the origin, and not (3,4,5).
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

/// Copied through its field list: each field appears in the declaration and in Fields() only.
struct Gauge : Component {
    float Reading = 0;
    std::vector<Ref<GameObject>> Needles;
    Ref<Recorder> Source;
    ListenerList<float> onReading;  // listeners belong to the object they were added to
    int updates = 0;                // run state

    // Works together with Fields(): a copy takes the members listed there, while onReading and
    // updates start from their defaults. A new member that copies should carry must be added to
    // the list as well.
    static constexpr bool CopiesDeclaredFieldsOnly = true;
    static void Fields(FieldList<Gauge> f) {
        f("Reading", &Gauge::Reading);
        f("Needles", &Gauge::Needles);
        f("Source", &Gauge::Source);
    }
};

TEST_F(TemplateTest, ACopyCarriesTheDeclaredFieldsAndNothingElse) {
    runtime.Components().Register<Gauge>("Gauge");
    auto* gauge = static_cast<Gauge*>(car->AddComponent(std::make_shared<Gauge>()));
    // Each value differs from its default, so the checks below can tell a copied member from a
    // freshly built one.
    gauge->Reading = 42;
    gauge->Needles = {Ref<GameObject>(body), Ref<GameObject>(outside)};
    gauge->Source = Ref<Recorder>(bodyRecorder);
    gauge->onReading.AddListener([](float) {});
    gauge->updates = 7;
    gauge->SetEnabled(false);

    GameObject* copy = runtime.Instantiate(*car);
    auto* copied = copy->GetComponent<Gauge>();
    ASSERT_NE(copied, nullptr);
    GameObject& copyBody = copy->transform().Find("Body")->gameObject();
    EXPECT_FLOAT_EQ(copied->Reading, 42.0f);
    ASSERT_EQ(copied->Needles.size(), 2u);
    // References inside a listed vector are redirected one by one: the first leads into the copy,
    // the second stays with the outside template.
    EXPECT_EQ(copied->Needles[0].Get(), &copyBody) << "a listed reference points into the copy";
    EXPECT_EQ(copied->Needles[1].Get(), outside);
    EXPECT_EQ(copied->Source.Get(), copyBody.GetComponent<Recorder>());
    // The enabled flag is not in Fields(), yet it is carried over, as it belongs to the component
    // base.
    EXPECT_FALSE(copied->Enabled());
    EXPECT_EQ(copied->onReading.ListenerCount(), 0u);
    EXPECT_EQ(copied->updates, 0);
}

TEST_F(TemplateTest, AChangedTemplateShowsInLaterCopies) {
    // Instantiate reads the template's present state, so no earlier snapshot may be kept and
    // reused.
    rootRecorder->Label = "changed";
    EXPECT_EQ(runtime.Instantiate(*car)->GetComponent<Recorder>()->Label, "changed");
}

}  // namespace
}  // namespace Engine
