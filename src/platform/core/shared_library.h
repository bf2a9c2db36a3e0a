#pragma once
// A shared library opened at run time (dlopen) and the functions looked up in
// it, for the libraries a run may never need (SDL and its satellites,
// fontconfig): linking them would make every run, headless ones included,
// load and relocate them and everything they pull in before main.
//
//   SharedLibrary lib("SDL2", {"libSDL2-2.0.so.0", "libSDL2.so"});
//   SWELL_BIND(lib, SDL_Init, table.Init);
//   if (!lib.Ok()) Log::Error("... " + lib.Problem());
//
// The library stays loaded for the rest of the process, like a linked one.
//
// The browser build has no shared libraries: everything is linked into the
// program, SharedLibrary always "opens", and SWELL_BIND takes the linked
// function itself (a name-only Bind finds nothing there).
#include <initializer_list>
#include <string>

namespace swell {

class SharedLibrary {
 public:
  // Opens the first file of `files` that loads; `name` is what Problem() calls it.
  SharedLibrary(const char* name, std::initializer_list<const char*> files);

  // Looks a function up; a missing one is remembered for Problem().
  template <class F>
  void Bind(const char* symbol, F& out) {
    out = reinterpret_cast<F>(Symbol(symbol));
  }

  // True when the library opened and every bound function was found.
  bool Ok() const { return problem_.empty(); }
  // Why not: "SDL2 cannot be loaded (reason)" or "SDL2 lacks SDL_Foo, SDL_Bar".
  const std::string& Problem() const { return problem_; }

 private:
  void* Symbol(const char* symbol);

  const char* name_;
#if !defined(__EMSCRIPTEN__)
  void* handle_ = nullptr;
#endif
  std::string missing_;
  std::string problem_;
};

}  // namespace swell

#if defined(__EMSCRIPTEN__)
#define SWELL_BIND(lib, symbol, out) ((out) = &symbol, (void)(lib))
#else
#define SWELL_BIND(lib, symbol, out) (lib).Bind(#symbol, out)
#endif
