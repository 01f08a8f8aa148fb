/*
 * Checks the scripted Ui used by tests. Its answers come from separate queues for texts, yes/no
 * answers and choices. Every prompt it shows is recorded in messages, with SelectCharacter prompts
 * prefixed "[select] ". A question with no answer left, or an answer still queued when the Ui
 * ends, is reported as a nonfatal test failure.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(ScriptedUiTest, AnswersFromItsQueuesAndRecordsWhatWasShown) {
  testing::ScriptedUi ui;
  ui.texts = {"アッシュール"};
  ui.yesNo = {true, false};
  ui.choices = {3};
  // Answers come from the queue for their kind, so the text answer wins over the default "x".
  EXPECT_EQ(ui.ShowInpBox("", "名前は？", kInpModeText, "x"), "アッシュール");
  EXPECT_TRUE(ui.AskYesNo("よろしいですか？"));
  EXPECT_FALSE(ui.AskYesNo("本当に？"));
  ui.ShowMessage("さようなら");
  EXPECT_EQ(ui.SelectCharacter(1, "誰が？"), 3);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"名前は？", "よろしいですか？", "本当に？",
                                                   "さようなら", "[select] 誰が？"}));
}

TEST(ScriptedUiTest, AQuestionWithoutAnAnswerFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        testing::ScriptedUi ui;
        EXPECT_EQ(ui.ChooseFromList({"どれ？", "a"}), -1);
      },
      "no answer left");
}

TEST(ScriptedUiTest, AnAnswerNeverAskedForFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        testing::ScriptedUi ui;
        ui.yesNo = {true};
        ui.choices = {2};
        EXPECT_EQ(ui.SelectCharacter(1, "誰が？"), 2);
      },
      "answers never asked for: yes");
  // A fresh Ui put over a used one checks what the used one was left with.
  testing::ScriptedUi ui;
  ui.texts = {"アッシュール"};
  // Assigning over a used Ui reports the answers it still held, then leaves the queues empty.
  EXPECT_NONFATAL_FAILURE(ui = testing::ScriptedUi{}, "never asked for: text \"アッシュール\"");
  EXPECT_TRUE(ui.texts.empty());
}

}  // namespace
}  // namespace qz
