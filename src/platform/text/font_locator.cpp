#include "platform/text/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>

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

// Fills `problem` instead of logging: a look-up may run on another thread.
const FontconfigLibrary* OpenFontconfig(std::string& problem) {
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
    problem = "text: " + lib.Problem() + "; no font files can be found";
    return nullptr;
  }
  return &fc;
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

struct LookUp {
  FontFiles files;
  std::string problem;  // logged by the thread that takes the answer
};

// Why fontconfig did not open ("" when it did).
std::string& OpenProblem() {
  static std::string problem;
  return problem;
}

LookUp Look(const std::string& family) {
  static const FontconfigLibrary* const fc = OpenFontconfig(OpenProblem());
  LookUp result;
  if (fc == nullptr) {
    result.problem = OpenProblem();
    return result;
  }
  if (fc->Init() == FcFalse) return result;
  FcConfig* config = fc->ConfigGetCurrent();
  result.files.regular = MatchFile(*fc, config, family, FC_WEIGHT_REGULAR);
  result.files.bold = MatchFile(*fc, config, family, FC_WEIGHT_BOLD);
  if (result.files.bold.empty()) result.files.bold = result.files.regular;
  return result;
}

struct Prefetch {
  std::mutex mutex;
  std::string family;
  std::future<LookUp> answer;
};

Prefetch& Prefetched() {
  // Made first, so it is destroyed after the prefetch (whose destructor waits
  // for a look-up still running at exit).
  OpenProblem();
  static Prefetch prefetch;
  return prefetch;
}

}  // namespace

void PrefetchFontFiles(const std::string& family) {
  Prefetch& p = Prefetched();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.answer.valid()) return;
  p.family = family;
  p.answer = std::async(std::launch::async, [family] {
    LookUp result = Look(family);
    // SDL_ttf and the font libraries it pulls in load here too; the handle stays
    // open, so opening it again for the first font is immediate.
    SharedLibrary("SDL_ttf", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
    return result;
  });
}

FontFiles LocateFontFiles(const std::string& family) {
  LookUp result;
  {
    Prefetch& p = Prefetched();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.answer.valid() && p.family == family) {
      result = p.answer.get();
    } else {
      result = Look(family);
    }
  }
  static bool reported = false;  // once per run, like the other libraries' errors
  if (!result.problem.empty() && !reported) {
    reported = true;
    Log::Error(result.problem);
  }
  return result.files;
}

}  // namespace swell
