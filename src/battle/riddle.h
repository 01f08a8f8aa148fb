#pragma once
// The riddle of the dark man in the chest: a question, the answer typed,
// "final answer?", and a prize or a fee.

#include <string>
#include <string_view>

namespace qz {
struct Game;
class Ui;
}  // namespace qz

namespace qz::battle {

// Whether the typed answer is right for riddle 1..10: a kanji answer as typed,
// or a kana answer once the text is turned into full-width katakana
// (hiragana for riddle 5).
bool RiddleAnswered(int riddle, std::string_view typed);

// Hiragana and half-width katakana to full-width katakana, and the reverse
// (katakana to hiragana); everything else unchanged.
std::string ToKatakana(std::string_view text);
std::string ToHiragana(std::string_view text);

// The whole riddle, drawn with Dice(1, 10).
void AskRiddle(Game& game, Ui& ui);

}  // namespace qz::battle
