/*
 * Wraps one SQLite connection and keeps its prepared statements for reuse. Execute and Query look
 * up or prepare the statement for an SQL text, bind the values, step through it, and let the
 * Statement guard reset it at the end. SQLite errors come out as DatabaseError. The statements are
 * shared between calls, so callers must not run the same SQL text from two threads at once.
 */
#include "backend/database.hpp"

#include <sqlite3.h>

namespace backend {
namespace {

// One run of a prepared statement; it is reset for the next run however this one ends.
class Statement {
 public:
  // Borrows the statement; the Database that prepared it finalizes it.
  Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
  ~Statement() {
    sqlite3_reset(statement_);
    // A reset alone keeps the old values bound, so they are cleared too.
    sqlite3_clear_bindings(statement_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(const std::vector<Value>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      // SQLite numbers parameters from 1, so params[0] goes to the first "?".
      int index = static_cast<int>(i) + 1;
      const Value& param = params[i];
      int rc = SQLITE_OK;
      if (const auto* integer = std::get_if<std::int64_t>(&param)) {
        rc = sqlite3_bind_int64(statement_, index, *integer);
      } else if (const auto* text = std::get_if<std::string>(&param)) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
        // call.
        rc = sqlite3_bind_text64(statement_, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
      } else {
        rc = sqlite3_bind_null(statement_, index);
      }
      if (rc != SQLITE_OK) Throw();
    }
  }

  // False once there are no more rows.
  bool Step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Throw();
    return false;
  }

  // Copies the values out, because SQLite's own column memory is good only until the next step or
  // reset.
  Row CurrentRow() const {
    Row row;
    int columns = sqlite3_column_count(statement_);
    for (int column = 0; column < columns; ++column) row.push_back(Column(column));
    return row;
  }

 private:
  Value Column(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_NULL:
        return std::monostate{};
      case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement_, column));
      default: {
        // The text must be fetched before its byte count: the fetch may convert the value, and the
        // count then fits the converted form. A stored 3.5 arrives here and becomes "3.5".
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        int bytes = sqlite3_column_bytes(statement_, column);
        return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
      }
    }
  }

  [[noreturn]] void Throw() const { throw DatabaseError(sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* statement_;
};

}  // namespace

Database::Database(const std::string& path) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message is copied before the
    // close that frees it, and the close is done here because a constructor that throws gets no
    // destructor call.
    std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    throw DatabaseError("cannot open database " + path + ": " + why);
  }
  // Another process may hold the file briefly (a backend closing as the next one opens it).
  sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() {
  // Statements go first, since sqlite3_close refuses to close a connection that still has some.
  for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

// Keyed by the exact SQL text, and entries stay until the Database is destroyed. Pass changing
// values as parameters; building them into the text would add a new statement for each value.
sqlite3_stmt* Database::Prepared(std::string_view sql) const {
  const auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    throw DatabaseError(sqlite3_errmsg(db_));
  }
  statements_.emplace(std::string(sql), statement);
  return statement;
}

void Database::Execute(std::string_view sql, const std::vector<Value>& params) {
  // The guard exists before Bind, so a failed bind or step still resets the cached statement.
  Statement statement(db_, Prepared(sql));
  statement.Bind(params);
  while (statement.Step()) {
  }
}

std::vector<Row> Database::Query(std::string_view sql, const std::vector<Value>& params) const {
  Statement statement(db_, Prepared(sql));
  statement.Bind(params);
  std::vector<Row> rows;
  while (statement.Step()) rows.push_back(statement.CurrentRow());
  return rows;
}

// Integers turn into decimal text and null into "", so 7 gives "7". Use OptionalTextOf where null
// must stay apart from empty text.
std::string TextOf(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  return "";
}

// Text is not parsed: "7" gives 0, as does null.
std::int64_t IntegerOf(const Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
  return 0;
}

std::optional<std::string> OptionalTextOf(const Value& value) {
  if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
  return TextOf(value);
}

Value ValueOf(const std::optional<std::string>& text) {
  if (!text) return std::monostate{};
  return *text;
}

}  // namespace backend
