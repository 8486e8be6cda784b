#pragma once
// The method-binding registry: what scenes bind to buttons and animation events, by name, and what
// the player's `invoke` calls. Arguments travel as text and are converted to the method's types.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;
class Collider;
struct Collision;

enum class ParamKind { Int, Float, Bool, String };

struct CallResult {
  bool ok = true;
  std::string error;                  // why the call could not be made
  std::optional<std::string> value;   // the text of a returned value
};

struct MethodBinding {
  std::string name;
  std::vector<ParamKind> params;
  std::vector<std::string> defaults;  // texts of the trailing parameters' defaults
  // Per parameter: the names of an enumeration's values in value order (a script may pass
  // `Positive` for 6); empty for other parameters.
  std::vector<std::vector<std::string_view>> enumNames;
  std::function<std::optional<std::string>(Behaviour&, const std::vector<std::string>&)> call;

  // Checks and converts `args` (texts), filling trailing defaults, then calls.
  CallResult Call(Behaviour& target, std::vector<std::string> args) const;
  // Why `args` could not be passed (a wrong count, a text of the wrong kind); nullopt when they can.
  std::optional<std::string> Refusal(std::vector<std::string> args) const;

 private:
  // `args` with the trailing defaults filled in, or why they cannot be passed.
  std::optional<std::string> Complete(std::vector<std::string>& args) const;
};

// Which of the callbacks the engine calls often a class overrides. A behaviour is called only for
// those, so a frame does not pay for the many behaviours (colliders, UI elements) that have none.
struct Overrides {
  bool fixedUpdate = true;
  bool update = true;
  bool lateUpdate = true;
  bool contacts3D = true;  // any 3-D collision or trigger callback
};

struct ClassInfo {
  std::string name;
  std::string nameSpace;   // the C++ namespace of the class, "AirHockey" or "a.b"; empty for none
  int executionOrder = 0;  // lower runs first within a phase
  bool hearsVisibility = false;  // overrides OnBecameVisible or OnBecameInvisible
  Overrides overrides;
  // The class described: a subclass that inherits this description may override more.
  const std::type_info* type = nullptr;
  std::vector<MethodBinding> methods;

  const MethodBinding* FindMethod(std::string_view method) const;
  // "Class" or "Namespace.Class", as scripts name a class where several games have one of that name.
  bool IsNamed(std::string_view name) const;
};

// The app's table of execution orders, in the place of the numbers the classes register: input
// before the bodies it drives, moving platforms before their riders. Classes are named as
// scripts name them ("Class" or "Namespace.Class"); setting a table replaces the last one.
struct ClassOrder {
  std::string_view className;
  int order;
};
void SetExecutionOrders(std::span<const ClassOrder> table);
// The class's place within a phase: the table's number when it lists the class, else its own.
int ExecutionOrderOf(const ClassInfo& info);

// Every behaviour class of the program, known from start-up (before any run), in no fixed order:
// a class is listed once code that can create one is linked in, so a name missing here cannot be
// met in any scene.
std::vector<const ClassInfo*> KnownClasses();

namespace detail {
// "AirHockey" for AirHockey::AI, "" for a class outside any namespace; unnamed namespaces are left out.
std::string NamespaceOf(const std::type_info& type);
bool Register(const ClassInfo& (*describe)());
template <class T>
const ClassInfo& DescriptionOf();
// Instantiated with ClassOf<T>, so every class that can be asked for its description is registered
// during start-up.
template <class T>
inline const bool registered = Register(&DescriptionOf<T>);

bool ParseArg(const std::string& text, ParamKind kind, std::string& error);
int ToInt(const std::string& text);
float ToFloat(const std::string& text);
bool ToBool(const std::string& text);
std::string ValueText(int v);
std::string ValueText(float v);
std::string ValueText(bool v);
inline std::string ValueText(std::string v) { return v; }

template <class A>
using Plain = std::remove_cvref_t<A>;

// An enumeration names its values with `std::span<const std::string_view> EnumNames(E)`, found
// beside it; without one it is passed by number only.
template <class E>
std::vector<std::string_view> NamesOf() {
  if constexpr (requires { EnumNames(E{}); }) {
    const auto names = EnumNames(E{});
    return {names.begin(), names.end()};
  } else {
    return {};
  }
}

template <class A>
constexpr ParamKind KindOf() {
  if constexpr (std::is_same_v<Plain<A>, int> || std::is_enum_v<Plain<A>>) return ParamKind::Int;
  else if constexpr (std::is_same_v<Plain<A>, float>) return ParamKind::Float;
  else if constexpr (std::is_same_v<Plain<A>, bool>) return ParamKind::Bool;
  else {
    static_assert(std::is_same_v<Plain<A>, std::string>, "bound methods take int, float, bool or string");
    return ParamKind::String;
  }
}

template <class A>
Plain<A> Convert(const std::string& text) {
  if constexpr (std::is_same_v<Plain<A>, int>) return ToInt(text);
  else if constexpr (std::is_enum_v<Plain<A>>) return static_cast<Plain<A>>(ToInt(text));
  else if constexpr (std::is_same_v<Plain<A>, float>) return ToFloat(text);
  else if constexpr (std::is_same_v<Plain<A>, bool>) return ToBool(text);
  else return text;
}
}  // namespace detail

