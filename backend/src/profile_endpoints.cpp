/*
 * Takes feedback, gender and display name changes from users and lists the stored feedback on a
 * control path. The three changes follow one path: read the form, find the user, check the value,
 * then write and reply. Malformed forms get status 400, while values that fail their check get 200
 * with an error. Texts are decoded from UTF-8 first, so limits count characters and invalid bytes
 * never reach the database.
 */
#include "backend/profile_endpoints.hpp"

#include <optional>

#include "backend/control.hpp"
#include "backend/form.hpp"
#include "backend/reply.hpp"
#include "backend/users.hpp"

namespace backend {

namespace {

// The widest a character can be in UTF-8: the byte bound of a text of so many characters.
constexpr std::size_t kMaxUtf8Bytes = 4;

// The code points of `text`; none when it is not valid UTF-8 (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t at = 0; at < text.size();) {
    // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
    // fail the tests below.
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length of the sequence. 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    // Also refuses a sequence cut off by the end of the text, so the inner loop never reads past
    // it.
    if (length == 0 || at + length > text.size()) return std::nullopt;
    // The mask strips the length bits: 0x1f for two bytes, 0x0f for three, 0x07 for four. For C3
    // A9 this leaves 3, and the next byte's six bits make it (3 << 6) | 0x29 = 0xE9.
    char32_t point = length == 1 ? lead : lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xc0) != 0x80) return std::nullopt;
      point = (point << 6) | (next & 0x3f);
    }
    // Indexed by length, the least value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return std::nullopt;
    points.push_back(point);
    at += length;
  }
  return points;
}

// Covers both control ranges and DEL, so line breaks and tabs count too.
bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7f && point < 0xa0); }

// Strips ASCII blanks only; a no-break space at either end stays.
std::string Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// Expects a name already trimmed: one of spaces alone would otherwise pass as not empty. Length is
// counted in code points, so an accented letter made of two points counts twice.
std::optional<std::string> DisplayNameProblem(const std::string& name) {
  const auto points = CodePoints(name);
  if (!points) return "Display name is not valid text";
  if (points->empty()) return "Display name is empty";
  if (points->size() > static_cast<std::size_t>(kMaxDisplayNameCharacters))
    return "Display name is longer than " + std::to_string(kMaxDisplayNameCharacters) + " characters";
  for (char32_t point : *points)
    if (IsControl(point)) return "Display name holds a control character";
  return std::nullopt;
}

// Unlike a name, feedback may hold control characters, which lets line breaks through.
std::optional<std::string> FeedbackProblem(const std::string& feedback) {
  const auto points = CodePoints(feedback);
  if (!points) return "Feedback is not valid text";
  if (points->empty()) return "Feedback is empty";
  if (points->size() > static_cast<std::size_t>(kMaxFeedbackCharacters))
    return "Feedback is longer than " + std::to_string(kMaxFeedbackCharacters) + " characters";
  return std::nullopt;
}

Response Feedback(Database& database, const SecondsClock& clock, const Request& request) {
  FormReader form(request.fields);
  const std::string userId = form.Text("user_id");
  // The form can only bound bytes, so it allows the widest case; FeedbackProblem then applies the
  // true limit in characters.
  const std::string feedback = form.LongText("feedback", kMaxFeedbackCharacters * kMaxUtf8Bytes);
  if (!form.ok()) return BackendError(400, form.error());
  const auto user = FindUser(database, userId);
  if (!user) return UnknownUser();
  if (auto problem = FeedbackProblem(feedback)) return BackendError(200, *problem);
  // Each message adds a row, so a user may send several.
  database.Execute("INSERT INTO feedback (user_id, feedback, received) VALUES (?, ?, ?)", {user->id, feedback, clock()});
  return BackendSuccess(nlohmann::json::object());
}

Response UpdateGender(Database& database, const Request& request) {
  FormReader form(request.fields);
  const std::string userId = form.Text("user_id");
  const std::string gender = form.Text("gender");
  if (!form.ok()) return BackendError(400, form.error());
  const auto user = FindUser(database, userId);
  if (!user) return UnknownUser();
  if (gender != "boy" && gender != "girl") return BackendError(200, "Gender must be boy or girl");
  // One row per user: a later answer replaces the earlier one.
  database.Execute(
      "INSERT INTO genders (user_id, gender) VALUES (?, ?) ON CONFLICT(user_id) DO UPDATE SET gender = excluded.gender",
      {user->id, gender});
  return BackendSuccess({{"name", user->name}});
}

Response UpdateDisplayName(Database& database, const Request& request) {
  FormReader form(request.fields);
  const std::string userId = form.Text("user_id");
  // Blanks go before the check, so "  Ann " is stored as "Ann" and a name of blanks alone is
  // refused as empty.
  const std::string name = Trimmed(form.Text("display_name"));
  if (!form.ok()) return BackendError(400, form.error());
  const auto user = FindUser(database, userId);
  if (!user) return UnknownUser();
  if (auto problem = DisplayNameProblem(name)) return BackendError(200, *problem);
  database.Execute("UPDATE users SET name = ? WHERE id = ?", {name, user->id});
  // The name is read back so the reply shows what was stored. The dereference relies on the user
  // found above still being there.
  return BackendSuccess({{"display_name", FindUser(database, userId)->name}});
}

void CreateTables(Database& database) {
  database.Execute(
      "CREATE TABLE IF NOT EXISTS feedback (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, "
      "feedback TEXT NOT NULL, received INTEGER NOT NULL)");
  database.Execute("CREATE TABLE IF NOT EXISTS genders (user_id INTEGER PRIMARY KEY, gender TEXT NOT NULL)");
}

}  // namespace

void to_json(nlohmann::json& json, const FeedbackRecord& record) {
  json = {{"user_id", record.userId}, {"feedback", record.feedback}, {"received", record.received}};
}

// A missing key or a value of the wrong type throws, so no field is silently left at its default.
void from_json(const nlohmann::json& json, FeedbackRecord& record) {
  json.at("user_id").get_to(record.userId);
  json.at("feedback").get_to(record.feedback);
  json.at("received").get_to(record.received);
}

// Tables are created before the routes that use them. The handlers hold references to the database
// and the clock, so both must outlive the router.
void AddProfileEndpoints(Router& router, Database& database, const SecondsClock& clock) {
  CreateTables(database);
  router.Add(std::string(kFeedbackPath), Methods::Post,
             [&database, &clock](const Request& r) { return Feedback(database, clock, r); });
  router.Add(std::string(kGenderPath), Methods::Post, [&database](const Request& r) { return UpdateGender(database, r); });
  router.Add(std::string(kDisplayNamePath), Methods::Post,
             [&database](const Request& r) { return UpdateDisplayName(database, r); });
  router.Add(std::string(kControlPrefix) + "feedback", Methods::Read,
             [&database](const Request&) { return JsonReply(200, {{"feedback", ReadFeedback(database)}}); });
}

// Ordering by id lists the messages as they were stored, oldest first. The user id is an integer
// in the table but is handed out as text.
std::vector<FeedbackRecord> ReadFeedback(const Database& database) {
  std::vector<FeedbackRecord> records;
  for (const Row& row : database.Query("SELECT user_id, feedback, received FROM feedback ORDER BY id"))
    records.push_back({.userId = TextOf(row[0]), .feedback = TextOf(row[1]), .received = IntegerOf(row[2])});
  return records;
}

}  // namespace backend
