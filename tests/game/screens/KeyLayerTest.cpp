// The key layer: a key picked up on the road is counted through the
// wallet, up to three; the layer slides in to show it and out again, and
// slides out for the run and around the egg island.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/Wallet.h"
#include "game/screens/KeyLayer.h"
#include "tests/game/screens/ScreenFixture.h"

namespace screentest {
namespace {

using ovorun::KeyLayer;

class KeyLayerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        User().firstTimePlay = false;
        Enter(GameState::PrePlay);  // not the first play: the layer is up
        Frame();
        layer = screen->preRun.keyLayer->GetComponent<KeyLayer>();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(layer->gameObject().activeInHierarchy());
    }
    void PickUpKey() {
        engine::GameObject& key = engine::GameObject::Create("Key");
        Post(GameEvent::ClaimKey, ovorun::EventParam(key.transform()));
    }
    bool Owned(int index) const {
        return layer->keySprites[static_cast<size_t>(index)]->color == layer->unlockSprite.color;
    }
    KeyLayer* layer = nullptr;
};

TEST_F(KeyLayerTest, PickedUpKeysCountUpToThreeAndAFourthRemarksTheThird) {
    User().numberOfKey = 1;
    layer->UpdateKeyToUI();
    EXPECT_TRUE(Owned(0));
    EXPECT_FALSE(Owned(1));
    PickUpKey();
    PickUpKey();
    EXPECT_EQ(User().numberOfKey, 3);
    EXPECT_EQ(layer->numberOfKeyOwned, 3);
    PickUpKey();
    EXPECT_EQ(User().numberOfKey, ovorun::Wallet::kMaxKeys);
    for (int i = 0; i < KeyLayer::kKeys; ++i) EXPECT_TRUE(Owned(i)) << i;
    // The treasure room spends them: the layer follows the saved count.
    ovorun::Wallet::SetKeys(0, ovorun::SaveNow::Yes);
    EXPECT_FALSE(Owned(0));
}

TEST_F(KeyLayerTest, TheRunSlidesItOutAndAKeyBringsItBackForTwoSeconds) {
    Enter(GameState::Play);
    world.RunFor(1.1f);
    EXPECT_FALSE(layer->gameObject().activeSelf());
    screen->ShowKeyLayer();  // the runner's pickup shows it, then the key arrives
    PickUpKey();
    EXPECT_TRUE(layer->In());
    world.RunFor(1.5f);
    EXPECT_TRUE(layer->gameObject().activeSelf());
    world.RunFor(1.7f);
    EXPECT_FALSE(layer->gameObject().activeSelf());
}

TEST_F(KeyLayerTest, TheEggIslandSlidesItOutAndBackIn) {
    Post(GameEvent::GotoViewEgg);
    EXPECT_FALSE(layer->In());
    Post(GameEvent::GotoViewEgg);
    EXPECT_TRUE(layer->In());
    world.RunFor(1.2f);
    EXPECT_TRUE(layer->gameObject().activeSelf());
}

}  // namespace
}  // namespace screentest
