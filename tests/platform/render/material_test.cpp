/*
 * Checks that a material's named parameters belong to the one shared object, so a value set
 * through one pointer is read through another, and that unset names read as zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material.h"

namespace {

TEST(Material, ParametersAreSharedByEveryUserAndReadZeroUntilSet) {
  auto material = std::make_shared<engine::Material>("mask");
  const std::shared_ptr<engine::Material> otherUser = material;
  EXPECT_EQ(material->GetFloat("_Slider"), 0.0f);
  EXPECT_EQ(material->GetVector("_Center"), glm::vec4(0.0f));
  // The reads above must not create the parameter they ask for.
  EXPECT_FALSE(material->HasProperty("_Slider"));

  material->SetFloat("_Slider", 50.0f);
  // Setting a name again replaces its value.
  material->SetFloat("_Slider", 60.0f);
  material->SetVector("_Center", {1, 2, 3, 0});
  EXPECT_EQ(otherUser->GetFloat("_Slider"), 60.0f);
  EXPECT_EQ(otherUser->GetVector("_Center"), glm::vec4(1, 2, 3, 0));
  EXPECT_TRUE(otherUser->HasProperty("_Center"));
  // Floats and vectors are separate parameters.
  EXPECT_EQ(otherUser->GetVector("_Slider"), glm::vec4(0.0f));
  EXPECT_EQ(otherUser->name(), "mask");
}

}  // namespace
