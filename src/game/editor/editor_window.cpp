#include "game/editor/editor_window.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "crowd/camera_controller.h"
#include "flow/core/game_flow.h"
#include "game/game_renderer.h"
#include "game/game_scene.h"
#include "game/editor/leave_guard.h"
#include "game/editor/recovery_file.h"
#include "game/game_session.h"
#include "game/level_templates.h"
#include "game/templates/screen_parts.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tc {
namespace {

// The ground (y = 0) under a screen point, through the main camera.
std::optional<glm::vec2> GroundUnder(const engine::World& world, glm::vec2 screen) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(screen);
  if (ray.direction.y > -1e-4f) return std::nullopt;
  const glm::vec3 hit = ray.GetPoint(-ray.origin.y / ray.direction.y);
  return glm::vec2(hit.x, hit.z);
}

// How the editor shows the level, set each frame before it is drawn (a scene just loaded too):
// from where the controls' viewpoint
// stands, at the game camera's pitch, instead of following the crowd; the game's screens hidden;
// the status line along the bottom on a canvas of its own. It outlives scene loads and is made
// inactive while the level is played.
class EditorView : public engine::Component {
 public:
  static EditorView& Create(engine::World& world, const EditorControls& controls) {
    engine::Assembly assembly(world);
    engine::GameObject& root = world.CreateObject("EditorView");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::CanvasScaler>().screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    root.AddComponent<engine::Canvas>();
    EditorView& view = root.AddComponent<EditorView>();
    view.controls_ = &controls;
    // On a dark band, the counters' backing made nearly opaque, so that it reads over the figures
    // behind it.
    const glm::vec4 band(glm::vec3(ScreenParts::Look::kBacking), 0.85f);
    ScreenParts::Picture(root, "EditorStatusBacking", {0.0f, -900.0f}, {1080.0f, 80.0f}, "", band);
    view.label_ = &ScreenParts::Label(root, "EditorStatusLine", {0.0f, -900.0f}, {1060.0f, 80.0f}, "", 34);
    world.DontDestroyOnLoad(root);
    return view;
  }

 protected:
  void Update() override {
    engine::World& world = gameObject().world();
    if (engine::Camera* camera = engine::Camera::Main(world)) {
      if (auto* follow = camera->gameObject().GetComponent<CameraController>()) follow->SetEnabled(false);
      camera->transform().SetPosition(controls_->viewpoint().CameraPosition());
      camera->transform().SetRotation(glm::angleAxis(glm::radians(EditorViewpoint::kPitchDegrees), glm::vec3(1, 0, 0)));
      camera->fieldOfView = EditorViewpoint::kFieldOfView;
    }
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>())
      if (canvas->gameObject().name() == "Screens") canvas->gameObject().SetActive(false);
    label_->text = controls_->StatusLine();
  }

 private:
  const EditorControls* controls_ = nullptr;
  engine::Ref<engine::Text> label_;
};

}  // namespace

EditorFiles EditorFilesFor(const EditorOptions& options) {
  if (!options.out.empty()) return {options.source, options.out};
  const std::filesystem::path folder = options.source.parent_path();
  if (folder.filename() != "source")
    throw std::runtime_error(options.source.string() + ": not in a \"source\" folder; name the built level with --out");
  return {options.source, folder.parent_path() / options.source.filename()};
}

