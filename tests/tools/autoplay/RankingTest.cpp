#include <gtest/gtest.h>

#include "../../../tools/autoplay/Shot.h"

// The search ranks a ball by its distance to the cup; a climb weight counts only the height a ball lies below
// the cup, so that a ball carried up level with a raised cup beats one lying on the ground beneath it.
TEST(AutoplayRanking, AClimbWeightCountsOnlyTheHeightBelowTheCup) {
    struct Case {
        double x, y, weight, distance;
    } cases[] = {
        {3.0, 4.0, 1.0, 5.0},      // straight line below
        {3.0, 4.0, 4.0, 5.0},      // above the cup: the weight is not applied
        {3.0, -4.0, 1.0, 5.0},     // below, unweighted
        {3.0, -2.0, 2.0, 5.0},     // below, twice
        {0.0, 0.0, 3.0, 0.0},      // at the cup
    };
    for (const Case& c : cases) {
        Outcome o;
        o.x = c.x;
        o.y = c.y;
        o.climbWeight = c.weight;
        EXPECT_DOUBLE_EQ(o.distance(), c.distance) << c.x << ", " << c.y << " weight " << c.weight;
    }
    // The crane: the cage at the top of its mast against the ground under the jib's cup.
    Outcome cage;
    cage.x = 40.8;
    cage.y = 18.1;
    cage.cupX = 20.0;
    cage.cupY = 17.98;
    Outcome under = cage;
    under.x = 21.0;
    under.y = 0.0;
    EXPECT_GT(cage.distance(), under.distance());
    cage.climbWeight = under.climbWeight = 2.0;
    EXPECT_LT(cage.distance(), under.distance());
}
