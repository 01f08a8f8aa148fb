#include "app/fluid_music.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/music_player.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

// A format-0 Standard MIDI File at 120 beats a minute and 96 ticks a beat:
// a piano plays middle C and E for one beat (half a second) together.
std::string OneBeatMidi() {
  const char kTrack[] =
      "\x00\xC0\x00"       // piano
      "\x00\x90\x3C\x64"   // C on
      "\x00\x90\x40\x64"   // E on
      "\x60\x80\x3C\x00"   // one beat later: C off
      "\x00\x80\x40\x00"   // E off
      "\x00\xFF\x2F\x00";  // end of track
  const std::string track(kTrack, sizeof kTrack - 1);
  std::string file{"MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14};
  file += "MTrk";
  file += std::string{"\x00\x00\x00", 3} + static_cast<char>(track.size());
  return file + track;
}

// FluidSynth dithers its output, so silence is a few parts in a hundred million.
constexpr float kSilence = 1e-4f;

std::string Open(const std::filesystem::path& path) {
  return "open \"" + path.string() + "\" alias Media";
}

FluidMusic::Options Headless() {
  FluidMusic::Options options;
  options.audio = false;
  return options;
}

TEST(FluidMusicTest, PlaysATrackToItsEndAndFromTheBeginningAgain) {
  TempFolder folder;
  folder.Write("町 の 曲.mid", OneBeatMidi());  // spaces and Japanese in the name
  FluidMusic music(Headless());

  EXPECT_EQ(music.Command("status Media mode"), "");  // nothing open yet
  music.Command(Open(folder / "町 の 曲.mid"));
  EXPECT_EQ(music.Command("status Media mode"), "stopped");  // opened, not started
  music.Command("play Media");
  EXPECT_EQ(music.Command("status Media mode"), "playing");

  const float loudest = music.Render(0.25);
  EXPECT_EQ(music.Command("status Media mode"), "playing");
  if (!music.soundfont().empty()) {
    EXPECT_GT(loudest, 0.01f) << music.soundfont();
  }

  music.Render(0.35);  // past the one beat
  EXPECT_EQ(music.Command("status Media mode"), "stopped");

  music.Command("play Media from 0");
  EXPECT_EQ(music.Command("status Media mode"), "playing");  // before the player has moved
  music.Render(0.1);
  EXPECT_EQ(music.Command("status Media mode"), "playing");
  music.Render(0.5);
  EXPECT_EQ(music.Command("status Media mode"), "stopped");
  // Long after the end (when the player itself reports done) it still says so.
  music.Render(4);
  EXPECT_EQ(music.Command("status Media mode"), "stopped");

  music.Command("play Media from 0");
  music.Render(0.1);
  music.Command("stop Media");
  EXPECT_EQ(music.Command("status Media mode"), "stopped");
  music.Command("close Media");
  EXPECT_EQ(music.Command("status Media mode"), "");
  music.Command("play Media");  // nothing open: ignored
  EXPECT_EQ(music.Command("status Media mode"), "");
}

TEST(FluidMusicTest, PollingKeepsTheSceneMusicLooping) {
  TempFolder folder;
  folder.Write("castle.mid", OneBeatMidi());
  FluidMusic music(Headless());
  MusicPlayer player(music);
  Config config;
  config.BgmFile.Set(kSceneCastle, (folder / "castle.mid").string());

  player.PlayScene(config, kSceneCastle);
  for (int lap = 0; lap < 3; ++lap) {
    music.Render(0.7);
    EXPECT_EQ(music.Command("status Media mode"), "stopped") << "lap " << lap;
    player.PollMusic();
    EXPECT_EQ(music.Command("status Media mode"), "playing") << "lap " << lap;
    if (!music.soundfont().empty()) {
      EXPECT_GT(music.Render(0.1), 0.01f) << "lap " << lap;
    }
  }

  player.PlayScene(config, kSceneNone);
  EXPECT_EQ(music.Command("status Media mode"), "");
}

TEST(FluidMusicTest, AFileThatCannotBePlayedIsSilence) {
  TempFolder folder;
  folder.Write("text.mid", "this is not music at all, only words");
  // A right header, then no track where one must be.
  folder.Write("broken.mid", std::string{"MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14} +
                                 "XXXX\x00\x00\x00\x04zzzz");
  folder.Write("empty.mid", "");
  const char* files[] = {"missing.mid", "text.mid", "broken.mid", "empty.mid"};
  for (const char* name : files) {
    FluidMusic music(Headless());
    music.Command(Open(folder / name));
    music.Command("play Media");
    music.Render(0.5);
    EXPECT_EQ(music.Command("status Media mode"), "") << name;
    music.Command("play Media from 0");
    music.Render(0.5);
    EXPECT_EQ(music.Command("status Media mode"), "") << name;
    EXPECT_LT(music.Render(0.2), kSilence) << name;
  }
}

TEST(FluidMusicTest, MalformedCommandsAreIgnored) {
  TempFolder folder;
  folder.Write("a.mid", OneBeatMidi());
  FluidMusic music(Headless());
  const std::string commands[] = {
      "open " + (folder / "a.mid").string() + " alias Media",  // no quotes
      "open \"" + (folder / "a.mid").string() + "\" alias Other",
      "open \"\" alias Media",
      "open \" alias Media",
      "",
      "play",
      "PLAY MEDIA",
  };
  for (const std::string& command : commands) {
    EXPECT_EQ(music.Command(command), "") << command;
    EXPECT_EQ(music.Command("status Media mode"), "") << command;
  }
}

TEST(FluidMusicTest, WithoutASoundfontTheTrackStillRunsSilently) {
  TempFolder folder;
  folder.Write("a.mid", OneBeatMidi());
  FluidMusic::Options options = Headless();
  options.soundfontPlaces = {folder / "no-such.sf2", folder.path()};
  FluidMusic music(options);
  music.Command(Open(folder / "a.mid"));
  music.Command("play Media");
  EXPECT_LT(music.Render(0.3), kSilence);
  EXPECT_EQ(music.Command("status Media mode"), "playing");
  music.Render(0.4);
  EXPECT_EQ(music.Command("status Media mode"), "stopped");
  EXPECT_TRUE(music.soundfont().empty());
}

TEST(FluidMusicTest, TheDefaultPlayerAnswersWithOrWithoutASoundDevice) {
  TempFolder folder;
  folder.Write("a.mid", OneBeatMidi());
  const auto start = std::chrono::steady_clock::now();
  {
    FluidMusic music;  // the sound card, when the machine has one
    for (int i = 0; i < 3; ++i) {
      music.Command("stop Media");
      music.Command("close Media");
      music.Command(Open(folder / "a.mid"));
      music.Command("play Media");
      const std::string status = music.Command("status Media mode");
      EXPECT_TRUE(status == "playing" || status == "stopped") << status;
    }
    music.Command("stop Media");
    EXPECT_EQ(music.Command("status Media mode"), "stopped");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Runs `what` with the process's standard error going to a file; returns
// the lines written there.
std::vector<std::string> TerminalLines(const std::function<void()>& what) {
  TempFolder folder;
  const std::string path = (folder / "stderr.txt").string();
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, 2);
  ::close(file);
  what();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(FluidMusicTest, TheSoundDevicesTriedSayNothingOrOneLine) {
  TempFolder folder;
  folder.Write("a.mid", OneBeatMidi());
  FluidMusic music;  // the sound card, when the machine has one
  std::vector<std::string> lines = TerminalLines([&] { music.Command(Open(folder / "a.mid")); });
  // A machine without a soundfont hears of that too, on a line of its own.
  std::erase_if(lines, [](const std::string& line) {
    return line.find("no General MIDI soundfont") != std::string::npos;
  });
  if (music.soundDeviceOpen()) {
    EXPECT_TRUE(lines.empty()) << lines.front();
  } else {
    ASSERT_EQ(lines.size(), 1u) << lines.front() << "\n" << lines.back();
    EXPECT_NE(lines.front().find("no sound device"), std::string::npos) << lines.front();
  }
}

}  // namespace
}  // namespace qz
