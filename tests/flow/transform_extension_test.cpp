/*
 * Checks that Clear detaches a node's children immediately, while the objects themselves live on,
 * marked for destruction, until the world's next step.
 */
#include "flow/transform_extension.h"

#include <vector>

#include "flow_test.h"

namespace {

TEST(TransformExtension, ClearEmptiesTheNodeAtOnceAndDestroysTheChildrenAtTheFrameEnd) {
  engine::World world;
  engine::GameObject& node = world.CreateObject("node");
  std::vector<engine::ObjectRef> children;
  for (int i = 0; i < 3; ++i) children.push_back(world.CreateObject("child", &node).ref());
  world.CreateObject("grandchild", children[0].get());

  tc::TransformExtension::Clear(node.transform());
  EXPECT_EQ(node.transform().childCount(), 0);
  for (engine::ObjectRef child : children) {
    ASSERT_TRUE(child);
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_TRUE(child->isDestroyPending());
  }
  // The count still includes objects waiting for destruction: the node, three children and one
  // grandchild make 5. The step removes 4, as the grandchild goes with its parent.
  const int objectsBefore = world.objectCount();
  world.Step(0.02f);
  for (engine::ObjectRef child : children) EXPECT_FALSE(child);
  EXPECT_EQ(world.objectCount(), objectsBefore - 4);

  // A node without children is left as it is.
  tc::TransformExtension::Clear(node.transform());
  // The node itself is the one object left.
  EXPECT_EQ(world.objectCount(), 1);
}

}  // namespace
