#pragma once
// The item scenes' photo control: Take keeps the photo in the data folder, ShareSS sends that photo
// on, TakeKestovar (the vehicle and hero zone's variant) saves it to the gallery and shares it.
#include <string>
#include <string_view>

#include "activities/photos/photo_control.hpp"

namespace ProofOfConcept {

class TakeScreenshot : public PhotoControl {
 public:
  static constexpr std::string_view kClassName = "TakeScreenshot";
  std::string path;  // the photo Take kept last

  const engine::ClassInfo& Class() const override { return engine::ClassOf<TakeScreenshot>(); }
  void Take();
  void TakeKestovar();
  void ShareSS();

  static void Describe(engine::ClassBuilder<TakeScreenshot>& c) {
    c.Name("TakeScreenshot")
        .Method("Take", &TakeScreenshot::Take)
        .Method("TakeKestovar", &TakeScreenshot::TakeKestovar)
        .Method("ShareSS", &TakeScreenshot::ShareSS);
  }

 private:
  engine::Routine Keep();
  engine::Routine Send();
};

}  // namespace ProofOfConcept
