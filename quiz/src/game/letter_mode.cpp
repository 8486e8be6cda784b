/*
 * Moves letters between the tiles the player picks from and the answer fields, and carries out the
 * letter hints on the same two lists. A click fills the first empty field and stores a reference
 * to its tile, which Clear later follows to give the tile back. Revealed letters are locked into
 * fields without such a reference, so clearing passes them by. The hints first clear the player's
 * own letters; revealing then consumes rightLetters from the front, while removing wrong letters
 * works on a copy.
 */
#include "quiz/game/letter_mode.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/ui_image.hpp"
#include "quiz/game/game_access.hpp"
#include "quiz/game/level_frontend_controller.hpp"
#include "quiz/game/level_state_controller.hpp"
#include "quiz/menus/theme_color.hpp"

namespace PictureQuiz {
namespace {

constexpr float kDimStep = 0.5f;

void Play(engine::GameObject& object, const std::string& state) {
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->Play(state);
}

void SetInteractable(Letter& letter, bool on) {
  if (auto* button = letter.gameObject().GetComponent<engine::Button>()) button->interactable = on;
}

// A tile without a button counts as interactable.
bool Interactable(const Letter& letter) {
  const auto* button = letter.gameObject().GetComponent<engine::Button>();
  return !button || button->interactable;
}

// Only the first byte is compared. The cast to unsigned char is needed because tolower is
// undefined for negative values other than EOF.
char LowerChar(const std::string& text) {
  return text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
}

bool IsGap(char c) { return c == ' ' || c == '_'; }

LetterField* FirstEmpty(LetterFields& fields) {
  for (auto& ref : fields)
    if (auto* field = ref.Get(); field && field->isEmpty) return field;
  return nullptr;
}

void SetFieldText(LetterField& field, const std::string& value) {
  if (auto* label = field.text.Get()) label->text = value;
}

// The dimming alpha rule of the hint buttons, run again each time a theme colour is applied.
void ShiftAlpha(engine::Button& button, bool dim) {
  auto* image = button.gameObject().GetComponent<engine::Image>();
  if (!image) return;
  // The thresholds make repeats harmless: dimming takes 1.0 to 0.5, a second dimming finds 0.5 and
  // changes nothing, and enabling brings it back to 1.0.
  if (dim && image->color.a > 0.9f) image->color.a -= kDimStep;
  if (!dim && image->color.a <= 0.5f) image->color.a += kDimStep;
}

void Dimmed(engine::Button& button, bool dim) {
  Play(button.gameObject(), dim ? "FadeOut" : "FadeIn");
  button.interactable = !dim;
  ShiftAlpha(button, dim);
  // The callback keeps the dim value of this call, so a theme colour applied later gets the alpha
  // that belongs to the button's state.
  if (auto* holder = button.gameObject().GetComponent<SpriteColor>()) {
    const engine::Ref<engine::Button> again(button);
    holder->SetColorApplied([again, dim] {
      if (auto* b = again.Get()) ShiftAlpha(*b, dim);
    });
  }
}

}  // namespace

void LetterField::Describe(engine::ClassBuilder<LetterField>& c) {
  c.Name("LetterField").Method("OnRightAnswer", &LetterField::OnRightAnswer).Method("OnWrongAnswer", &LetterField::OnWrongAnswer);
}

void LetterField::OnRightAnswer() { Play(gameObject(), "letterRight"); }
void LetterField::OnWrongAnswer() { Play(gameObject(), "letterWrong"); }

void LetterField::OnBeginDrag(const engine::PointerEventData& /*eventData*/) {}

void LetterField::OnDrag(const engine::PointerEventData& eventData) {
  // A horizontal swipe in either direction clears the fields once; isDragged blocks further clears
  // until the drag ends.
  if (isDragged || std::abs(eventData.position.x - eventData.pressPosition.x) <= kSwipeClearPixels) return;
  isDragged = true;
  if (auto* screen = LevelFrontendController::Instance->Get()) Utils::ClearAll(screen->letterFieldsList);
}

void LetterField::OnEndDrag(const engine::PointerEventData& /*eventData*/) { isDragged = false; }

void Utils::LetterClick(Letter& letter, LetterFields& list) {
  if (*LevelStateController::isPaused) return;
  LetterField* field = FirstEmpty(list);
  if (!field) return;
  Play(letter.gameObject(), "FadeOut");
  SetInteractable(letter, false);
  SetFieldText(*field, letter.letter());
  field->isEmpty = false;
  field->letterReference = engine::Ref<Letter>(letter);
  // Only one field may carry isLast, since ClearField acts on the first one it finds.
  for (auto& ref : list)
    if (auto* other = ref.Get()) other->isLast = false;
  field->isLast = true;
  auto* row = field->gameObject().transform().parent();
  LevelStateController::TryToEducate(LocalizationItemType::education_clear, row ? &row->gameObject() : &field->gameObject());
  PlaySound("blup");
}

void Utils::Clear(LetterField& item) {
  auto* letter = item.letterReference.Get();
  // A field with no tile reference is left alone, which is what protects revealed letters.
  if (item.isEmpty || !letter) return;
  Play(letter->gameObject(), "FadeIn");
  SetInteractable(*letter, true);
  SetFieldText(item, "");
  item.isEmpty = true;
  item.letterReference = {};
  item.isLast = false;
}

void Utils::ClearAll(LetterFields& list) {
  for (auto& ref : list)
    if (auto* field = ref.Get(); field && field->letterReference && !field->isLocked) Clear(*field);
  PlaySound("delete");
}

void Utils::ClearField(LetterFields& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* field = list[i].Get();
    if (!field || !field->isLast || !field->letterReference) continue;
    PlaySound("delete");
    Clear(*field);
    // Passing the mark to the left lets repeated calls delete backwards: once index 3 is cleared,
    // index 2 is next.
    if (i > 0)
      if (auto* before = list[i - 1].Get()) before->isLast = true;
    return;
  }
}

