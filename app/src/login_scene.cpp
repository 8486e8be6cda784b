// "Login": the choice of the ways in, the registration and login forms, the code entry and the
// submitting overlay, with the controllers of the mobile and the two social ways.
#include <string>
#include <vector>

#include "accounts/auto_complete_combo_box1.hpp"
#include "accounts/fb_login.hpp"
#include "accounts/google_login.hpp"
#include "accounts/hello.hpp"
#include "accounts/register_screen.hpp"
#include "engine/core/run.hpp"
#include "engine/media/animator.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"
#include "settings/app_settings.hpp"

namespace app {

namespace {

// Template key for a city row; registering and instantiating must use the same one.
constexpr const char* kCityRow = "CityRow";
constexpr int kCitiesShown = 5;

// Creates the object under the parent and then sets its active state, so parts made with Hidden
// exist and can be wired before they are first shown.
engine::GameObject& Child(engine::GameObject& parent, std::string name, bool active = true) {
  auto& object = parent.scene().CreateObject(std::move(name), parent);
  object.SetActive(active);
  return object;
}

engine::GameObject& Hidden(engine::GameObject& parent, std::string name) { return Child(parent, std::move(name), false); }

// Only the code entry passes a limit, 6; the other inputs keep 0.
engine::InputField& Input(engine::GameObject& parent, std::string name, int limit = 0) {
  auto& field = Child(parent, std::move(name)).AddComponent<engine::InputField>();
  field.characterLimit = limit;
  return field;
}

// The method is bound by its name as text and its arguments travel as strings, so a renamed method
// has to be changed in the calls below too.
engine::Button& ButtonTo(engine::GameObject& parent, std::string name, engine::Behaviour& target, std::string method,
                         std::vector<std::string> args = {}) {
  auto& button = Child(parent, std::move(name)).AddComponent<engine::Button>();
  button.Bind(target, std::move(method), std::move(args));
  return button;
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text = "") {
  auto& label = Child(parent, std::move(name)).AddComponent<engine::Text>();
  label.text = std::move(text);
  return label;
}

// Builder behind the kCityRow template. Its 300 by 40 size equals that of the city box.
void BuildCityRow(engine::GameObject& row) {
  row.AddComponent<engine::RectShape>().sizeDelta = {300, 40};
  row.AddComponent<engine::Button>();
  Label(row, "Text");
}

engine::RectShape& Rect(engine::GameObject& object, engine::Vector2 size = {}) {
  auto& rect = object.AddComponent<engine::RectShape>();
  rect.sizeDelta = size;
  return rect;
}

// The city box: the input, the drop-down overlay and the hidden row template it copies.
engine::InputField& BuildCityBox(engine::GameObject& form) {
  // The combo box is handed none of these children, so check how it reaches them before renaming
  // or moving one.
  auto& box = Child(form, "cityFld");
  Rect(box, {300, 40});
  auto& input = Input(box, "InputField");
  auto& overlay = Child(box, "Overlay");
  Rect(overlay);
  auto& scrollPanel = Child(overlay, "ScrollPanel");
  Rect(scrollPanel);
  scrollPanel.AddComponent<engine::ScrollRect>();
  Rect(Child(scrollPanel, "Items"));
  auto& scrollbar = Child(scrollPanel, "Scrollbar");
  Rect(scrollbar);
  Rect(Child(scrollbar, "SlidingArea"));
  // The template has to be registered before the next line can make a row from it.
  engine::run().RegisterTemplate(kCityRow, BuildCityRow);
  engine::run().Instantiate(kCityRow, &box.transform()).name = "ItemTemplate";
  // Added once the input, overlay and row exist, so the whole tree is in place when the component
  // is created.
  auto& combo = box.AddComponent<AutoCompleteComboBox1>();
  combo._itemsToDisplay = kCitiesShown;
  // The listener holds a checked reference, so text typed after the combo box is gone is ignored.
  input.AddChangeListener([ref = engine::Ref<AutoCompleteComboBox1>(combo)](const std::string& text) {
    if (ref) ref->OnValueChanged(text);
  });
  return input;
}

void AddToggle(engine::GameObject& parent, const char* name, engine::Ref<engine::Toggle>& field) {
  field = Child(parent, name).AddComponent<engine::Toggle>();
}

// The three ways in, the terms and marketing toggles.
void BuildChoice(engine::GameObject& canvas, RegisterScreen& screen, GoogleLogin& google, FBLogin& fb) {
  auto& choice = Child(canvas, "mainBasePanel");
  screen.mainBasePanel = choice;
  // Makes one choice button: its number goes to the screen's method as text, for example "3" for
  // mobile, and its picture is the default one. That sprite is read now, so screen.defaultColor
  // must be set before this runs.
  auto way = [&](const char* name, const char* method, int loginNo) -> engine::Button& {
    auto& button = ButtonTo(choice, name, screen, method, {std::to_string(loginNo)});
    button.gameObject().AddComponent<engine::Image>().sprite = screen.defaultColor;
    return button;
  };
  auto& googleButton = way("googleBase", "GoogleLoginMethod", 1);
  auto& fbButton = way("facebookBase", "FacebookLoginMethod", 2);
  // A second binding on the same button: one press reaches both the screen's FacebookLoginMethod
  // and FBLogin.
  fbButton.Bind(fb, "FBLoginMethod");
  way("mobileBase", "MobileLoginMethod", 3);
  screen.googleBase = googleButton.gameObject().GetComponent<engine::Image>();
  screen.facebookBase = fbButton.gameObject().GetComponent<engine::Image>();
  // The result of Find is used unchecked, which holds because the button was created under this
  // very name just above.
  screen.mobileBase = choice.transform().Find("mobileBase")->gameObject().GetComponent<engine::Image>();
  google.googleButton = googleButton;
  fb.fbButton = fbButton;
  AddToggle(choice, "tc", screen.tc);
  AddToggle(choice, "sub", screen.sub);
  // All three controllers share the one marketing toggle, so this must follow the line that
  // creates it.
  google.sub = fb.sub = screen.sub;
  screen.proceedButton = ButtonTo(choice, "proceedButton", screen, "CheckTC");
  // Starts locked; pressing it is what calls CheckTC.
  screen.proceedButton->interactable = false;
  screen.tcWarning = Hidden(choice, "tcWarning");
}

// The registration form and, below it, the login form by mobile number.
void BuildForms(engine::GameObject& canvas, RegisterScreen& screen) {
  // Registration and login share this one panel, so showing or hiding it affects both sets of
  // fields.
  auto& form = Hidden(canvas, "basePanel");
  screen.basePanel = form;
  screen.nameFld = Input(form, "nameFld");
  screen.mobileFld = Input(form, "mobileFld");
  screen.emailFld = Input(form, "emailFld");
  // cityFld is the text input inside the box, not the box object itself.
  screen.cityFld = BuildCityBox(form);
  screen.getOTP = ButtonTo(form, "getOTP", screen, "CheckFields");
  screen.nameWarning = Hidden(form, "nameWarning");
  screen.mobileWarning = Hidden(form, "mobileWarning");
  screen.emailWarning = Hidden(form, "emailWarning");
  screen.cityWarning = Hidden(form, "cityWarning");
  screen.LoginMobile = Input(form, "LoginMobile");
  screen.submitLogin = ButtonTo(form, "submitLogin", screen, "LoginButton");
  screen.loginWarning = Hidden(form, "loginWarning");
}

void BuildCodeEntry(engine::GameObject& canvas, RegisterScreen& screen) {
  auto& entry = Hidden(canvas, "otpPanel");
  screen.otpPanel = entry;
  screen.OTP = Input(entry, "OTP", 6);
  // Only the text shown at first; nothing here makes it count down.
  screen.timer = Label(entry, "timer", "05:00");
  screen.resendOTP = ButtonTo(entry, "resendOTP", screen, "ResendOTP");
  screen.resendOTP->interactable = false;
  ButtonTo(entry, "ConfirmButton", screen, "ConfirmOTP");
  screen.otpWarning = Hidden(entry, "otpWarning");
  // Back to the forms: what "REVERSEOTP" moves on screen, and the login form usable again.
  auto& back = ButtonTo(entry, "OtpBackButton", screen, "GetOTPRev");
  back.Bind(screen, "EnableLogin");
  // The form reference is copied from the screen now, so BuildForms must have run, or the copy
  // would be empty and the form would not come back. The checks cover objects destroyed since.
  back.AddListener([entryRef = engine::Ref<engine::GameObject>(entry), form = screen.basePanel] {
    if (entryRef) entryRef->SetActive(false);
    if (form) form->SetActive(true);
  });
}

void BuildOverlays(engine::GameObject& canvas, RegisterScreen& screen, GoogleLogin& google, FBLogin& fb) {
  auto& back = ButtonTo(canvas, "backButton", screen, "ResetBackButton");
  // Returns from the form to the choice and then hides the button itself. Both panels are copied
  // from the screen at this point, so BuildChoice and BuildForms have to come first.
  back.AddListener([choice = screen.mainBasePanel, form = screen.basePanel,
                    self = engine::Ref<engine::GameObject>(back.gameObject())] {
    if (form) form->SetActive(false);
    if (choice) choice->SetActive(true);
    if (self) self->SetActive(false);
  });
  // Hidden at first, because the scene opens on the choice, where there is nothing to go back to.
  back.gameObject().SetActive(false);
  screen.backButton = back.gameObject();
  auto& submitting = Hidden(canvas, "submitDetails");
  // One overlay serves all three controllers, so whichever of them switches it changes it for the
  // others as well; errorWarning below is shared the same way.
  screen.submitDetails = google.submitDetails = fb.submitDetails = submitting;
  screen.userMsg = Label(submitting, "userMsg");
  screen.onlineWarning = Hidden(canvas, "onlineWarning");
  screen.regWarning = Hidden(canvas, "regWarning");  // shown over the code entry
  screen.otpIssue = Hidden(canvas, "otpIssue");
  screen.errorWarning = google.errorWarning = fb.errorWarning = Hidden(canvas, "errorWarning");
  screen.fadeObj = Child(canvas, "fadeObj");
  auto& fade = Child(canvas, "fadeAnim").AddComponent<engine::Animator>();
  // States are known by name, so these strings must match the ones that are played. Each lasts
  // half a second.
  fade.AddState("REVERSEOTP", 0.5);
  fade.AddState("LOGINOTP", 0.5);
  screen.fadeAnim = fade;
  google.statusText = Label(canvas, "statusText");
  google.emailText = Label(canvas, "emailText");
  fb.resultText = Label(canvas, "resultText");
  ButtonTo(canvas, "SaveImageButton", screen, "SaveImage");
}

}  // namespace

// The order matters. The sprites are set before BuildChoice copies one, the panels exist before
// the later steps capture them, and the code input is made by BuildCodeEntry before Hello receives
// it at the end.
void BuildLoginScene(engine::Scene& scene) {
  auto& screen = scene.CreateObject("RegisterScreen").AddComponent<RegisterScreen>();
  screen.defaultColor = "ChoiceDefault";
  screen.selectedColor = "ChoiceSelected";
  auto& google = scene.CreateObject("GoogleLogin").AddComponent<GoogleLogin>();
  // Read once while the scene is built; a later settings change does not reach this object.
  google.webClientId = AppSettings::Current().signInWebClientId;
  auto& fb = scene.CreateObject("FBLogin").AddComponent<FBLogin>();
  auto& canvas = scene.CreateObject("Canvas");
  BuildChoice(canvas, screen, google, fb);
  BuildForms(canvas, screen);
  BuildCodeEntry(canvas, screen);
  BuildOverlays(canvas, screen, google, fb);
  // The code of the service's SMS goes straight into the code input.
  scene.CreateObject("Hello").AddComponent<Hello>().otpField = screen.OTP;
}

}  // namespace app
