#include "app/fluid_library.h"

#include <dlfcn.h>

namespace qz {

std::unique_ptr<FluidLibrary> FluidLibrary::Open(std::string& problem) {
  // The versioned name is the one the runtime package installs; the plain
  // name is there too when the development files are.
  void* handle = nullptr;
  for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"}) {
    handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle) break;
  }
  if (!handle) {
    const char* why = ::dlerror();
    problem = "FluidSynth cannot be loaded (" + std::string(why ? why : "not found") +
              "); install libfluidsynth3";
    return nullptr;
  }
  auto library = std::make_unique<FluidLibrary>();
  bool complete = true;
#define QZ_FLUID_LOOKUP(name)                                                  \
  library->name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (!library->name) {                                                        \
    problem = "FluidSynth lacks " #name;                                       \
    complete = false;                                                          \
  }
  QZ_FLUID_FUNCTIONS(QZ_FLUID_LOOKUP)
#undef QZ_FLUID_LOOKUP
  ::dlclose(handle);  // RTLD_NODELETE keeps it mapped
  if (!complete) return nullptr;
  // Only looked up in the ALSA library already mapped as FluidSynth's; a
  // build without ALSA simply has none.
  if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
    library->snd_lib_error_set_handler =
        reinterpret_cast<decltype(library->snd_lib_error_set_handler)>(
            ::dlsym(alsa, "snd_lib_error_set_handler"));
    ::dlclose(alsa);
  }
  return library;
}

}  // namespace qz
