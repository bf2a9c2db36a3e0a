/*
 * Turns the program's arguments into one AppOptions or an error text for the user. A command word
 * counts only as the first argument: prefs, balance and skin keep nearly everything after them for
 * their own parsers and return at once, while validate and dump go on into the shared option loop.
 * The loop stops at the first bad option, and rules that join several options are checked after
 * it, so the order of options does not matter to them. The small parsers accept a value only when
 * its whole text is used up.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "app/headless_steps.h"
#include "bots/profiles/player_model.h"

namespace swell {

// The ranges and defaults in this text are typed by hand, so a changed limit in ParseCommandLine
// has to be changed here too.
const char* UsageText() {
  return R"(Usage:
  swellsprint [options]              play (a window; --headless for none)
  swellsprint validate [--assets DIR] check every scene and template of the build
  swellsprint dump --scene NAME      print a scene as it loads (every registered field)
  swellsprint prefs dump|get KEY|set KEY int|float|string VALUE|delete KEY|reset [--data-dir DIR]
  swellsprint balance --runs N --out DIR [...]   a bot farm's balancing report (balance --help)
  swellsprint skin make-usable|remove-colliders FILE | icons   prepare skins (swellsprint skin --help)
  swellsprint --help | --version

Options:
  --headless          run without window, GPU or sound, at a fixed time step
  --scene NAME        start in this scene (default: the first of the build)
  --frames N          stop after N frames
  --dt SECONDS        fixed time step of a headless run, 0.0001 to 0.1 (default 1/60)
  --seed N            seed of the random source (default 1)
  --data-dir DIR      where the save and screenshots live
  --assets DIR        the game data folder
  --trace FILE        write game events as JSON lines
  --input FILE        feed touches and keys from a script
  --record FILE       write the run's touches, keys and window events as an input script
  --autoplay          a bot plays the level through the touch input (--bot sharp)
  --bot PROFILE       a player model plays the level through the touch input:
                      hands-free (taps to start, never steers), casual, sharp
  --until-result      stop one second after the level's result and print it (a bot's or --input's race);
                      a bot's race not ended 180 s after its start is stopped with result none
  --demo              the headless demo (a bot plays one level)
  --level N           play layout N (0 = the first); the stored level stays as it is
  --trace-positions K every K frames, trace each runner's position (runner.pos)
  --levels N          a bot plays N levels one after another, pressing Next or Retry
                      and waiting through the ad break; one line per level, then a summary
  --size WxH          screen size in pixels (default 540x960): the window, or a headless layout
  --screenshot FILE   headless: draw the last frame offscreen and write it as a PNG
  --timings           at exit, print where start-up time went and frame statistics (stderr)
  --shop              start with the skin shop open (window or headless)
  --safe-area TOP,BOTTOM  pixels at the top and bottom of the screen that the UI keeps
                      out of (a notch, a status bar, a home bar); default 0,0

Debug scenes (--scene NAME):
  CashTest            cash icons: Space sends 50 from the cube, Return adds 50, S commits
)";
}

namespace {
// Both tests are needed: from_chars stops at the first character it can't use, so "12x" reads as
// 12 without an error and only the end pointer gives it away. Empty text, a leading space or plus
// sign and a number too big for long long fail as well.
bool ParseInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}
// Two whole numbers joined by `separator`, each from `lo` to `hi`.
bool ParsePair(const std::string& s, char separator, long long lo, long long hi, int& first,
               int& second) {
  // Splits at the first separator; in "1x2x3" the second part is "2x3", which ParseInt refuses.
  const size_t at = s.find(separator);
  long long a = 0, b = 0;
  if (at == std::string::npos || !ParseInt(s.substr(0, at), a) || !ParseInt(s.substr(at + 1), b))
    return false;
  if (a < lo || b < lo || a > hi || b > hi) return false;
  // Written only once both numbers are in range, so a refused pair leaves the caller's values as
  // they were.
  first = static_cast<int>(a);
  second = static_cast<int>(b);
  return true;
}
// "WxH" with each side 16..8192 pixels.
bool ParseSize(const std::string& s, int& width, int& height) {
  return ParsePair(s, 'x', 16, 8192, width, height);
}
// "TOP,BOTTOM" in whole pixels, each 0 or more.
bool ParseSafeArea(const std::string& s, int& top, int& bottom) {
  return ParsePair(s, ',', 0, 8192, top, bottom);
}
bool ParseFloat(const std::string& s, float& out) {
  // strtof reads "inf" and "nan" and turns an overflow into infinity, hence the finite test.
  // Unlike ParsePair, this sets the output even when it returns false.
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

// On success the error text is empty; on failure there are no options, only the message.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions o;
  size_t i = 0;
  if (!args.empty()) {
    if (args[0] == "validate") {
      o.command = AppOptions::Command::Validate;
      i = 1;
    } else if (args[0] == "dump") {
      o.command = AppOptions::Command::Dump;
      i = 1;
    } else if (args[0] == "prefs") {
      o.command = AppOptions::Command::Prefs;
      // Everything after "prefs" belongs to it, except the data and assets folders.
      for (size_t k = 1; k < args.size(); ++k) {
        // As the last word a folder option has no value and stays with the command's own
        // arguments. For example, "prefs get Money --assets data" leaves "get" and "Money" in
        // prefsArgs and "data" in assetsDir.
        if ((args[k] == "--data-dir" || args[k] == "--assets") && k + 1 < args.size()) {
          (args[k] == "--data-dir" ? o.dataDir : o.assetsDir) = args[k + 1];
          ++k;
        } else {
          o.prefsArgs.push_back(args[k]);
        }
      }
      // Returns before the shared loop, which would refuse words such as "get" as unknown options.
      return {o, ""};
    } else if (args[0] == "balance" || args[0] == "skin") {
      // Everything after the command is its own, except the assets folder.
      const bool balance = args[0] == "balance";
      o.command = balance ? AppOptions::Command::Balance : AppOptions::Command::Skin;
      std::vector<std::string>& rest = balance ? o.balanceArgs : o.skinArgs;
      for (size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "--assets" && k + 1 < args.size()) {
          o.assetsDir = args[++k];
        } else {
          // A --data-dir lands here too, unlike with prefs, and is left for the command to read.
          rest.push_back(args[k]);
        }
      }
      return {o, ""};
    }
  }
  // Starts at 1 after validate or dump, so that the command word is not read as an option.
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index past the value it takes. The next word is taken whatever it looks
    // like, so "--level -1" reaches the range check instead of counting as a missing value.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a later bad option still gives an error, and the last of
      // --help and --version wins.
      o.command = AppOptions::Command::Help;
    } else if (a == "--version") {
      o.command = AppOptions::Command::Version;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--bot") {
      if (!value(o.bot)) return {std::nullopt, "--bot needs a profile: " + PlayerModelList()};
      // The model is made only to learn whether the name is known, and is dropped again; the
      // options keep just the name.
      if (!MakePlayerModel(o.bot, 0)) {
        return {std::nullopt,
                "unknown --bot profile '" + o.bot + "' (profiles: " + PlayerModelList() + ")"};
      }
    } else if (a == "--until-result") {
      o.untilResult = true;
    } else if (a == "--timings") {
      o.timings = true;
    } else if (a == "--shop") {
      o.shop = true;
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return {std::nullopt, "--scene needs a scene name"};
    } else if (a == "--frames") {
      long long n = 0;
      // The range is checked while the number is still a long long, so the cast to int below can't
      // cut it short.
      if (!value(v) || !ParseInt(v, n) || n < 0 || n > 100000000) {
        return {std::nullopt, "--frames needs a whole number of frames"};
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--dt") {
      // The limits come from shared constants but the message spells them out, so the two have to
      // change together.
      if (!value(v) || !ParseFloat(v, o.dt) || o.dt < kMinRunStep || o.dt > kMaxRunStep) {
        return {std::nullopt, "--dt needs a time step in seconds from 0.0001 to 0.1"};
      }
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 0)
        return {std::nullopt, "--seed needs a whole number"};
      // The number passed through a signed long long, so the largest seed is 9223372036854775807,
      // not the full unsigned range.
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return {std::nullopt, "--data-dir needs a folder"};
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return {std::nullopt, "--assets needs a folder"};
    } else if (a == "--trace") {
      if (!value(o.tracePath)) return {std::nullopt, "--trace needs a file name"};
    } else if (a == "--input") {
      if (!value(o.inputScript)) return {std::nullopt, "--input needs a file name"};
    } else if (a == "--levels") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000) {
        return {std::nullopt, "--levels needs a number of levels (1 or more)"};
      }
      o.levels = static_cast<int>(n);
    } else if (a == "--record") {
      if (!value(o.recordPath)) return {std::nullopt, "--record needs a file name"};
    } else if (a == "--level") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 0 || n > 1000000) {
        return {std::nullopt, "--level needs a layout number (0 or more)"};
      }
      o.level = static_cast<int>(n);
    } else if (a == "--trace-positions") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000000) {
        return {std::nullopt, "--trace-positions needs a whole number of frames (1 or more)"};
      }
      o.tracePositions = static_cast<int>(n);
    } else if (a == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height)) {
        return {std::nullopt,
                "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), e.g. 540x960"};
      }
    } else if (a == "--safe-area") {
      if (!value(v) || !ParseSafeArea(v, o.safeTop, o.safeBottom)) {
        return {std::nullopt,
                "--safe-area needs TOP,BOTTOM in whole pixels (0 or more), e.g. 96,64"};
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath) || o.screenshotPath.empty())
        return {std::nullopt, "--screenshot needs a file name"};
    } else {
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  // Naming sharp next to --autoplay is allowed, as both ask for the same bot; "--autoplay --bot
  // casual" is refused.
  if (o.autoplay && !o.bot.empty() && o.bot != "sharp") {
    return {std::nullopt, "--autoplay is --bot sharp: give one profile"};
  }
  // Measured against the final height, so --size may come before or after --safe-area. At a height
  // of 960 the limit is 480: "300,180" passes and "300,181" does not.
  if (o.safeTop + o.safeBottom > o.height / 2) {
    return {std::nullopt,
            "--safe-area leaves too little of the screen: TOP + BOTTOM must be at most half the "
            "height"};
  }
  // Tested here because --scene may stand anywhere after the command word.
  if (o.command == AppOptions::Command::Dump && o.scene.empty()) {
    return {std::nullopt, "dump needs --scene NAME"};
  }
  return {o, ""};
}

}  // namespace swell
