/*
 * Runs small object trees through an engine world and checks which component callbacks arrive, in
 * what order and in which frame. Recorder appends its label and the callback's name to a journal
 * shared by the whole file, and the tests compare that journal with an expected list or look at
 * its ends. Several tests clear it midway, so that a later check sees only what came after. Awake
 * and OnEnable are in the journal as soon as the call that caused them returns; Start and the
 * updates need a tick, and destruction waits for the end of a tick or for Quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Entries from several Recorders mix here in call order, and only the label tells them apart.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { journal.push_back(label_ + ":" + what); }
    std::string label_;
};

// Sees, in Awake, the sibling that the same build adds after it.
class FindsSibling : public Component {
public:
    // The search also covers children, so the Recorder may sit on a child object, as it does in
    // the template test.
    void Awake() override { found = GetComponentInChildren<Recorder>() != nullptr; }
    bool found = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The world member is destroyed after the test body, so anything its teardown adds to the
    // journal is dropped here before the next test.
    void SetUp() override { journal.clear(); }
    testsupport::TestWorld world;
};

TEST_F(LifecycleTest, MessagesArriveInTheEngineOrder) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    journal.clear();

    world.engine().Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    journal.clear();

    Destroy(go);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // One millisecond is too short to fill another fixed step, so no FixedUpdate is expected. The
    // doomed object still gets its Update and LateUpdate before it goes.
    world.engine().Tick(0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    GameObject& parent = GameObject::Create("P");
    // The parent is inactive before the child exists, so even Awake has to wait when the Recorder
    // is added.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    GameObject& go = GameObject::Create("A");
    // The bracket holds Awake and OnEnable back until EndBuild. Without it AddComponent would run
    // both at once, and SetEnabled(false) would come too late to prevent OnEnable.
    world.engine().BeginBuild();
    Recorder& r = go.AddComponent<Recorder>("a");
    r.SetEnabled(false);
    world.engine().EndBuild();
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake"}));
    journal.clear();
    r.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(journal.front(), "a:OnEnable");
    EXPECT_EQ(journal[1], "a:Start");
}

TEST_F(LifecycleTest, TemplateBuildWakesTheWholeTreeTogether) {
    Template recipe("Thing", [](GameObject& root) {
        // The finder is added before the child exists, so it finds the Recorder only if Awake
        // waits until the whole recipe has run.
        FindsSibling& finder = root.AddComponent<FindsSibling>();
        (void)finder;
        GameObject& child = GameObject::Create("Part", &root.transform());
        child.AddComponent<Recorder>("part");
    });
    GameObject& instance = Instantiate(recipe, Vector3(1, 2, 3));
    EXPECT_EQ(instance.name(), "Thing(Clone)");
    EXPECT_TRUE(instance.GetComponent<FindsSibling>()->found);
    EXPECT_EQ(instance.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(journal, (std::vector<std::string>{"part:Awake", "part:OnEnable"}));
}

TEST_F(LifecycleTest, RefTestsFalseOnceTheTargetIsFreed) {
    GameObject& go = GameObject::Create("A");
    Recorder& r = go.AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    Destroy(go);
    // Destroy only marks the object, so the handle still holds until the frame ends. After that go
    // and r dangle, and only the handles may be used.
    EXPECT_TRUE(ref);
    world.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& go = GameObject::Create("A");
    Recorder& r = go.AddComponent<Recorder>("a");
    Destroy(r);
    world.Frames(1);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "a:OnDestroy");
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Limits the spawner to one Recorder; otherwise each frame would add another.
            if (!spawned) {
                spawned = true;
                gameObject().AddComponent<Recorder>("late");
            }
        }
        bool spawned = false;
    };
    GameObject::Create("S").AddComponent<Spawner>();
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    journal.clear();
    world.Frames(1);
    EXPECT_EQ(journal.front(), "late:Start");
}

TEST_F(LifecycleTest, QuitNotifiesThenDestroysEverything) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Recorder>("a");
    DontDestroyOnLoad(go);
    journal.clear();
    world.engine().Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Quit", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(world.engine().isQuitting());
}

TEST_F(LifecycleTest, ComponentLookupsSearchChildrenInSiblingOrder) {
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& b = GameObject::Create("B", &root.transform());
    // The Recorder on b is added first, so expecting ra below shows that sibling order decides and
    // not the order of adding.
    Recorder& rb = b.AddComponent<Recorder>("b");
    Recorder& ra = a.AddComponent<Recorder>("a");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &ra);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rb);
    b.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &ra);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    // The upward search begins at the component's own object, so ra finds itself.
    EXPECT_EQ(ra.GetComponentInParent<Recorder>(), &ra);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, DestroyingAParentNeverWakesAChildAgain) {
    GameObject& root = GameObject::Create("Root");
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    GameObject& leaf = GameObject::Create("Leaf", &hidden.transform());
    leaf.AddComponent<Recorder>("leaf");
    // The leaf has already woken and gets its OnDisable here, which the clear discards. Destroying
    // the root must then add OnDestroy alone, with no second OnEnable or OnDisable.
    hidden.SetActive(false);
    journal.clear();
    Destroy(root);
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf:OnDestroy"}));
}

}  // namespace
