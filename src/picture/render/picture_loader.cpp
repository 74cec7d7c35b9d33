/*
 * Loads the picture renderer from a shared module with dlopen on first use, then caches it for
 * each path for the life of the program. PictureRenderer picks the path, either a test's override
 * from TScopedRendererPath or DefaultRendererPath. Load then opens the module, calls its entry
 * function and checks the result. One mutex guards both the override and the cache.
 */
#include "picture/render/picture_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "data/error.h"
#include "picture/render/picture_renderer.h"

namespace quintrel {

namespace {

constexpr char kEntryName[] = "quintrel_picture_renderer";

std::mutex& LoaderMutex() {
  static std::mutex mutex;
  return mutex;
}

// The path a test has set, or empty for the default.
std::string& PathOverride() {
  static std::string path;
  return path;
}

[[noreturn]] void NotLoaded(const std::string& path, const std::string& why) {
  throw TError::InputOutputWithMessage(
      kErrPictureNotDrawn,
      "Cannot draw the picture: the picture renderer " + path + " cannot be used (" + why + ")");
}

const TPictureRenderer& Load(const std::string& path) {
  // Never unloaded: the fonts and caches Pango keeps live as long as the
  // program, and a renderer handed out stays valid.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    std::string why = error != nullptr ? error : "it cannot be loaded";
    // The loader's message starts with the path, which ours already names.
    if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
    NotLoaded(path, why);
  }
  using TEntry = const TPictureRenderer* (*)();
  auto entry = reinterpret_cast<TEntry>(dlsym(handle, kEntryName));
  if (entry == nullptr) NotLoaded(path, std::string("it has no ") + kEntryName);
  const TPictureRenderer* renderer = entry();
  // A renderer from another build is refused by its version number, and any null pointer is
  // refused before it could be called.
  if (renderer == nullptr || renderer->Version != kPictureRendererVersion ||
      renderer->NewMeasure == nullptr || renderer->Draw == nullptr) {
    NotLoaded(path, "it was built for another version of this program");
  }
  return *renderer;
}

}  // namespace

std::string DefaultRendererPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the running program's path cannot be read, the module is looked for from the current
  // folder.
  const std::string folder = error ? "." : program.parent_path().string();
  return folder + "/" + QUINTREL_RENDERER_FROM_PROGRAM;
}

TScopedRendererPath::TScopedRendererPath(std::string path) {
  const std::lock_guard lock(LoaderMutex());
  previous_ = std::exchange(PathOverride(), std::move(path));
}

TScopedRendererPath::~TScopedRendererPath() {
  const std::lock_guard lock(LoaderMutex());
  PathOverride() = std::move(previous_);
}

const TPictureRenderer& PictureRenderer() {
  const std::lock_guard lock(LoaderMutex());
  static std::map<std::string, const TPictureRenderer*> loaded;
  const std::string path = PathOverride().empty() ? DefaultRendererPath() : PathOverride();
  const auto found = loaded.find(path);
  if (found != loaded.end()) return *found->second;
  // The lock stays held through Load, so two threads cannot load the same path at once.
  const TPictureRenderer& renderer = Load(path);
  loaded.emplace(path, &renderer);
  return renderer;
}

}  // namespace quintrel
