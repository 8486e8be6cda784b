// The animator's parameters and the conditions that read them.
#include <utility>

#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"

namespace engine {

namespace {
// These names go into the text of the warnings Checked writes.
const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  // Reached only by a value outside the four enumerators.
  return "";
}

const char* Article(AnimatorParameterType type) { return type == AnimatorParameterType::Int ? "an " : "a "; }
}  // namespace

void Animator::AddParameter(AnimatorParameter parameter) {
  // One default seeds all three slots, whatever the declared type: 2.7 gives the number 2.7, the
  // integer 2 (the fraction is cut) and a flag that is set, as it is not 0.
  Value value{parameter, parameter.defaultValue, static_cast<int>(parameter.defaultValue), parameter.defaultValue != 0};
  for (auto& known : parameters_)
    if (known.declared.name == parameter.name) {
      // Declaring a known name again replaces the whole entry, type and current value included, in
      // its old place. Names thus stay unique, which the lookups below rely on when they stop at
      // the first match.
      known = std::move(value);
      return;
    }
  parameters_.push_back(std::move(value));
}

// Searches by name and then compares the type. A miss warns and gives null, so the setters leave
// everything as it was and the getters fall back to 0 or false.
const Animator::Value* Animator::Checked(const std::string& name, AnimatorParameterType type) const {
  for (auto& value : parameters_) {
    if (value.declared.name != name) continue;
    if (value.declared.type == type) return &value;
    // Asking for a float 'speed' that was declared Int reads: has no float parameter 'speed' (it
    // is an int).
    Warn(std::string("has no ") + TypeName(type) + " parameter '" + name + "' (it is " + Article(value.declared.type) +
         TypeName(value.declared.type) + ")");
    return nullptr;
  }
  Warn("has no parameter '" + name + "'");
  return nullptr;
}

Animator::Value* Animator::Checked(const std::string& name, AnimatorParameterType type) {
  // as_const picks the const overload; without it this function would call itself without end.
  // Casting the const away again is sound because this object is not const here.
  return const_cast<Value*>(std::as_const(*this).Checked(name, type));
}

void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = Checked(name, AnimatorParameterType::Float)) p->number = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = Checked(name, AnimatorParameterType::Int)) p->integer = value;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = Checked(name, AnimatorParameterType::Bool)) p->flag = value;
}

void Animator::SetTrigger(const std::string& name) {
  // A trigger shares the flag slot with bools; only the type check keeps SetBool from setting one.
  if (auto* p = Checked(name, AnimatorParameterType::Trigger)) p->flag = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Checked(name, AnimatorParameterType::Trigger)) p->flag = false;
}

float Animator::GetFloat(const std::string& name) const {
  const auto* p = Checked(name, AnimatorParameterType::Float);
  return p ? p->number : 0.f;
}

int Animator::GetInteger(const std::string& name) const {
  const auto* p = Checked(name, AnimatorParameterType::Int);
  return p ? p->integer : 0;
}

bool Animator::GetBool(const std::string& name) const {
  const auto* p = Checked(name, AnimatorParameterType::Bool);
  return p && p->flag;
}

// Unlike Checked, this warns of nothing: a mode that does not suit the parameter's type simply
// does not hold.
bool Animator::Holds(const AnimatorCondition& condition) const {
  using Type = AnimatorParameterType;
  for (auto& value : parameters_) {
    if (value.declared.name != condition.parameter) continue;
    const Type type = value.declared.type;
    const bool isFlag = type == Type::Bool || type == Type::Trigger;
    // Ints are compared as floats for Greater and Less, so an integer 3 is greater than a
    // threshold of 2.5.
    const float number = type == Type::Int ? static_cast<float>(value.integer) : value.number;
    switch (condition.mode) {
      case AnimatorConditionMode::If: return isFlag && value.flag;
      // Bools only: a trigger that is not set does not satisfy IfNot.
      case AnimatorConditionMode::IfNot: return type == Type::Bool && !value.flag;
      case AnimatorConditionMode::Greater: return !isFlag && number > condition.threshold;
      case AnimatorConditionMode::Less: return !isFlag && number < condition.threshold;
      // Ints only, with the threshold cut to a whole number: 2.9 equals an integer 2. A Float
      // parameter satisfies neither Equals nor NotEqual.
      case AnimatorConditionMode::Equals: return type == Type::Int && value.integer == static_cast<int>(condition.threshold);
      case AnimatorConditionMode::NotEqual: return type == Type::Int && value.integer != static_cast<int>(condition.threshold);
    }
  }
  return false;  // an undeclared parameter holds no condition
}

// The state's speed factor: the current value of its Float parameter, passed on unclamped, or 1
// when none is named, declared or of that type.
double Animator::Rate(const AnimatorState& state) const {
  if (state.speedParameter.empty()) return 1;
  for (auto& value : parameters_)
    if (value.declared.name == state.speedParameter && value.declared.type == AnimatorParameterType::Float)
      return value.number;
  return 1;
}

}  // namespace engine
