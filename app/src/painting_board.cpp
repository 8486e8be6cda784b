/*
 * Builds the colouring board: a camera, the board with its ColoringBookManager, and a UI tree of
 * tools, swatches and pencils. AddPaintingBoard makes the manager before the controls, because
 * their builders bind to it or append to its lists, whose order follows the order of creation.
 * Each of the three control builders ends by placing a thin box collider over its own strip of the
 * screen. The box positions are worked out from the camera's field of view, so camera and
 * colliders depend on the same constant.
 */
#include "painting_board.hpp"

#include <cmath>
#include <string>

#include "activities/colouring/button_script.hpp"
#include "activities/colouring/color_pad_anim_manager.hpp"
#include "activities/colouring/page_content.hpp"
#include "activities/colouring/save_target_sheet.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/rect_shape.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_image.hpp"

namespace app {

namespace {

constexpr int kUILayer = 5;
constexpr int kPencils = 6;
// The board's camera: at the origin, looking along +Z, its view 16:9 once the book has set it.
constexpr float kFieldOfView = 60;
constexpr float kBoardAspect = 16.0f / 9.0f;
constexpr float kColliderDepth = 0.35f;  // in front of the board (near plane + 0.1)

// argument is null for a method bound without one. name is the object's name, the stem of its
// sprite names and the key AddTools sorts by.
struct Tool {
  const char* name;
  const char* method;
  const char* argument;
};
// Pencil stands before Bucket, so they land in drawModeButton at 0 and 1, the same numbers as
// their arguments; keep the order and the arguments in step.
constexpr Tool kTools[] = {
    {"Pencil", "OnDrawModeButtonClicked", "0"}, {"Bucket", "OnDrawModeButtonClicked", "1"},
    {"Brush", "OnChangeBrushSizeButtonClicked", nullptr}, {"Undo", "OnUndoButtonClicked", nullptr},
    {"Redo", "OnRedoButtonClicked", nullptr},   {"Clear", "OnClearButtonClicked", nullptr},
    {"Theme", "OnChangeThemeButtonClicked", nullptr}, {"Screenshot", "OnScreenshotButtonClicked", nullptr},
    {"Home", "OnHomeButtonClicked", nullptr},
};
constexpr engine::Rect kToolColumn{0, 0, 0.07f, 1};
constexpr engine::Rect kSwatchColumn{0.93f, 0, 0.07f, 1};
constexpr engine::Rect kPencilStrip{0.2f, 0, 0.6f, 0.08f};

engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
  return parent.scene().CreateObject(name, parent);
}

// Turns position and size into two corners: the swatch column {0.93, 0, 0.07, 1} becomes anchors
// from (0.93, 0) to (1, 1).
engine::RectShape& Shape(engine::GameObject& object, engine::Rect anchors) {
  auto& shape = object.AddComponent<engine::RectShape>();
  shape.anchorMin = {anchors.x, anchors.y};
  shape.anchorMax = {anchors.xMax(), anchors.yMax()};
  return shape;
}

ColoringBookManager::PaintingButton Looks(engine::Image& image, const std::string& name) {
  return {name, image, {name + "On", name + "Off"}};
}

engine::Button& ToolButton(engine::GameObject& tools, const Tool& tool, ColoringBookManager& book) {
  auto& object = Child(tools, tool.name);
  object.AddComponent<engine::Image>().sprite = std::string(tool.name) + "On";
  auto& button = object.AddComponent<engine::Button>();
  if (tool.argument) button.Bind(book, tool.method, {tool.argument});
  else button.Bind(book, tool.method);
  return button;
}

void AddTools(engine::GameObject& uiMesh, ColoringBookManager& book) {
  auto& tools = Child(uiMesh, "Tools");
  for (const auto& tool : kTools) {
    auto& button = ToolButton(tools, tool, book);
    auto& image = *button.gameObject().GetComponent<engine::Image>();
    const std::string name = tool.name;
    // Clear, Theme and Home match no branch: they can be pressed, but their images are not handed
    // to the book.
    if (name == "Pencil" || name == "Bucket") book.drawModeButton.push_back(Looks(image, name));
    else if (name == "Undo" || name == "Redo") book.UndoRedoButtons.push_back(Looks(image, name));
    else if (name == "Brush") book.brushSizeButton = Looks(image, name);
    else if (name == "Screenshot") book.buttonCamera = Looks(image, name);
  }
  auto& sheet = Child(tools, "TargetSheet");
  sheet.AddComponent<engine::Image>();
  auto& saver = sheet.AddComponent<SaveTargetSheet>();
  sheet.AddComponent<engine::Button>().Bind(saver, "SaveImage");
  AddControlCollider(uiMesh, "Tools", kToolColumn);
}

void AddSwatches(engine::GameObject& uiMesh, ColoringBookManager& book) {
  auto& panel = Child(uiMesh, "PanelColors0");
  book.PanelColors.push_back(Shape(panel, kSwatchColumn));
  const auto& theme = colouring::kThemes[0];
  for (int i = 0; i < colouring::kSwatches; ++i) {
    auto& swatch = Child(panel, "Swatch" + std::to_string(i));
    const float step = 1.0f / colouring::kSwatches;
    // These fractions are of the panel, not of the screen. Swatch 0 is at the bottom and swatch i
    // starts i steps up, so the steps together fill the column.
    Shape(swatch, {0.22f, step * static_cast<float>(i), 0.66f, step});
    auto& image = swatch.AddComponent<engine::Image>();
    image.color = engine::ToColor(theme.colors[static_cast<std::size_t>(i)]);
    book.themes.spList.push_back(image);
    auto& script = swatch.AddComponent<ButtonScript>();
    script.useAnimationClick = true;
    // The listener holds engine references instead of plain ones and tests both, so a press does
    // nothing once either no longer refers to an object. Passing the swatch's own script tells the
    // book which swatch was pressed.
    script.onMyOwnEvent().AddListener([bookRef = engine::Ref<ColoringBookManager>(book), me = engine::Ref<ButtonScript>(script)] {
      if (bookRef && me) bookRef->OnBrushButtonClicked(*me);
    });
  }
  for (const auto& row : colouring::kThemes) {
    ColoringBookManager::Themes::Colors colors{std::string(row.name), {}};
    for (const auto& c : row.colors) colors.color.push_back(engine::ToColor(c));
    book.themes.colors.push_back(std::move(colors));
  }
  AddControlCollider(uiMesh, "Swatches", kSwatchColumn);
}

void AddPencilStrip(engine::GameObject& uiMesh, ColoringBookManager& book) {
  auto& strip = Child(uiMesh, "PanelColors1");
  book.PanelColors.push_back(Shape(strip, kPencilStrip));
  auto& pad = strip.AddComponent<ColorPad::AnimManager>();
  for (int i = 0; i < kPencils; ++i) {
    auto& pencil = Child(strip, "Pencil" + std::to_string(i));
    pencil.AddComponent<engine::Image>();
    auto& animator = pencil.AddComponent<engine::Animator>();
    animator.AddState("OnClick", 0.25);
    animator.AddState("Re", 0.25);
    // The argument equals the pencil's index in pencilImage, as both follow i.
    pencil.AddComponent<engine::Button>().Bind(pad, "AnimationCheck", {std::to_string(i)});
    pad.pencilImage.push_back(pencil);
    if (i == 0) pad.defaultPencil = animator;
  }
  AddControlCollider(uiMesh, "Pencils", kPencilStrip);
}

engine::MaterialRef BoardMaterial(const char* shader, std::vector<std::string> properties) {
  auto material = std::make_shared<engine::Material>(engine::Shader{shader, std::move(properties)});
  return material;
}

}  // namespace

