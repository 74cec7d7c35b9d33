// The tool's renderer, loaded from its module: drawn with when the module is
// there, and one clear error when it is missing, not a library, or not the
// renderer, after which the next draw tries again.
#include "picture/render/picture_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/error.h"
#include "picture/render/picture_renderer.h"
#include "test_support.h"

namespace quintrel {
namespace {

class PictureLoaderTest : public testing::TempFolderTest {};

TEST_F(PictureLoaderTest, DrawsWithTheBuiltModule) {
  const TScopedRendererPath built(QUINTREL_RENDERER_MODULE);
  const TPictureRenderer& renderer = PictureRenderer();
  const std::unique_ptr<TTextMeasure> measure(renderer.NewMeasure());
  ASSERT_NE(measure, nullptr);
  const TFontStyle font{.Size = 10};
  const double narrow = measure->Width("i", font);
  EXPECT_GT(narrow, 0);
  EXPECT_GT(measure->Width("Harbor City", font), 5 * narrow);

  TPicture picture;
  picture.Width = 100;
  picture.Height = 50;
  picture.Lines.push_back({.X1 = 10, .Y1 = 10, .X2 = 90, .Y2 = 10});
  std::string bytes;
  TDrawFailure failure;
  ASSERT_TRUE(renderer.Draw(picture, TPictureFormat::Png, 300, bytes, failure)) << failure.Message;
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  ASSERT_TRUE(renderer.Draw(picture, TPictureFormat::Pdf, 300, bytes, failure)) << failure.Message;
  EXPECT_TRUE(bytes.starts_with("%PDF-"));
  // A drawing failure comes back as the error's code and message: here an
  // image taller than Cairo draws.
  picture.Width = 1;
  picture.Height = 100000;
  EXPECT_FALSE(renderer.Draw(picture, TPictureFormat::Png, 16000, bytes, failure));
  EXPECT_EQ(failure.Code, kErrPictureNotDrawn);
  EXPECT_FALSE(failure.Message.empty());
}

// The path of the C++ runtime: a real library with no renderer in it.
std::string RuntimeLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&std::terminate), &info) == 0) return {};
  return info.dli_fname;
}

TEST_F(PictureLoaderTest, RefusesWhatIsNotTheRenderer) {
  testing::WriteFile("text.so", "not a library\n");
  const std::string runtime = RuntimeLibraryPath();
  ASSERT_FALSE(runtime.empty());
  struct TCase {
    std::string Path;
    std::string Why;  // a part of the message
  };
  const TCase cases[] = {
      {"missing/quintrel-render.so", "No such file"},
      {"text.so", "text.so"},
      {runtime, "it has no quintrel_picture_renderer"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const TScopedRendererPath path(c.Path);
    try {
      PictureRenderer();
      ADD_FAILURE() << "loaded";
    } catch (const TError& error) {
      EXPECT_EQ(error.Code(), kErrPictureNotDrawn);
      EXPECT_TRUE(error.Message().starts_with("Cannot draw the picture: the picture renderer " +
                                              c.Path + " cannot be used ("))
          << error.Message();
      EXPECT_NE(error.Message().find(c.Why), std::string::npos) << error.Message();
    }
  }
  // Nothing was kept of the failures: the built module still loads.
  const TScopedRendererPath built(QUINTREL_RENDERER_MODULE);
  EXPECT_NE(PictureRenderer().Draw, nullptr);
}

TEST(PictureLoader, LooksBesideTheRunningProgram) {
  const std::string path = DefaultRendererPath();
  const std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  EXPECT_TRUE(path.starts_with(folder + "/")) << path;
  EXPECT_TRUE(path.ends_with("/quintrel/quintrel-render.so")) << path;
}

}  // namespace
}  // namespace quintrel