// Describes one behaviour class: `static void Describe(ClassBuilder<T>&)` on each class.
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  ClassBuilder& Name(std::string name) {
    info_.name = std::move(name);
    return *this;
  }
  ClassBuilder& Order(int order) {
    info_.executionOrder = order;
    return *this;
  }
  template <class R, class... A>
  ClassBuilder& Method(std::string name, R (T::*fn)(A...), std::vector<std::string> defaults = {}) {
    MethodBinding binding;
    binding.name = std::move(name);
    binding.params = {detail::KindOf<A>()...};
    binding.enumNames = {EnumNamesFor<A>()...};
    binding.defaults = std::move(defaults);
    binding.call = [fn](Behaviour& target, const std::vector<std::string>& args) -> std::optional<std::string> {
      return Invoke<R, A...>(static_cast<T&>(target), fn, args, std::index_sequence_for<A...>{});
    };
    info_.methods.push_back(std::move(binding));
    return *this;
  }

 private:
  template <class A>
  static std::vector<std::string_view> EnumNamesFor() {
    if constexpr (std::is_enum_v<detail::Plain<A>>) return detail::NamesOf<detail::Plain<A>>();
    else return {};
  }
  template <class R, class... A, std::size_t... I>
  static std::optional<std::string> Invoke(T& target, R (T::*fn)(A...), const std::vector<std::string>& args,
                                           std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (target.*fn)(detail::Convert<A>(args[I])...);
      return std::nullopt;
    } else {
      return detail::ValueText((target.*fn)(detail::Convert<A>(args[I])...));
    }
  }
  ClassInfo& info_;
};

namespace detail {
template <class T>
constexpr bool OverridesContacts3D() {
  using Contact = void (Behaviour::*)(const Collision&);
  using Trigger = void (Behaviour::*)(Collider&);
  return !std::is_same_v<decltype(&T::OnCollisionEnter), Contact> ||
         !std::is_same_v<decltype(&T::OnCollisionStay), Contact> ||
         !std::is_same_v<decltype(&T::OnCollisionExit), Contact> ||
         !std::is_same_v<decltype(&T::OnTriggerEnter), Trigger> ||
         !std::is_same_v<decltype(&T::OnTriggerStay), Trigger> || !std::is_same_v<decltype(&T::OnTriggerExit), Trigger>;
}

template <class T>
const ClassInfo& DescriptionOf() {
  static const ClassInfo info = [] {
    ClassInfo built;
    built.nameSpace = NamespaceOf(typeid(T));
    ClassBuilder<T> builder(built);
    T::Describe(builder);
    // Only objects with such behaviours are tested against the cameras each frame.
    using Plain = void (Behaviour::*)();
    built.hearsVisibility = !std::is_same_v<decltype(&T::OnBecameVisible), Plain> ||
                            !std::is_same_v<decltype(&T::OnBecameInvisible), Plain>;
    built.overrides = {!std::is_same_v<decltype(&T::FixedUpdate), Plain>, !std::is_same_v<decltype(&T::Update), Plain>,
                       !std::is_same_v<decltype(&T::LateUpdate), Plain>, OverridesContacts3D<T>()};
    built.type = &typeid(T);
    return built;
  }();
  return info;
}
}  // namespace detail

template <class T>
const ClassInfo& ClassOf() {
  (void)detail::registered<T>;
  return detail::DescriptionOf<T>();
}

}  // namespace engine
