// The tool's commands run in-process here, far from where the program finds
// its picture renderer: every test draws with the module of this build tree.
#include <gtest/gtest.h>

#include <optional>

#include "picture/render/picture_loader.h"

namespace quintrel {
namespace {

class TBuiltRenderer : public ::testing::Environment {
 public:
  void SetUp() override { path_.emplace(QUINTREL_RENDERER_MODULE); }
  void TearDown() override { path_.reset(); }

 private:
  std::optional<TScopedRendererPath> path_;
};

[[maybe_unused]] ::testing::Environment* const kBuiltRenderer =
    ::testing::AddGlobalTestEnvironment(new TBuiltRenderer);

}  // namespace
}  // namespace quintrel
