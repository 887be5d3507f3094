// Gamepads through SDL's game controller layer (the standard button names and SDL's own
// mapping database). A button bound to an action reaches the game, and the dialogs and
// menus, as a press of the action's key: the d-pad as the arrows, A as Enter, B as Esc.
// While the game aims a cast (the cross-hair cursor) the left stick moves the cross-hair
// smoothly; otherwise it is a second d-pad.
#include <algorithm>
#include <cmath>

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
  const auto key = CurrentControls().KeyFor(button);
  if (!key) return;
  const SDL_Event e = KeyEventFor(*key, down);
  if (e.key.keysym.sym == SDLK_UNKNOWN) return;
  padInput_ = PadButtonName(button);
  HandleEvent(e, modal);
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
  if (held_) wait = std::min(wait, repeatAt_ > now ? repeatAt_ - now : 0);
  if (cursorShape_ == CursorShape::kCross &&
      (std::abs(stick_[0]) > kDeadZone || std::abs(stick_[1]) > kDeadZone))
    wait = std::min(wait, kAimFrameMs);
  return wait;
}

void SdlHost::PadUpdate(bool modal) {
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

}  // namespace b3
