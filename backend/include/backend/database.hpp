#pragma once
// One SQLite database: statements run with bound parameters only, never with values pasted in.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

// NULL, INTEGER or TEXT: all the backend stores.
using Value = std::variant<std::monostate, std::int64_t, std::string>;
using Row = std::vector<Value>;

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  // A file path (created when missing) or ":memory:". Throws DatabaseError when it cannot open.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // One statement; `?` placeholders take `params` in order. Throws DatabaseError.
  void Execute(std::string_view sql, const std::vector<Value>& params = {});
  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params = {}) const;

 private:
  // Compiling a statement costs more than running it, and the backend runs the same few texts
  // again and again: each is compiled once and kept. Texts are the code's own, never built from input.
  sqlite3_stmt* Prepared(std::string_view sql) const;

  sqlite3* db_ = nullptr;
  mutable std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

// Column readers for records; a NULL reads as empty text, 0 or nullopt.
std::string TextOf(const Value& value);
std::int64_t IntegerOf(const Value& value);
std::optional<std::string> OptionalTextOf(const Value& value);
Value ValueOf(const std::optional<std::string>& text);

}  // namespace backend
