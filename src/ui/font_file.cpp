#include "ui/font_file.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace quintrel {

namespace {

template <typename T, void (*Destroy)(T*)>
struct TFcDeleter {
  void operator()(T* object) const { Destroy(object); }
};
using TConfig = std::unique_ptr<FcConfig, TFcDeleter<FcConfig, FcConfigDestroy>>;
using TPattern = std::unique_ptr<FcPattern, TFcDeleter<FcPattern, FcPatternDestroy>>;
using TObjectSet = std::unique_ptr<FcObjectSet, TFcDeleter<FcObjectSet, FcObjectSetDestroy>>;
using TFontSet = std::unique_ptr<FcFontSet, TFcDeleter<FcFontSet, FcFontSetDestroy>>;

const FcChar8 kCacheOnlyConfig[] =
    "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

const FcChar8* FcText(const std::string& text) {
  return reinterpret_cast<const FcChar8*>(text.c_str());
}

}  // namespace

std::optional<std::string> FindFontFile(const std::string& family,
                                        const std::vector<std::string>& folders) {
  // No rules and no font folders of the system's, only the folders below and
  // the user's cache folder, where every program's fontconfig keeps what it
  // learnt of a folder's fonts; without one fontconfig complains on stderr.
  const TConfig config(FcConfigCreate());
  if (!config) return std::nullopt;
  FcConfigParseAndLoadFromMemory(config.get(), kCacheOnlyConfig, FcFalse);
  for (const std::string& folder : folders) {
    FcConfigAppFontAddDir(config.get(), FcText(folder));  // false for a missing folder
  }
  const TPattern pattern(FcPatternCreate());
  const TObjectSet objects(FcObjectSetBuild(FC_FILE, nullptr));
  if (!pattern || !objects) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, FcText(family));
  const TFontSet fonts(FcFontList(config.get(), pattern.get(), objects.get()));
  if (!fonts) return std::nullopt;

  std::vector<std::string> files;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
      files.emplace_back(reinterpret_cast<const char*>(file));
    }
  }
  if (files.empty()) return std::nullopt;
  return *std::min_element(files.begin(), files.end());
}

}  // namespace quintrel
