#pragma once
// FluidSynth, opened with dlopen when the first track is opened instead of
// linked to the program: its library pulls in some forty more (SDL, the sound
// servers, the codecs), and mapping them before main() would double the time
// the title takes to appear, for a player who may have turned music off.
// The functions keep their own names and the types of fluidsynth.h.

#include <fluidsynth.h>

#include <memory>
#include <string>

namespace qz {

#define QZ_FLUID_FUNCTIONS(X)                                                                      \
  X(fluid_set_log_function)                                                                        \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setstr) \
      X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_system_reset)   \
          X(fluid_synth_write_float) X(new_fluid_player) X(delete_fluid_player)                    \
              X(fluid_player_set_tick_callback) X(fluid_player_add_mem) X(fluid_player_play)       \
                  X(fluid_player_stop) X(fluid_player_seek) X(fluid_player_get_status)             \
                      X(fluid_player_get_current_tick) X(fluid_player_get_total_ticks)             \
                          X(new_fluid_audio_driver) X(delete_fluid_audio_driver)

// ALSA's error handler, as its library declares it. Its default prints to
// the terminal, a dozen lines for a machine without a sound card.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);

struct FluidLibrary {
#define QZ_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
  QZ_FLUID_FUNCTIONS(QZ_FLUID_MEMBER)
#undef QZ_FLUID_MEMBER

  // snd_lib_error_set_handler of the ALSA library FluidSynth brought in; null
  // when it has none. A null handler puts ALSA's own back.
  int (*snd_lib_error_set_handler)(AlsaErrorHandler handler) = nullptr;

  // The library with every function found, or null with the reason in
  // problem. The library stays mapped for the rest of the run: its audio
  // threads and exit handlers must not lose their code.
  static std::unique_ptr<FluidLibrary> Open(std::string& problem);
};

}  // namespace qz
