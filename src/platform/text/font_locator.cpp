#include "platform/text/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace swell {

namespace {

std::string MatchFile(FcConfig* config, const std::string& family, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  int matchedWeight = 0;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    // A request for bold that comes back regular is no bold face.
    if (weight < FC_WEIGHT_BOLD || matchedWeight >= FC_WEIGHT_DEMIBOLD) {
      path = reinterpret_cast<const char*>(file);
    }
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

FontFiles LocateFontFiles(const std::string& family) {
  FontFiles files;
  if (FcInit() == FcFalse) return files;
  FcConfig* config = FcConfigGetCurrent();
  files.regular = MatchFile(config, family, FC_WEIGHT_REGULAR);
  files.bold = MatchFile(config, family, FC_WEIGHT_BOLD);
  if (files.bold.empty()) files.bold = files.regular;
  return files;
}

}  // namespace swell
