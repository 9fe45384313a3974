#pragma once

#include "Rng.h"
#include "Sound.h"

namespace synth {

// Golfer (breathing, swings, jet pack, footsteps, voice).
Sound RurevBreathe(Rng&);
Sound RurevBallHit(Rng&);
Sound RurevBallSwingStrong(Rng&);
Sound RurevFlightTakeOff(Rng&);
Sound RurevFlightFlyingLoop(Rng&);
Sound RurevFlightLanding(Rng&);
Sound RurevBallPowerLow(Rng&);
Sound RurevBallPowerMed(Rng&);
Sound RurevBallPowerHigh(Rng&);
Sound RurevBallPrepareToHit(Rng&);
Sound RurevBallSwingPut(Rng&);
Sound RurevWalkingLoop(Rng&);
Sound CheerAnimation(Rng&);
Sound AngryAnimation(Rng&);
Sound AngryAnimation1(Rng&);
Sound AngryAnimation2(Rng&);
Sound AngryAnimation3(Rng&);

// Water, sand, toxic pools and weather.
Sound HazardSand(Rng&);
Sound HazardWater(Rng&);
Sound WaterSplashDouble(Rng&);
Sound WaterSplashSingle(Rng&);
Sound SandSplash(Rng&);
Sound ToxicSplash(Rng&);
Sound HazardElectricty(Rng&);
Sound BallLandsInToiled(Rng&);

// The ball against things.
Sound BallInHole(Rng&);
Sound BallEntersPipe(Rng&);
Sound BallHitPipe(Rng&);
Sound WindowShatter(Rng&);
Sound BallRollsPipe(Rng&);
Sound WindowHitBounce(Rng&);
Sound TankHit(Rng&);
Sound MetalContanerHit(Rng&);
Sound DumpsterHit(Rng&);
Sound BallHitGround(Rng&);
Sound BallHitBallcony(Rng&);
Sound BallRollsInPipe(Rng&);
Sound RedCarHit(Rng&);
Sound BarrelHit(Rng&);
Sound BallHitsBilboard(Rng&);
Sound BallHitsCardboard(Rng&);
Sound ElevatorNoise(Rng&);

// Creatures and people in the course.
Sound CowEatsBall(Rng&);
Sound OctopusEatsBall(Rng&);
Sound CowMooEarFlick(Rng&);
Sound Monster2Slurp(Rng&);
Sound BoyRunning(Rng&);

// Menu.
Sound MenuButton1(Rng&);
Sound MenuButton2(Rng&);
Sound MenuButton3(Rng&);
Sound MenuButton4(Rng&);

// Camera ambience and the six ambience beds.
Sound Ambient1(Rng&);
Sound Ambient2(Rng&);
Sound Ambient3(Rng&);
Sound AtmosDogs(Rng&);
Sound AtmosCrows(Rng&);
Sound AtmosCrowsNBirds(Rng&);
Sound AtmosThunder(Rng&);
Sound AtmosRegular(Rng&);
Sound AtmosLoading(Rng&);

// Radio: interference, the broadcast and the music player's songs.
Sound RadioInterference1(Rng&);
Sound RadioInterference2(Rng&);
Sound RadioBroadcast(Rng&);
// The music behind a door.
Sound DoorMusic(Rng&);
Sound SongAshesOnTheGreen(Rng&);
Sound SongJetPackLullaby(Rng&);
Sound SongLastStationWaltz(Rng&);
// The opening film.
Sound IntroTheme(Rng&);
Sound EndingTheme(Rng&);

}  // namespace synth