void AddControlCollider(engine::GameObject& uiMesh, const char* name, engine::Rect screen) {
  // Calls for the same UIMesh share one Colliders object: the first call makes it and later ones
  // find it by name.
  engine::GameObject* colliders = nullptr;
  for (auto* child : uiMesh.transform().children())
    if (child->gameObject().name == "Colliders") colliders = &child->gameObject();
  if (!colliders) colliders = &Child(uiMesh, "Colliders");
  auto& box = Child(*colliders, name);
  box.SetLayer(kUILayer);
  // Half the camera's view at the collider's depth: 0.35 * tan(30 degrees) is about 0.202 for the
  // height, and times 16/9 about 0.359 for the width. For the tool column, centred at (0.035,
  // 0.5), this gives x = -0.465 * 2 * 0.359, about -0.334, y = 0 and a box width of 0.07 * 2 *
  // 0.359, about 0.05.
  const float halfHeight = kColliderDepth * std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
  const float halfWidth = halfHeight * kBoardAspect;
  const engine::Vector2 centre = screen.center();
  box.transform().SetPosition({(centre.x - 0.5f) * 2 * halfWidth, (centre.y - 0.5f) * 2 * halfHeight, kColliderDepth});
  auto& collider = box.AddComponent<engine::BoxCollider>();
  collider.SetSize({screen.width * 2 * halfWidth, screen.height * 2 * halfHeight, 0.01f});
}

PaintingBoard AddPaintingBoard(engine::Scene& scene) {
  auto& camera = scene.CreateObject("main_camera");
  camera.AddComponent<engine::Camera>().fieldOfView = kFieldOfView;
  camera.tag = "MainCamera";
  auto& board = scene.CreateObject("PaintingBoard");
  board.AddComponent<engine::MeshFilter>();
  board.AddComponent<engine::MeshRenderer>().SetSharedMaterial(BoardMaterial("Painting/Board", {"_MainTex"}));
  auto& book = board.AddComponent<ColoringBookManager>();
  book.maskTexMaterial = BoardMaterial("Painting/Mask", {"_MainTex", "_MaskTex"});
  // page is captured by value, since the loop variable changes; the outline is asked for only when
  // the entry is called.
  for (int page = 0; page < colouring::kPages; ++page) book.maskTexList.push_back([page] { return colouring::OutlineSprite(page); });
  auto& uiMesh = scene.CreateObject("UIMesh");
  AddTools(uiMesh, book);
  AddSwatches(uiMesh, book);
  AddPencilStrip(uiMesh, book);
  return {camera, board, uiMesh, book};
}

}  // namespace app
