#pragma once

#include "game/explore/session.h"

// Outboard and trolling motors: starting and stopping them, what they cost, breakdowns
// and the damage a hazard does.
namespace b3 {

constexpr int kMotorItemFirst = 352;  // the eight motors, items 352-359

// 'M': turns the running motor off, or picks a motor from dialog 136 and tries to start it.
void SwitchMotor(ExploreContext& ctx, ExploreSession& session);

// Motor k (0-7) chosen: refused when too strong for the world or, at a hole, for the fish;
// it may take more than one pull; then it runs.
void TryToStartMotor(ExploreContext& ctx, ExploreSession& session, int k);

// The speed divisor of the player's running motor, 0 when none runs.
float RunningSpeedDivisor(const ExploreContext& ctx, const SessionRecord& player);

// The use of the running motor since it started, charged to the session's motor cost.
void ChargeMotorUse(const ExploreContext& ctx, SessionRecord& player);

// A running motor may quit after a move; it stops without a word.
void MotorBreakdownCheck(ExploreContext& ctx, ExploreSession& session, SessionRecord& player);

// A hazard hit with a running motor (all but the weedless motor 3): repairs, and it stops.
void DamageMotor(ExploreContext& ctx, ExploreSession& session, SessionRecord& player);

// The map picture of motor k.
int MotorSprite(int motor);

}  // namespace b3
