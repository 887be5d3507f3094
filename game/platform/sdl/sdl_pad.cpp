// Gamepads through SDL's game controller layer (the standard button names and SDL's own
// mapping database). A button bound to an action reaches the game, and the dialogs and
// menus, as a press of the action's key: the d-pad as the arrows, A as Enter, B as Esc.
// While the game aims a cast (the cross-hair cursor) the left stick moves the cross-hair
// smoothly; otherwise it is a second d-pad.
#include <fcntl.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/platform/sdl/sdl_host.h"
#include "game/platform/sdl/sdl_keys.h"

namespace b3 {

namespace {

constexpr uint64_t kFirstRepeatMs = 400;
constexpr uint64_t kRepeatMs = 150;
constexpr uint64_t kAimFrameMs = 16;
constexpr int kStickOn = 16000;                // a stick pushed this far is a d-pad press
constexpr int kStickOff = 8000;                // and released when back within this
constexpr int kDeadZone = 6000;                // a stick at rest never stands quite in the middle
constexpr float kAimPixelsPerSecond = 240.0f;  // at full tilt, in client pixels

static_assert(static_cast<int>(PadButton::kDpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::kA) == SDL_CONTROLLER_BUTTON_A);

// Buttons that repeat while held: the directions, the drag and the reel.
bool Repeats(PadButton b) {
  return b == PadButton::kDpadUp || b == PadButton::kDpadDown || b == PadButton::kDpadLeft ||
         b == PadButton::kDpadRight || b == PadButton::kLeftShoulder || b == PadButton::kRightShoulder ||
         b == PadButton::kLeftTrigger || b == PadButton::kRightTrigger;
}

}  // namespace

bool SdlHost::PadEvent(const SDL_Event& e, bool modal, bool* press) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      if (pads_.empty()) {
        held_.reset();
        stickButton_.reset();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < SDL_CONTROLLER_BUTTON_DPAD_UP + 4) {
        PadButtonChange(static_cast<PadButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, modal);
        *press = true;
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      const int value = e.caxis.value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
          e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int t = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        const bool down = trigger_[t] ? value > kStickOff : value > kStickOn;
        if (down != trigger_[t]) {
          trigger_[t] = down;
          PadButtonChange(t == 0 ? PadButton::kLeftTrigger : PadButton::kRightTrigger, down, modal);
          *press = true;
        }
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick_[e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1] = value;
        PadStick(modal);
      }
      return true;
    }
    default: return false;
  }
}

void SdlHost::PadButtonChange(PadButton button, bool down, bool modal) {
  if (down && Repeats(button)) {
    held_ = button;
    repeatAt_ = SDL_GetTicks64() + kFirstRepeatMs;
  } else if (!down && held_ == button) {
    held_.reset();
  }
  // A press is a key's press and, in the next frame, its release: the dialogs then see
  // one press however long the button is held, and the repeat is the pad's own.
  const auto key = CurrentControls().KeyFor(button);
  if (!key || !down) return;
  const SDL_Event e = KeyEventFor(*key, true);
  if (e.key.keysym.sym == SDLK_UNKNOWN) return;
  ReleasePadKey(modal, true);
  // (Set before the press: the press may open a window whose loop releases it.)
  padKeyUp_ = KeyEventFor(*key, false);
  padKeyFrame_ = ImGui::GetFrameCount();
  padInput_ = PadButtonName(button);
  HandleEvent(e, modal);
  padInput_ = nullptr;
}

void SdlHost::ReleasePadKey(bool modal, bool now) {
  // A window sees a key only by its state at the start of a frame: the release waits
  // for the frame that saw the press.
  if (!padKeyUp_ || (!now && modal && ImGui::GetFrameCount() == padKeyFrame_)) return;
  const SDL_Event up = *padKeyUp_;
  padKeyUp_.reset();
  padInput_ = "";
  HandleEvent(up, modal);
  padInput_ = nullptr;
}

// The stick as a d-pad: the direction it is pushed furthest in, once past the middle.
void SdlHost::PadStick(bool modal) {
  if (cursorShape_ == CursorShape::kCross && !modal) return;  // it aims (PadUpdate)
  const int x = stick_[0], y = stick_[1];
  const int reach = stickButton_ ? kStickOff : kStickOn;
  std::optional<PadButton> pushed;
  if (std::max(std::abs(x), std::abs(y)) > reach) {
    if (std::abs(x) > std::abs(y))
      pushed = x < 0 ? PadButton::kDpadLeft : PadButton::kDpadRight;
    else
      pushed = y < 0 ? PadButton::kDpadUp : PadButton::kDpadDown;
  }
  if (pushed == stickButton_) return;
  if (stickButton_) PadButtonChange(*stickButton_, false, modal);
  stickButton_ = pushed;
  if (pushed) PadButtonChange(*pushed, true, modal);
}

