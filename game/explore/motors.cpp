/*
 * Starts, stops and charges the angler's boat motor. player.motor is 0 when off and 100 + k while
 * motor k runs; RunningMotor decodes that and SpecOf turns it into the catalogue entry, or null.
 * SwitchMotor either stops the motor or lets the player choose one for TryToStartMotor. Breakdowns
 * and hazard damage both end in StopMotor, which charges the minutes run before clearing the
 * motor.
 */
#include "game/explore/motors.h"

#include "game/base/game_modes.h"
#include "game/data/item_list.h"
#include "game/data/items.h"

namespace b3 {

namespace {

// Any value below 100, including 0, gives -1, which SpecOf turns into null.
int RunningMotor(const SessionRecord& player) { return player.motor >= 100 ? player.motor - 100 : -1; }

const MotorSpec* SpecOf(const ExploreContext& ctx, int motor) {
  if (motor < 0 || motor >= kMotorCount) return nullptr;
  return &ctx.catalogue.tackle.motors[static_cast<size_t>(motor)];
}

// The motor stops (turned off, broken down or damaged): its use is charged.
void StopMotor(ExploreContext& ctx, ExploreSession& session, SessionRecord& player) {
  PlayTableSound(ctx, session, GameSound::kMotorOff);
  // The charge must come before motor is cleared, because ChargeMotorUse reads the running motor
  // from it.
  ChargeMotorUse(ctx, player);
  player.motor = 0;
  player.sprite = 2;
}

}  // namespace

void TryToStartMotor(ExploreContext& ctx, ExploreSession& session, int k) {
  const MotorSpec* spec = SpecOf(ctx, k);
  if (!spec) return;
  const MotorSpec& motor = *spec;
  SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  // The world's motor limit is compared against the motor's horsepower.
  if (static_cast<float>(ctx.world.motorLimit) < motor.horsepower) {
    ctx.shell.Message("Motor HP too high for world!");
    return;
  }
  const GameMode mode = ctx.shell.GameMode();
  if (mode::kHolePopupModes.Contains(mode) && motor.horsepower >= 4.0f) {
    ctx.shell.Message("Do not start non-trolling motor at hole!\nMotors scare fish!");
    return;
  }
  // With failureValue 0, a start fails whenever Frand() * 10 is below 5. A higher failureValue
  // fails more often.
  if (motor.failureValue + 5.0f > ctx.random.Frand() * 10.0f) {
    PlayTableSound(ctx, session, GameSound::kMotorTrouble);
    ctx.shell.Message("Motor has trouble starting!");
    return;
  }
  player.motor = static_cast<int8_t>(100 + k);
  // Recording the time left lets ChargeMotorUse measure the minutes run since the start. Each
  // successful start also costs 1.
  player.motorStartTime = player.timeLeft;
  player.motorCost += 1.0f;
  player.sprite = static_cast<uint8_t>(MotorSprite(k));
  PlayTableSound(ctx, session, GameSound::kMotorStart);
  // The running sound is started looping, after the one-shot start sound.
  PlayTableSound(ctx, session, MotorRunningSound(k), true);
}

// Motors share pictures in pairs; any k not listed, such as 7, gets 21.
int MotorSprite(int motor) {
  switch (motor) {
    case 0:
    case 5: return 18;
    case 1:
    case 4: return 17;
    case 2:
    case 6: return 19;
    case 3: return 20;
    default: return 21;
  }
}

void SwitchMotor(ExploreContext& ctx, ExploreSession& session) {
  session.view.statusText = "Motor On/Off";
  SessionRecord& player = session.Player(ctx.shell.CurrentPlayer());
  // boatType 0 is refused before anything else.
  if (player.boatType == 0) {
    ctx.shell.Message("Can't use motor outside boat!");
    return;
  }
  // Any nonzero motor value counts as running here and is only offered for stopping.
  if (player.motor != 0) {
    if (ctx.shell.Message("Want to turn off motor?", MsgButtons::kYesNo) == MsgAnswer::kYes)
      StopMotor(ctx, session, player);
    return;
  }
  const CharacterRecord* character = ctx.characters[static_cast<size_t>(ctx.shell.CurrentPlayer())];
  const ItemListContent list =
      FillItemList(ctx.catalogue, ItemListMode::kRigEditor, kCategoryMotors, nullptr, character);
  const auto line = ctx.hooks.chooseItem ? ctx.hooks.chooseItem(list) : std::nullopt;
  // The list's lines are 1-based, so line k starts motor k - 1. No chooser hook, or a choice out
  // of range, does nothing.
  if (!line || *line < 1 || *line > kMotorCount) return;
  TryToStartMotor(ctx, session, *line - 1);
}

float RunningSpeedDivisor(const ExploreContext& ctx, const SessionRecord& player) {
  const MotorSpec* motor = SpecOf(ctx, RunningMotor(player));
  return motor ? motor->speedDivisor : 0.0f;
}

void ChargeMotorUse(const ExploreContext& ctx, SessionRecord& player) {
  const MotorSpec* motor = SpecOf(ctx, RunningMotor(player));
  if (!motor) return;
  // Minutes run times horsepower times 0.001. Started at 100 minutes left and now at 70 with 10
  // hp, the charge is 30 * 10 * 0.001 = 0.3.
  player.motorCost += (player.motorStartTime - player.timeLeft) * motor->horsepower * 0.001f;
}

void MotorBreakdownCheck(ExploreContext& ctx, ExploreSession& session, SessionRecord& player) {
  const MotorSpec* motor = SpecOf(ctx, RunningMotor(player));
  // This is checked once per call. A failureValue of 5 stops the motor when Frand() * 100 is below
  // 5.
  if (motor && motor->failureValue > ctx.random.Frand() * 100.0f) StopMotor(ctx, session, player);
}

void DamageMotor(ExploreContext& ctx, ExploreSession& session, SessionRecord& player) {
  const int k = RunningMotor(player);
  const MotorSpec* motor = SpecOf(ctx, k);
  // Motor 3 takes no damage and keeps running.
  if (!motor || k == 3) return;
  PlayTableSound(ctx, session, GameSound::kMotorDamage);
  // A motor without a repair figure costs the most a repair can.
  const float divisor = motor->repairDivisor > 0.0f ? motor->repairDivisor : 1.0f;
  // With Frand() = 0.5 and divisor 2, the repair is 0.5 * 5 / 2 + 2 = 3.25. StopMotor then also
  // charges the use.
  player.motorCost += ctx.random.Frand() * 5.0f / divisor + 2.0f;
  StopMotor(ctx, session, player);
}

}  // namespace b3
