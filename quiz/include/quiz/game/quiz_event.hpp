#pragma once
// The game screen's events: handlers by subscription id, raised over a snapshot so that a handler
// may subscribe or unsubscribe while the event runs. Held in engine statics, so a new run starts
// with none.
#include <functional>
#include <vector>

namespace PictureQuiz {

template <class... Args>
class QuizEvent {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler handler) {
    const int id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }
  void Unsubscribe(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  void Raise(Args... args) const {
    const auto snapshot = handlers_;
    for (const Entry& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace PictureQuiz