uint64_t SdlHost::PadWait(uint64_t wait) const {
  const uint64_t now = SDL_GetTicks64();
  if (testPad_ || padKeyUp_) wait = std::min<uint64_t>(wait, 20);
  if (held_) wait = std::min(wait, repeatAt_ > now ? repeatAt_ - now : 0);
  if (cursorShape_ == CursorShape::kCross &&
      (std::abs(stick_[0]) > kDeadZone || std::abs(stick_[1]) > kDeadZone))
    wait = std::min(wait, kAimFrameMs);
  return wait;
}

void SdlHost::PadUpdate(bool modal) {
  ReleasePadKey(modal);
  PlayTestPad();
  const uint64_t now = SDL_GetTicks64();
  if (held_ && now >= repeatAt_) {
    repeatAt_ = now + kRepeatMs;
    const PadButton button = *held_;
    PadButtonChange(button, true, modal);
  }
  // Aiming: the cross-hair moves with the stick, faster the further it is pushed.
  const bool aiming = cursorShape_ == CursorShape::kCross && !modal && window_;
  if (!aiming) {
    aimAt_ = 0;
    return;
  }
  if (stickButton_) {  // the stick was a d-pad until the aiming began
    PadButtonChange(*stickButton_, false, modal);
    stickButton_.reset();
  }
  const uint64_t since = aimAt_ ? std::min<uint64_t>(now - aimAt_, 100) : 0;
  aimAt_ = now;
  bool moved = false;
  Point p = pointer_;
  for (int axis = 0; axis < 2; ++axis) {
    const int v = stick_[axis];
    if (std::abs(v) <= kDeadZone) {
      aimRest_[axis] = 0;
      continue;
    }
    aimRest_[axis] +=
        static_cast<float>(v) / 32767.0f * kAimPixelsPerSecond * static_cast<float>(since) / 1000.0f;
    const int step = static_cast<int>(aimRest_[axis]);
    if (step == 0) continue;
    aimRest_[axis] -= static_cast<float>(step);
    (axis == 0 ? p.x : p.y) += step;
    moved = true;
  }
  if (!moved) return;
  p.x = std::clamp(p.x, 0, surface_.Width() - 1);
  p.y = std::clamp(p.y, 0, surface_.Height() - 1);
  if (p == pointer_) return;
  pointer_ = p;
  warpedAt_ = SDL_GetTicks64();
  SDL_WarpMouseInWindow(sdlWindow_, originX_ + p.x * zoom_ + zoom_ / 2, originY_ + p.y * zoom_ + zoom_ / 2);
  CatchUp();
  recorder_.Mouse("move", p.x, p.y);
  window_->OnMouseMove(p.x, p.y);
}

void SdlHost::Rumble(int ms) {
  const uint64_t now = SDL_GetTicks64();
  if (now < rumbleUntil_) return;  // one shake at a time
  rumbleUntil_ = now + static_cast<uint64_t>(ms);
  for (const auto& [id, pad] : pads_)
    SDL_GameControllerRumble(pad, 0x6000, 0xC000, static_cast<Uint32>(std::clamp(ms, 50, 1000)));
}

// B3_SDL_VIRTUAL_PAD=FIFO: a virtual gamepad is plugged in at start-up and played from the
// lines written to FIFO ("press a", "release a", "axis leftx -32768"), so that the window
// tests drive the real game controller path without a pad on the machine.
void SdlHost::AttachTestPad() {
  const char* fifo = std::getenv("B3_SDL_VIRTUAL_PAD");
  if (!fifo || !*fifo) return;
  testPadFd_ = open(fifo, O_RDONLY | O_NONBLOCK);
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Bogwaddle test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0 || testPadFd_ < 0) {
    std::fprintf(stderr, "bogwaddle3: no virtual pad: %s\n", index < 0 ? SDL_GetError() : fifo);
    return;
  }
  testPad_ = SDL_JoystickOpen(index);
}

void SdlHost::PlayTestPad() {
  if (testPadFd_ < 0 || !testPad_) return;
  char buffer[256];
  for (ssize_t n; (n = read(testPadFd_, buffer, sizeof buffer)) > 0;)
    testPadText_.append(buffer, static_cast<size_t>(n));
  for (size_t end; (end = testPadText_.find('\n')) != std::string::npos;) {
    std::istringstream line(testPadText_.substr(0, end));
    testPadText_.erase(0, end + 1);
    std::string verb, name;
    int value = 0;
    line >> verb >> name >> value;
    if (verb == "press" || verb == "release") {
      const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
      if (b != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(testPad_, b, verb == "press");
    } else if (verb == "axis") {
      const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
      if (a != SDL_CONTROLLER_AXIS_INVALID)
        SDL_JoystickSetVirtualAxis(testPad_, a, static_cast<Sint16>(value));
    }
  }
}

}  // namespace b3