int RunLevelEditor(const EditorOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const engine::DisplayCheck display({});
    if (display.problem()) throw std::runtime_error(*display.problem());
    const EditorFiles files = EditorFilesFor(options);
    LevelEditor editor = LevelEditor::Open(options.source);
    GameOptions gameOptions;
    gameOptions.level = 0;
    gameOptions.size = options.size;
    GameContent content = LoadGameContent(gameOptions);
    content.levels = {editor.level()};
    GameSession session(gameOptions, content, out);
    engine::World& world = session.world();
    engine::AppSettings settings;
    settings.title = "Trenchcrowd editor: " + options.source.filename().string();
    if (options.size) settings.size = *options.size;
    settings.seconds = options.seconds;
    settings.backKeyCloses = false;  // Backspace and Escape belong to the editor
    settings.iconFile = world.resources().PathOf("ui/app_icon.png");
    std::string error;
    const std::unique_ptr<engine::App> app = engine::App::Open(world, settings, &error);
    if (!app) throw std::runtime_error(error);
    GameRenderer renderer(app->surface(), world.resources());
    world.SetRenderer(&renderer.scene());
    session.Start();

    EditorControls controls(editor, files, out);
    if (std::filesystem::exists(RecoveryFileFor(options.source))) controls.Tell(RecoveryNotice(options.source));
    engine::GameObject& view = EditorView::Create(world, controls).gameObject();
    const auto ground = [&](glm::vec2 screen) { return GroundUnder(world, screen); };
    // The level as built now, shown by building the scene again.
    const auto showLevel = [&] {
      content.levels = {editor.level()};
      RegisterLevelTemplates(world, content.levels);
      world.LoadScene(kGameSceneName);
    };
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto started = now();
    LeaveGuard guard;
    // Escape or the window's close: true to leave now, else the status line says why not.
    const auto mayLeave = [&](LeaveGuard::Ask ask) {
      const double seconds = std::chrono::duration<double>(now() - started).count();
      if (guard.Leave(ask, editor.HasUnsavedEdits(), seconds)) return true;
      controls.Tell(LeaveGuard::kWarning);
      return false;
    };
    // R plays the level on the game's own screens; the digs made while the game is on become its
    // solution when R or Escape is pressed or the play ends.
    bool playing = false;
    bool gameWasOn = false;  // the game was on before this frame
    bool pressedInGame = false;  // the drag going on began with the game on (not the tap on play)
    StrokeRecorder recorder;
    std::vector<SolutionStroke> played;
    // When a key, the pointer, a play or a change of the level last kept the editor busy.
    auto lastBusy = now();
    const auto stopPlaying = [&] {
      playing = false;
      view.SetActive(true);
      if (played.empty()) {
        controls.Tell("nothing dug, no solution recorded");
      } else {
        try {
          editor.RecordSolution(played, editor.source()["solution"].value("seconds", 30.0f));
          controls.Tell("solution recorded: " + std::to_string(played.size()) + " strokes");
        } catch (const LevelFileError& e) {
          controls.Tell(e.what());
        }
      }
      showLevel();
    };
    const auto afterFrame = [&] {
      const engine::Input& input = world.input();
      if (playing || input.pointerHeld() || input.pointerWentDown() || input.pointerWentUp() || input.AnyKeyActive())
        lastBusy = now();
      const bool r = input.KeyWentDown(engine::Key::R) && !input.KeyWentDownWith(engine::Key::R, engine::Key::Control);
      // Escape while playing (or a close) first ends the play, so that a warning shows on the
      // editor's own line.
      const bool escape = input.KeyWentDown(engine::Key::Escape);
      if (playing) {
        if (input.pointerWentDown()) pressedInGame = gameWasOn;
        const std::optional<std::vector<glm::vec2>> stroke = recorder.Frame(input, ground);
        if (stroke && pressedInGame) played.push_back(*stroke);
        gameWasOn = GameFlow::gameState == GameState::GAME;
        if (r || escape || GameSession::IsOver()) stopPlaying();
      } else if (r) {
        playing = true;
        view.SetActive(false);
        gameWasOn = false;
        played.clear();
        world.LoadScene(kGameSceneName);
      } else if (controls.Frame(input, ground)) {
        showLevel();
        lastBusy = now();
      }
      if (escape && mayLeave(LeaveGuard::Ask::Escape)) app->RequestClose();
    };
    // Long enough after the last input for what it changed (a level built anew, its first
    // frames) to be on screen before the editor stops drawing.
    constexpr std::chrono::milliseconds kSettle{500};
    // However the editor ends, edits not saved are kept beside the source.
    const auto keepUnsaved = [&] {
      if (!editor.HasUnsavedEdits()) return;
      const std::filesystem::path file = RecoveryFileFor(options.source);
      try {
        editor.KeepUnsaved(file);
        engine::Log("editor: unsaved edits kept in " + file.string());
      } catch (const LevelFileError& e) {
        err << "trenchcrowd: unsaved edits lost: " << e.what() << '\n';
      }
    };
    try {
      app->Run({.afterFrame = afterFrame,
                .closeAsked =
                    [&] {
                      lastBusy = now();
                      if (playing) stopPlaying();
                      return mayLeave(LeaveGuard::Ask::Close);
                    },
                .idle = [&] { return !playing && now() - lastBusy >= kSettle; }});
    } catch (...) {
      keepUnsaved();
      throw;
    }
    keepUnsaved();
    world.SetRenderer(nullptr);
    return 0;
  } catch (const std::runtime_error& e) {
    err << "trenchcrowd: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace tc
