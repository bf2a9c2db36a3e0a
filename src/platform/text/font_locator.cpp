#include "platform/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace swell {

namespace {

// fontconfig, opened with dlopen on the first font lookup: a run that draws
// no text never reads the font configuration or loads its XML parser.
struct FontconfigLibrary {
  decltype(&FcInit) Init;
  decltype(&FcConfigGetCurrent) ConfigGetCurrent;
  decltype(&FcPatternCreate) PatternCreate;
  decltype(&FcPatternDestroy) PatternDestroy;
  decltype(&FcPatternAddString) PatternAddString;
  decltype(&FcPatternAddInteger) PatternAddInteger;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternGetInteger) PatternGetInteger;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcFontMatch) FontMatch;
};

const FontconfigLibrary* OpenFontconfig() {
  SharedLibrary lib("fontconfig", {"libfontconfig.so.1", "libfontconfig.so"});
  static FontconfigLibrary fc;
  lib.Bind("FcInit", fc.Init);
  lib.Bind("FcConfigGetCurrent", fc.ConfigGetCurrent);
  lib.Bind("FcPatternCreate", fc.PatternCreate);
  lib.Bind("FcPatternDestroy", fc.PatternDestroy);
  lib.Bind("FcPatternAddString", fc.PatternAddString);
  lib.Bind("FcPatternAddInteger", fc.PatternAddInteger);
  lib.Bind("FcPatternGetString", fc.PatternGetString);
  lib.Bind("FcPatternGetInteger", fc.PatternGetInteger);
  lib.Bind("FcConfigSubstitute", fc.ConfigSubstitute);
  lib.Bind("FcDefaultSubstitute", fc.DefaultSubstitute);
  lib.Bind("FcFontMatch", fc.FontMatch);
  if (!lib.Ok()) {
    Log::Error("text: " + lib.Problem() + "; no font files can be found");
    return nullptr;
  }
  return &fc;
}

const FontconfigLibrary* LoadFontconfig() {
  static const FontconfigLibrary* const fc = OpenFontconfig();
  return fc;
}

std::string MatchFile(const FontconfigLibrary& fc, FcConfig* config, const std::string& family,
                      int weight) {
  FcPattern* pattern = fc.PatternCreate();
  fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc.PatternAddInteger(pattern, FC_WEIGHT, weight);
  fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fc.ConfigSubstitute(config, pattern, FcMatchPattern);
  fc.DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.FontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  int matchedWeight = 0;
  if (match != nullptr && fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    fc.PatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    // A request for bold that comes back regular is no bold face.
    if (weight < FC_WEIGHT_BOLD || matchedWeight >= FC_WEIGHT_DEMIBOLD) {
      path = reinterpret_cast<const char*>(file);
    }
  }
  if (match != nullptr) fc.PatternDestroy(match);
  fc.PatternDestroy(pattern);
  return path;
}

}  // namespace

FontFiles LocateFontFiles(const std::string& family) {
  FontFiles files;
  const FontconfigLibrary* fc = LoadFontconfig();
  if (fc == nullptr || fc->Init() == FcFalse) return files;
  FcConfig* config = fc->ConfigGetCurrent();
  files.regular = MatchFile(*fc, config, family, FC_WEIGHT_REGULAR);
  files.bold = MatchFile(*fc, config, family, FC_WEIGHT_BOLD);
  if (files.bold.empty()) files.bold = files.regular;
  return files;
}

}  // namespace swell
