#include <algorithm>
#include <cctype>
#include <kainjow/mustache.hpp>

#include "quiz/content/game_controller.hpp"
#include "quiz/content/localized_text.hpp"

namespace PictureQuiz {
namespace {

namespace mustache = kainjow::mustache;

// Found texts are rendered again, so a text may name another; this deep and no deeper, so
// texts that name each other end.
constexpr int kMaxDepth = 8;
constexpr std::string_view kUnknownMark = "\x01";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Render(const std::string& text, std::optional<LocalizationItemType> ownKey, int depth);

// Looks names up as the quiz does: lower-cased, "category" for the current category's name,
// the own key and unknown names as nothing.
class QuizContext : public mustache::basic_context<std::string> {
 public:
  QuizContext(std::optional<LocalizationItemType> ownKey, int depth) : ownKey_(ownKey), depth_(depth) {}

  void push(const mustache::data*) override {}
  void pop() override {}
  const mustache::data* get(const std::string& name) const override {
    found_ = mustache::data(Lookup(Lower(name)));
    return &found_;
  }
  const mustache::data* get_partial(const std::string&) const override { return nullptr; }

 private:
  std::string Lookup(const std::string& name) const {
    auto* controller = GameController::Instance->Get();
    if (!controller) return "";
    if (name == "category") return controller->CurrentCategory.localizedName;
    const auto key = EnumFromName<LocalizationItemType>(name);
    if (!key || key == ownKey_ || !controller->LocalizedText) return "";
    const auto it = controller->LocalizedText->find(*key);
    if (it == controller->LocalizedText->end()) return "";
    return depth_ + 1 < kMaxDepth ? Render(it->second, ownKey_, depth_ + 1) : "";
  }
  std::optional<LocalizationItemType> ownKey_;
  int depth_;
  mutable mustache::data found_;
};

// Section, inverted, closing, partial, comment, delimiter and raw tags are names like any other
// here: marked so the template reads them as plain (unknown) names.
std::string PlainTags(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
      out += '{';
      ++i;
      if (i + 1 < text.size() && std::string_view("#^/>!=&{").find(text[i + 1]) != std::string_view::npos) out += kUnknownMark;
    }
  }
  return out;
}

std::string Render(const std::string& text, std::optional<LocalizationItemType> ownKey, int depth) {
  std::size_t open = text.find("{{");
  // From the first "{{" that no "}}" follows on, nothing is a placeholder: that part stays as it is.
  std::size_t unclosed = std::string::npos;
  for (std::size_t at = open; at != std::string::npos; at = text.find("{{", at + 2))
    if (text.find("}}", at + 2) == std::string::npos) {
      unclosed = at;
      break;
    }
  if (open == std::string::npos || open == unclosed) return text;
  const std::string head = unclosed == std::string::npos ? text : text.substr(0, unclosed);
  const std::string tail = unclosed == std::string::npos ? "" : text.substr(unclosed);
  mustache::mustache tmpl(PlainTags(head));
  if (!tmpl.is_valid()) return text;
  tmpl.set_custom_escape([](const std::string& s) { return s; });
  QuizContext context(ownKey, depth);
  return tmpl.render(context) + tail;
}

}  // namespace

std::string Utils::RenderMustache(const std::string& text, std::optional<LocalizationItemType> ownKey) {
  return Render(text, ownKey, 0);
}

void LocalizedText::Describe(engine::ClassBuilder<LocalizedText>& c) {
  c.Name("LocalizedText").Method("SetValue", &LocalizedText::SetValue);
}

void LocalizedText::Awake() {
  if (auto* field = gameObject().GetComponent<engine::Text>()) text = engine::Ref(*field);
}

void LocalizedText::Start() {
  auto* controller = GameController::Instance->Get();
  if (controller && controller->IsDataReady()) SetValue();
  else StartCoroutine(SetWhenReady());
}

engine::Routine LocalizedText::SetWhenReady() {
  co_await engine::WaitUntil{[] {
    auto* controller = GameController::Instance->Get();
    return controller && controller->IsDataReady();
  }};
  SetValue();
}

void LocalizedText::SetValue() {
  auto* controller = GameController::Instance->Get();
  auto* field = text.Get();
  if (!controller || !field) return;
  std::string value = controller->GetLocalizedValue(key);
  if (toUpperCase) std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  else if (toLowerCase) value = Lower(std::move(value));
  field->text = std::move(value);
}

}  // namespace PictureQuiz
