/*
 * Lists the clips with the functions that render them, and turns one entry into finished samples.
 * The table only stores function pointers and settings, so no audio is made until Render is
 * called. Render seeds a generator from the entry's name, runs its function, then finishes the
 * result: the loop flag decides whether tail and edges are touched, and peakDb sets the final
 * level. Recipes can therefore work at whatever level suits them, since only the balance within a
 * clip survives.
 */
#include "Bank.h"

#include <algorithm>
#include <cmath>

#include "Recipes.h"

namespace synth {

namespace {

// Shorthand for a one-shot in the "sound" group. The braces fill Recipe by position, so a field
// added or moved there must be matched here, in SfxLoop and in the entries written out in full.
Recipe Sfx(const char* name, const char* description, Sound (*render)(Rng&), float peakDb = -1.0f) {
    return {name, "sound", description, false, peakDb, render};
}
// As Sfx but with the loop flag set, so Render leaves the ends alone. The default peak is 2 dB
// lower than for a one-shot.
Recipe SfxLoop(const char* name, const char* description, Sound (*render)(Rng&), float peakDb = -3.0f) {
    return {name, "sound", description, true, peakDb, render};
}

// Decibels to a linear amplitude factor: 0 gives 1, -6 gives about 0.5 and -20 gives 0.1.
float FromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Its order matters to users that go by position, so new entries must not be
// slipped between the ones that follow the enumeration.
const std::vector<Recipe>& Bank() {
    static const std::vector<Recipe> bank = {
        // One clip per SoundType, in the enumeration's order.
        SfxLoop("RurevBreathe", "idle breathing: a slow inhale and exhale, looping", RurevBreathe, -8.0f),
        Sfx("RurevBallHit", "club face striking the ball: a sharp click with a metallic ping", RurevBallHit),
        Sfx("RurevBallSwingStrong", "a full swing's whoosh of air", RurevBallSwingStrong),
        Sfx("RurevFlightTakeOff", "jet pack ignition: a pop, then the roar rising", RurevFlightTakeOff),
        SfxLoop("RurevFlightFlyingLoop", "jet pack roar in flight: rumble, hiss and flutter, looping",
                RurevFlightFlyingLoop),
        Sfx("RurevFlightLanding", "jet pack dying away and boots landing on gravel", RurevFlightLanding),
        Sfx("RurevBallPowerLow", "aiming power tone, low: a buzzing tone with slow Geiger ticks",
            RurevBallPowerLow, -6.0f),
        Sfx("RurevBallPowerMed", "aiming power tone: a rising buzzing tone with Geiger ticks",
            RurevBallPowerMed, -6.0f),
        Sfx("RurevBallPowerHigh", "aiming power tone, high: a bright tone with fast Geiger ticks",
            RurevBallPowerHigh, -6.0f),
        Sfx("HazardSand", "sand pouring and hissing", HazardSand, -3.0f),
        Sfx("HazardWater", "a big splash and the ball sinking with a few glugs", HazardWater),
        Sfx("BallInHole", "ball dropping into the plastic cup and rattling", BallInHole),
        {"Ambient1", "sound", "camera ambience: wind over ashes, rising and falling away", true, -6.0f,
         Ambient1},
        {"Ambient2", "sound", "camera ambience: the far city's hum, creaking girders, a distant dog", true,
         -6.0f, Ambient2},
        {"Ambient3", "sound", "camera ambience: high thin wind with faint birdsong", true, -6.0f, Ambient3},
        Sfx("MenuButton1", "menu: two quick marimba taps, rising", MenuButton1, -6.0f),
        Sfx("MenuButton2", "menu: a low wooden tap with a paper swish", MenuButton2, -6.0f),
        Sfx("MenuButton3", "menu: a small high wooden tick", MenuButton3, -8.0f),
        Sfx("MenuButton4", "menu: an airy whoosh with a soft bell", MenuButton4, -6.0f),
        Sfx("RurevBallPrepareToHit", "club waggles and taps on the turf before a shot", RurevBallPrepareToHit,
            -4.0f),
        Sfx("RurevBallSwingPut", "a light swing's swish", RurevBallSwingPut),
        Sfx("CowEatsBall", "a cow crunching the ball, a gulp and a contented hum", CowEatsBall),
        Sfx("BallEntersPipe", "ball clanking into a pipe and rolling off inside it", BallEntersPipe),
        Sfx("BallHitPipe", "ball ringing a metal pipe", BallHitPipe),
        Sfx("WindowShatter", "a glass pane cracking and shattering, shards raining down", WindowShatter),
        SfxLoop("BallRollsPipe", "ball rolling fast inside a pipe, looping", BallRollsPipe),
        Sfx("WaterSplashDouble", "a splash and a smaller second splash", WaterSplashDouble),
        Sfx("WaterSplashSingle", "one splash with bubbles and falling drops", WaterSplashSingle),
        SfxLoop("RurevWalkingLoop", "boots walking on gravel, four steps, looping", RurevWalkingLoop, -4.0f),
        Sfx("SandSplash", "ball thudding into sand, a spray of grains", SandSplash),
        Sfx("WindowHitBounce", "ball knocking on glass without breaking it", WindowHitBounce),
        Sfx("TankHit", "ball hitting a heavy steel tank: a deep bong", TankHit),
        Sfx("HazardElectricty", "lightning: crackling sparks, a crack and rolling thunder", HazardElectricty),
        Sfx("MetalContanerHit", "ball booming on a shipping container", MetalContanerHit),
        Sfx("DumpsterHit", "ball clanging a dumpster, its lid rattling", DumpsterHit),
        Sfx("CheerAnimation", "the golfer cheering \"ye-ah!\"", CheerAnimation),
        Sfx("AngryAnimation", "the golfer growling \"argh!\"", AngryAnimation),
        Sfx("OctopusEatsBall", "an octopus slurping the ball down", OctopusEatsBall),
        Sfx("ToxicSplash", "a thick toxic splash bubbling and fizzing", ToxicSplash),
        Sfx("BallHitGround", "ball landing on turf: a short dull thud", BallHitGround),
        Sfx("BallHitBallcony", "ball rattling a balcony's metal rods", BallHitBallcony),
        SfxLoop("BallRollsInPipe", "ball rolling inside a pipe, hollow, looping", BallRollsInPipe),
        Sfx("AngryAnimation1", "the golfer's annoyed \"hmph!\"", AngryAnimation1),
        Sfx("AngryAnimation2", "the golfer's weary \"ugh\"", AngryAnimation2),
        Sfx("AngryAnimation3", "the golfer's \"nooo!\"", AngryAnimation3),
        Sfx("RedCarHit", "ball thunking a car's panel, the alarm chirping twice", RedCarHit),
        Sfx("BarrelHit", "ball bonging an oil barrel", BarrelHit),
        Sfx("BoyRunning", "light quick footsteps running away", BoyRunning, -4.0f),
        Sfx("BallHitsBilboard", "ball thwacking a wooden billboard, panels rattling", BallHitsBilboard),
        Sfx("BallHitsCardboard", "ball thumping a cardboard box", BallHitsCardboard),
        Sfx("BallLandsInToiled", "ball clinking on porcelain and plopping into the water", BallLandsInToiled),
        Sfx("CowMooEarFlick", "a cow's long moo and a flick of its ear", CowMooEarFlick),
        SfxLoop("ElevatorNoise", "a lift's motor hum and gear whine with cable ticks, looping",
                ElevatorNoise),
        Sfx("Monster2Slurp", "a mouth monster's deep slurp, growl and gulp", Monster2Slurp),

        // The beds of the "Atmos 1-6" ambience event, by parameter value.
        {"AtmosDogs", "atmos", "Atmos 1: city wind and hum, dogs barking near and far (loop)", true, -3.0f,
         AtmosDogs},
        {"AtmosCrows", "atmos", "Atmos 2: wind with crows calling and taking off (loop)", true, -3.0f,
         AtmosCrows},
        {"AtmosCrowsNBirds", "atmos", "Atmos 3: light wind, crows and songbirds (loop)", true, -3.0f,
         AtmosCrowsNBirds},
        {"AtmosThunder", "atmos", "Atmos 4: rain and wind with thunder rolling (loop)", true, -3.0f,
         AtmosThunder},
        {"AtmosRegular", "atmos", "Atmos 5: wind over ruins, distant hum and creaks (loop)", true, -3.0f,
         AtmosRegular},
        {"AtmosLoading", "atmos", "Atmos 6: an underground drone with drips and far clanks (loop)", true,
         -3.0f, AtmosLoading},

        // The radio.
        {"RadioInterference1", "interference", "radio static: fluttering hiss, crackle and hum (loop)", true,
         -3.0f, RadioInterference1},
        {"RadioInterference2", "interference", "radio tuning whistle with choppy digital bursts (loop)", true,
         -3.0f, RadioInterference2},
        {"RadioBroadcast", "broadcast",
         "the station's broadcast: ten announced tunes in two rounds, each round opened by the call sign, "
         "radio-voiced (loop)", true, -1.0f, RadioBroadcast},
        {"DoorMusic", "music", "a club tune in A minor for behind a door, looping", true, -1.0f, DoorMusic},
        {"Ashes on the Green", "song", "music player: a slow lo-fi groove in E minor", false, -1.0f,
         SongAshesOnTheGreen},
        {"Jet Pack Lullaby", "song", "music player: a plucked lullaby in three, with bells", false, -1.0f,
         SongJetPackLullaby},
        {"Last Station Waltz", "song", "music player: an organ waltz with brushes", false, -1.0f,
         SongLastStationWaltz},
        // The opening film.
        {"IntroTheme", "film", "the opening film: first light over the city, pad and bells in D minor", false,
         -1.0f, IntroTheme},
        {"EndingTheme", "music", "the ending's closing theme: slow bells over pad and plucks in D major", false,
         -1.0f, EndingTheme},
    };
    return bank;
}

// The steps depend on their order: trim, pad, fade, measure again, scale. Scaling comes last so
// that the finished clip, not the raw one, meets the requested peak.
Sound Render(const Recipe& recipe) {
    // The generator is created afresh from the name, so a clip does not depend on which clips were
    // rendered before it. Renaming an entry changes its seed and with it the random details of its
    // sound.
    Rng rng = Rng::ForName(recipe.name);
    Sound s = recipe.render(rng);
    // The louder side counts. For a mono clip this relies on Peak accepting the empty right
    // channel and returning nothing above the left.
    float peak = std::max(Peak(s.left), Peak(s.right));
    // A silent clip goes back as rendered, with its full length: there is no level to trim
    // against, and the gain below would divide by zero.
    if (peak <= 0.0f)
        return s;
    // Loops skip this whole block, because cutting the tail or fading the ends would leave a gap
    // or a dip at the seam.
    if (!recipe.loop) {
        // One-shots end where they fall silent, and begin and end without a click.
        TrimTail(s.left, peak * 3e-4f, Samples(0.01f, s.rate));
        if (s.stereo()) {
            // The same threshold as on the left, about 70 dB under the louder channel's peak.
            // Measuring against the shared peak keeps a quiet side from being trimmed by a
            // stricter rule than a loud one.
            TrimTail(s.right, peak * 3e-4f, Samples(0.01f, s.rate));
            // The sides are trimmed separately and may end at different points. The shorter one is
            // padded, not the longer one cut, so no audible tail is lost: 40000 and 42000 samples
            // both become 42000.
            size_t n = std::max(s.left.size(), s.right.size());
            s.left.resize(n, 0.0f);
            s.right.resize(n, 0.0f);
        }
        // Runs after the padding, so both sides fade over the same samples. On a mono clip the
        // right channel is empty and passes through here as well.
        for (Mono* m : {&s.left, &s.right}) {
            // Half a millisecond, 24 samples at 48000 Hz, is short enough to keep the attack of a
            // hit; the fade at the end can afford 15 ms.
            FadeIn(*m, Samples(0.0005f, s.rate));
            FadeOut(*m, Samples(0.015f, s.rate));
        }
    }
    // Measured again because the fades can lower the peak when the loudest sample lies at an edge.
    // If 0.8 at the very start is faded away and 0.5 remains, a target of -1 dB needs a gain of
    // 1.78, where the old peak would give 1.11.
    peak = std::max(Peak(s.left), Peak(s.right));
    // One gain for both sides keeps the stereo balance. With a target of -6 dB and a peak of 0.25
    // it comes to about 2.
    float gain = FromDb(recipe.peakDb) / peak;
    Scale(s.left, gain);
    Scale(s.right, gain);
    return s;
}

}  // namespace synth
