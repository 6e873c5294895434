#include <gtest/gtest.h>

#include "platform/render/anti_aliasing.h"

namespace {

TEST(AntiAliasing, NamesReadBackAndAutoFollowsTheRenderer) {
  for (const engine::AntiAliasing mode :
       {engine::AntiAliasing::Auto, engine::AntiAliasing::Multisample, engine::AntiAliasing::PostProcess, engine::AntiAliasing::Off})
    EXPECT_EQ(engine::ParseAntiAliasing(engine::AntiAliasingName(mode)), mode);
  for (const char* wrong : {"", "MSAA", "fxaa", "post "}) EXPECT_FALSE(engine::ParseAntiAliasing(wrong)) << wrong;

  struct Case {
    const char* renderer;
    engine::AntiAliasing chosen;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", engine::AntiAliasing::PostProcess},
                        Case{"softpipe", engine::AntiAliasing::PostProcess},
                        Case{"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)",
                             engine::AntiAliasing::PostProcess},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", engine::AntiAliasing::Multisample},
                        Case{"", engine::AntiAliasing::Multisample}})
    EXPECT_EQ(engine::ChooseAntiAliasing(engine::AntiAliasing::Auto, c.renderer), c.chosen) << c.renderer;
  // A choice made by the player stands on any renderer.
  EXPECT_EQ(engine::ChooseAntiAliasing(engine::AntiAliasing::Multisample, "llvmpipe"), engine::AntiAliasing::Multisample);
  EXPECT_EQ(engine::ChooseAntiAliasing(engine::AntiAliasing::Off, "Radeon"), engine::AntiAliasing::Off);
}

}  // namespace
