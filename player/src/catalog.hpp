#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace player {

// One row per command form. `usage` is also the grammar CheckCommand reads: lowercase words are
// literal, `a|b` is a choice, words with capitals are arguments (their name gives their syntax),
// `[...]` is an optional group at the end and `X...` repeats.
struct CommandInfo {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
};

// In the order the script language lists them.
const std::vector<CommandInfo>& Commands();

// Empty when the words of one line form a valid command, else a one-line reason such as
// "unknown command 'fly'" or "wait: '3' is not a duration (use ms, s or min)".
std::string CheckCommand(const std::vector<std::string>& words);

// One line per command form: usage, then summary.
std::string HelpText();

// "AirHockey.MenuController.Quit" -> class "AirHockey.MenuController", method "Quit".
struct MethodName {
  std::string className;
  std::string method;
};
MethodName SplitMethod(std::string_view qualified);

// Empty when some behaviour class of the program, named so (with its namespace or without), has
// that bound method; otherwise why no `invoke` of it could ever be made.
std::string BindingProblem(std::string_view qualified);

}  // namespace player
