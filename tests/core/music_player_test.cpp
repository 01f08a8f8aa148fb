#include "core/music_player.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qz {
namespace {

using Commands = std::vector<std::string>;

// Records every command and answers "status Media mode" like a player: ""
// with nothing open, "playing" after play, and whatever the test sets as the
// state of an open track.
class RecordingMusic : public Music {
 public:
  std::string Command(const std::string& command) override {
    sent.push_back(command);
    if (command.starts_with("open ")) {
      open = true;
      mode = "stopped";
    }
    if (command == "close Media") open = false;
    if (command == "stop Media" && open) mode = "stopped";
    if (command == "play Media" || command == "play Media from 0") mode = "playing";
    if (command == "status Media mode") return open ? mode : "";
    return "";
  }
  Commands Take() { return std::exchange(sent, {}); }

  Commands sent;
  bool open = false;
  std::string mode;
};

Config Scenes() {
  Config config;
  config.BgmFile.Set(kSceneCastle, "/music/castle.mid");
  config.BgmFile.Set(kSceneTavern, "/music/tavern.mid");
  config.BgmFile.Set(kSceneInn, "/music/castle.mid");
  return config;  // every other scene is empty
}

TEST(MusicPlayerTest, SwitchingScenesClosesTheOldTrackAndOpensTheNew) {
  RecordingMusic music;
  MusicPlayer player(music);
  player.PlayScene(Scenes(), kSceneCastle);
  EXPECT_EQ(music.Take(), (Commands{"stop Media", "close Media", "stop Media", "close Media",
                                    "open \"/music/castle.mid\" alias Media", "play Media"}));
  EXPECT_EQ(player.CurrentBgm(), "/music/castle.mid");

  player.PlayScene(Scenes(), kSceneTavern);
  EXPECT_EQ(music.Take(), (Commands{"stop Media", "close Media", "stop Media", "close Media",
                                    "open \"/music/tavern.mid\" alias Media", "play Media"}));
  EXPECT_EQ(player.CurrentBgm(), "/music/tavern.mid");
}

TEST(MusicPlayerTest, TheSameFileStartsOverFromTheBeginning) {
  RecordingMusic music;
  MusicPlayer player(music);
  player.PlayScene(Scenes(), kSceneCastle);
  music.Take();
  // Another scene with the same file, and the same scene again: both restart.
  for (int16_t scene : {kSceneInn, kSceneCastle}) {
    player.PlayScene(Scenes(), scene);
    EXPECT_EQ(music.Take(), (Commands{"stop Media", "close Media",
                                      "open \"/music/castle.mid\" alias Media", "play Media"}))
        << "scene " << scene;
  }
}

TEST(MusicPlayerTest, AnEmptySceneStopsTheMusic) {
  // Scene 0, a scene whose key is present but empty, and scenes outside the table.
  for (long long scene : {0LL, static_cast<long long>(kSceneCamp), 50LL, 51LL, -1LL}) {
    RecordingMusic music;
    MusicPlayer player(music);
    player.PlayScene(Scenes(), kSceneTavern);
    music.Take();
    player.PlayScene(Scenes(), scene);
    EXPECT_EQ(music.Take(), (Commands{"stop Media", "close Media", "stop Media", "close Media"}))
        << "scene " << scene;
    EXPECT_EQ(player.CurrentBgm(), "");
    EXPECT_FALSE(music.open);
  }
}

TEST(MusicPlayerTest, PollingRestartsOnlyAStoppedTrack) {
  RecordingMusic music;
  MusicPlayer player(music);
  player.PlayScene(Scenes(), kSceneCastle);
  music.Take();

  player.PollMusic();  // still playing
  EXPECT_EQ(music.Take(), (Commands{"status Media mode"}));

  music.mode = "stopped";  // the track came to its end
  player.PollMusic();
  EXPECT_EQ(music.Take(), (Commands{"status Media mode", "play Media from 0"}));
  player.PollMusic();
  EXPECT_EQ(music.Take(), (Commands{"status Media mode"}));

  // After scene 0 nothing is open and polling sends nothing more.
  player.PlayScene(Scenes(), kSceneNone);
  music.Take();
  player.PollMusic();
  player.PollMusic();
  EXPECT_EQ(music.Take(), (Commands{"status Media mode", "status Media mode"}));
}

TEST(MusicPlayerTest, OnlyTheFirstSevenCharactersOfTheReplyCount) {
  struct Answer : Music {
    std::string reply;
    Commands sent;
    std::string Command(const std::string& command) override {
      sent.push_back(command);
      return command == "status Media mode" ? reply : "";
    }
  };
  const std::pair<std::string, bool> cases[] = {
      {"stopped", true}, {"stopped and more", true}, {"stoppe", false}, {"playing", false},
      {"", false},       {"Stopped", false},
  };
  for (const auto& [reply, restarts] : cases) {
    Answer music;
    music.reply = reply;
    MusicPlayer(music).PollMusic();
    EXPECT_EQ(music.sent.size(), restarts ? 2u : 1u) << '"' << reply << '"';
  }
}

}  // namespace
}  // namespace qz
