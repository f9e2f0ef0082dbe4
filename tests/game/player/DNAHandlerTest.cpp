/*
 * Checks that a pooled group of DNA pieces comes back complete when it is switched off and on
 * again. The fixture parents four pieces at two depths below one DNAHandler; the test switches
 * some off, lets a frame pass, reuses the group and reads each piece's own active flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "game/player/DNA.h"
#include "game/player/DNAHandler.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::GameObject;

namespace {

// A pooled group: two pieces at the top, one under a sub-group, one placed switched off.
class DNAHandlerTest : public ::testing::Test {
protected:
    DNAHandlerTest() {
        group.AddComponent<DNAHandler>();
        GameObject& row = GameObject::Create("Row", &group.transform());
        for (GameObject* piece : {&a, &b}) piece->transform().SetParent(&group.transform());
        nested.transform().SetParent(&row.transform());
        for (GameObject* piece : {&a, &b, &nested, &hidden}) piece->AddComponent<DNA>();
        hidden.transform().SetParent(&row.transform());
        hidden.SetActive(false);
        world.Frames(1);
    }
    void Reuse() {
        group.SetActive(false);
        world.Frames(1);
        group.SetActive(true);
    }

    // Has to stay the first member: members are initialised in declaration order, and the
    // GameObject::Create calls below need the engine this sets up.
    testsupport::TestWorld world;
    GameObject& group = GameObject::Create("Group");
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& nested = GameObject::Create("Nested");
    GameObject& hidden = GameObject::Create("Hidden");
};

TEST_F(DNAHandlerTest, ReuseBringsBackCollectedPiecesAndLeavesTheOthers) {
    // Two outings, each collecting different pieces (one of them placed switched off).
    const std::vector<GameObject*> collected[] = {{&a, &nested}, {&b}};
    // The second round starts from what the first left, so b goes off while a and nested are on.
    for (const auto& pieces : collected) {
        for (GameObject* piece : pieces) piece->SetActive(false);
        world.Frames(1);

        Reuse();

        for (GameObject* piece : {&a, &b, &nested, &hidden})
            EXPECT_TRUE(piece->activeSelf()) << piece->name();
    }
}

}  // namespace