// Looks for a tile that matches the front of rightLetters and uses it up, at most one per call.
// Letters in the queue must be lower case, as only the tile's letter is folded. False means that
// no tile matched, though a leading gap may still have been removed.
bool Utils::RevealLetter(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters) {
  for (auto& ref : letters) {
    if (rightLetters.empty()) break;
    auto* tile = ref.Get();
    if (!tile) continue;
    // Drops one gap per tile visited. With the queue "_a" and the tiles b and a, the gap goes at b
    // and the letter is matched at a.
    if (IsGap(rightLetters.front())) rightLetters.erase(rightLetters.begin());
    if (rightLetters.empty()) continue;
    if (LowerChar(tile->letter()) != rightLetters.front()) continue;
    rightLetters.erase(rightLetters.begin());
    Play(tile->gameObject(), "FadeOut");
    SetInteractable(*tile, false);
    if (LetterField* field = FirstEmpty(fields)) {
      SetFieldText(*field, tile->letter());
      field->isLocked = true;
      field->isEmpty = false;
    }
    if (auto* label = tile->textField.Get()) label->text.clear();
    return true;
  }
  return false;
}

void Utils::RevealOneLetter(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters) {
  // Clearing first returns the player's tiles and frees their fields, so the revealed letter lands
  // in the first field that is not locked.
  ClearAll(fields);
  RevealLetter(fields, letters, rightLetters);
}

void Utils::SolveTask(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters) {
  ClearAll(fields);
  while (!rightLetters.empty()) {
    const std::size_t before = rightLetters.size();
    // A pass that only dropped a gap still shortened the queue and earns another try. Stopping
    // when the size stays the same prevents an endless loop if a letter has no tile.
    if (!RevealLetter(fields, letters, rightLetters) && rightLetters.size() == before) break;
  }
}

void Utils::RemoveWrongLetters(LetterFields& fields, LetterTiles& letters, std::vector<char>& rightLetters) {
  ClearAll(fields);
  // A copy, because later reveals still need the full queue. Each match uses up one entry: for
  // "anna", two a tiles stay and a third counts as wrong.
  std::vector<char> remaining = rightLetters;
  // The most wrong tiles that may stay: 3 for up to three remaining letters, 2 for four to seven,
  // 1 from eight on.
  const int cap = rightLetters.size() < 4 ? 3 : rightLetters.size() < 8 ? 2 : 1;
  int kept = 0;
  for (auto& ref : letters) {
    auto* tile = ref.Get();
    if (!tile || !Interactable(*tile)) continue;
    const auto match = std::find(remaining.begin(), remaining.end(), LowerChar(tile->letter()));
    if (match != remaining.end()) {
      remaining.erase(match);
      continue;
    }
    // A wrong tile stays only if the cap is not yet reached and the draw gives 0, so fewer than
    // the cap may remain.
    if (kept >= cap || engine::run().random().Range(0, 3) != 0) {
      Play(tile->gameObject(), "FadeOut");
      SetInteractable(*tile, false);
    } else {
      ++kept;
    }
  }
}

void Utils::DisableButton(engine::Button& button) { Dimmed(button, true); }
void Utils::EnableButton(engine::Button& button) { Dimmed(button, false); }

void Utils::SetUpCost(engine::GameObject& go, int value) {
  if (auto* cost = go.transform().Find("Image/cost"))
    if (auto* label = cost->gameObject().GetComponent<engine::Text>()) label->text = std::to_string(value);
}

}  // namespace PictureQuiz
