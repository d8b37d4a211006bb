/*
 * Exercises an entity manager on its own: how its list takes in and reuses records, how the
 * collision box follows the picture, and which entities are hit, named, moved and drawn. A test
 * registers a picture of known size and scale with gImageMgr, adds entities that show it, and then
 * checks either their fields or the headless draw log. The scale sits in the registry entry rather
 * than in the picture, so a picture has to be registered before Add for its box to come out right.
 * The parameterised suites build on the same fixture and give one table row to each placement or
 * step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using headless::DrawCall;

// A manager on the 800 x 600 headless screen, with pictures of exact sizes added to the registry so that the
// figures below can be written out.
class EntityMgrTest : public GameTest {
protected:
    // The key is numbered by the registry's present size, so keys stay distinct as long as entries
    // are only appended. The hot spot is put at half the width and height, which is why the
    // figures below are measured from the centre: a 100 x 50 picture at (200, 150) covers 150 to
    // 250 across.
    static ImageRef Picture(int32_t width, int32_t height, float scale) {
        CImageData entry;
        entry.key = "test" + std::to_string(gImageMgr->images.size());
        entry.image = std::make_shared<Image>(width, height, width * 0.5f, height * 0.5f);
        entry.scale = scale;
        gImageMgr->images.push_back(entry);
        return entry.image;
    }
    // Reads the draw log without clearing it, and keeps the order in which the pictures were
    // drawn.
    std::vector<DrawCall> DrawnImages() const {
        std::vector<DrawCall> drawn;
        for (const DrawCall& call : headless::DrawLog()) {
            if (call.kind == DrawCall::Kind::Image) {
                drawn.push_back(call);
            }
        }
        return drawn;
    }

    // Separate from gEntityMgr and made anew for each test, so its list starts empty.
    CEntityMgr mgr;
};

TEST_F(EntityMgrTest, AddReusesTheFirstDeadEntityInPlaceAndOtherwiseGrowsByOne) {
    const ImageRef picture = Picture(10, 10, 1.0f);
    for (int i = 0; i < 6; ++i) {
        mgr.Add(picture, "e" + std::to_string(i), 0.0f, 0.0f);
    }
    // The copy shares its entities with the manager, so marking one dead here marks it in the
    // manager too. Comparing the two lists later compares references, which shows that neither the
    // order nor the records changed.
    const std::vector<EntityRef> before = mgr.entities;
    before[1]->dead = true;
    before[4]->dead = true;
    EXPECT_EQ(mgr.FindFree(), before[1]);

    // Slots 1 and 4 are dead. The first Add takes slot 1 and brings it back to life, so the next
    // one finds slot 4, and after that FindFree has nothing left to offer and Add must append.
    EXPECT_EQ(mgr.Add(picture, "again", 1.0f, 2.0f), before[1]);
    EXPECT_EQ(mgr.entities, before);
    EXPECT_EQ(mgr.Add(picture, "again", 1.0f, 2.0f), before[4]);
    EXPECT_EQ(mgr.entities, before);
    EXPECT_EQ(mgr.FindFree(), nullptr);

    const EntityRef seventh = mgr.Add(picture, "seventh", 0.0f, 0.0f);
    ASSERT_EQ(mgr.entities.size(), 7u);
    EXPECT_EQ(mgr.entities.back(), seventh);
    EXPECT_EQ(seventh->name, "seventh");
}

TEST_F(EntityMgrTest, SteadyStateOfOneDyingAndOneAddedReusesTheSameRecord) {
    const ImageRef picture = Picture(10, 10, 1.0f);
    const EntityRef first = mgr.Add(picture, "bullet", 0.0f, 0.0f);
    for (int i = 0; i < 100; ++i) {
        // Without reuse the list would grow to 101 records here, one for each bullet ever fired.
        mgr.entities[0]->dead = true;
        ASSERT_EQ(mgr.Add(picture, "bullet", 0.0f, 0.0f), first);
    }
    EXPECT_EQ(mgr.entities.size(), 1u);
}

TEST_F(EntityMgrTest, ReusedEntityCarriesNothingOver) {
    const ImageRef old = Picture(10, 20, 0.5f);
    const ImageRef fresh = Picture(100, 50, 1.0f);
    const EntityRef entity = mgr.Add(old, "old", 5.0f, 6.0f);
    // Each of these is set to something other than its starting value, so that a field which Add
    // forgets to reset shows up below.
    entity->spin = 3.0f;
    entity->speed = 4.0f;
    entity->direction = 180.0f;
    entity->angle = 45.0f;
    entity->canShoot = true;
    entity->lastShot = 77;
    entity->weaponType = 5;
    entity->ownerId = 2;
    entity->dead = true;

    // The rest means something only if the same record came back, hence the assertion that stops
    // the test.
    ASSERT_EQ(mgr.Add(fresh, "fresh", 30.0f, 40.0f), entity);
    EXPECT_EQ(entity->x, 30.0f);
    EXPECT_EQ(entity->y, 40.0f);
    EXPECT_EQ(entity->image, fresh);
    EXPECT_EQ(entity->name, "fresh");
    EXPECT_FALSE(entity->dead);
    EXPECT_FALSE(entity->canShoot);
    EXPECT_EQ(entity->spin, 0.0f);
    EXPECT_EQ(entity->speed, 0.0f);
    EXPECT_EQ(entity->direction, 0.0f);
    EXPECT_EQ(entity->angle, 0.0f);
    EXPECT_EQ(entity->lastShot, 0);
    EXPECT_EQ(entity->weaponType, 0);
    EXPECT_EQ(entity->ownerId, 0);
    EXPECT_EQ(entity->colW, 80.0f);   // the box follows the new picture
    EXPECT_EQ(entity->colH, 40.0f);
}

// The box is the scaled size times 0.8, and the offset is the margin left on each side. At half
// scale a width of 100 becomes 50, the box 40, and the offset (50 - 40) / 2 = 5.
struct BoxCase {
    const char* name;
    int32_t width;
    int32_t height;
    float scale;
    float colW, colH, colOffX, colOffY;
};

class EntityBoxTest : public EntityMgrTest, public testing::WithParamInterface<BoxCase> {};

// The comparison is exact rather than near, so it also pins the order of the float operations. In
// the 0.13 case the box is about 10.4 x 5.2 and the offsets about 1.3 and 0.65.
TEST_P(EntityBoxTest, BoxIsEightyPercentOfTheScaledPictureCentred) {
    const BoxCase& c = GetParam();
    const EntityRef entity = mgr.Add(Picture(c.width, c.height, c.scale), "e", 0.0f, 0.0f);
    EXPECT_EQ(entity->colW, c.colW);
    EXPECT_EQ(entity->colH, c.colH);
    EXPECT_EQ(entity->colOffX, c.colOffX);
    EXPECT_EQ(entity->colOffY, c.colOffY);
}

// At 0.13 the products differ in their last bit from w * (s * 0.8) and the offsets from w * s * 0.1.
INSTANTIATE_TEST_SUITE_P(
    Pictures, EntityBoxTest,
    testing::Values(BoxCase{"Unscaled", 100, 50, 1.0f, 80.0f, 40.0f, 10.0f, 5.0f},
                    BoxCase{"Half", 100, 50, 0.5f, 40.0f, 20.0f, 5.0f, 2.5f},
                    BoxCase{"ScaledInOrder", 100, 50, 0.13f, 0x1.4ccccep+3f, 0x1.4ccccep+2f, 0x1.4cccc8p+0f,
                            0x1.4cccc8p-1f}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

struct CollideCase {
    const char* name;
    float scaleB;
    float bx, by;   // a is a 100 x 50 picture at scale 1 on (0, 0): its box spans -40 to 40 and -20 to 20
    bool collide;
};

class EntityCollideTest : public EntityMgrTest, public testing::WithParamInterface<CollideCase> {};

// Asked both ways round, since the answer must not depend on which entity comes first.
TEST_P(EntityCollideTest, BoxesCollideOnlyWhenTheyOverlapOnBothAxes) {
    const CollideCase& c = GetParam();
    const EntityRef a = mgr.Add(Picture(100, 50, 1.0f), "a", 0.0f, 0.0f);
    const EntityRef b = mgr.Add(Picture(100, 50, c.scaleB), "b", c.bx, c.by);
    EXPECT_EQ(mgr.Collide(a, b), c.collide);
    EXPECT_EQ(mgr.Collide(b, a), c.collide);
}

// The limit is the sum of the half boxes: 40 + 40 = 80 across and 20 + 20 = 40 down at full scale,
// 40 + 20 = 60 and 20 + 10 = 30 with b at half scale. A distance equal to the limit only shares an
// edge and is no hit; at 79.5, b's left edge lies at 39.5, inside a's right edge at 40.
INSTANTIATE_TEST_SUITE_P(
    Placements, EntityCollideTest,
    testing::Values(CollideCase{"SameSpot", 1.0f, 0.0f, 0.0f, true},
                    CollideCase{"ShareRightEdge", 1.0f, 80.0f, 0.0f, false},
                    CollideCase{"OverlapAcross", 1.0f, 79.5f, 0.0f, true},
                    CollideCase{"ShareLeftEdge", 1.0f, -80.0f, 0.0f, false},
                    CollideCase{"ShareBottomEdge", 1.0f, 0.0f, 40.0f, false},
                    CollideCase{"OverlapDown", 1.0f, 0.0f, 39.5f, true},
                    CollideCase{"ShareTopEdge", 1.0f, 0.0f, -40.0f, false},
                    CollideCase{"TouchAtCorner", 1.0f, 80.0f, 40.0f, false},
                    CollideCase{"OverlapAtCorner", 1.0f, 79.0f, 39.0f, true},
                    CollideCase{"FarAway", 1.0f, 300.0f, 0.0f, false},
                    // b's box at half scale spans bx - 20 to bx + 20 and by - 10 to by + 10
                    CollideCase{"HalfScaleShareEdge", 0.5f, 60.0f, 0.0f, false},
                    CollideCase{"HalfScaleOverlap", 0.5f, 59.5f, 29.5f, true},
                    CollideCase{"HalfScaleShareBottom", 0.5f, 0.0f, 30.0f, false}),
    [](const testing::TestParamInfo<CollideCase>& info) { return std::string(info.param.name); });

TEST_F(EntityMgrTest, CollideIsFalseForANullEntityAndIgnoresDead) {
    const EntityRef a = mgr.Add(Picture(100, 50, 1.0f), "a", 0.0f, 0.0f);
    const EntityRef b = mgr.Add(Picture(100, 50, 1.0f), "b", 10.0f, 10.0f);
    EXPECT_FALSE(mgr.Collide(a, nullptr));
    EXPECT_FALSE(mgr.Collide(nullptr, b));
    EXPECT_FALSE(mgr.Collide(nullptr, nullptr));
    a->dead = true;   // the callers skip dead entities themselves
    EXPECT_TRUE(mgr.Collide(a, b));
}

TEST_F(EntityMgrTest, NameAtUsesThePictureAsLoadedEdgesIncludedFirstInListOrderWins) {
    EXPECT_EQ(mgr.NameAt(0.0f, 0.0f), "");
    // 100 x 50 drawn at half size, turned: NameAt still takes 50 to 150 across and 75 to 125 down.
    const EntityRef a = mgr.Add(Picture(100, 50, 0.5f), "a", 100.0f, 100.0f);
    a->angle = 90.0f;
    mgr.Add(Picture(100, 50, 1.0f), "b", 200.0f, 100.0f);   // 150 to 250 across

    // The point (150, 100) lies on a's right edge and on b's left edge, and goes to a because it
    // was added first. Half a pixel further right only b is left.
    const struct {
        float x, y;
        const char* name;
    } cases[] = {
        {100.0f, 100.0f, "a"}, {50.0f, 75.0f, "a"},  {150.0f, 125.0f, "a"}, {140.0f, 120.0f, "a"},
        {49.9f, 100.0f, ""},   {100.0f, 125.5f, ""}, {150.0f, 100.0f, "a"}, {150.5f, 100.0f, "b"},
        {250.0f, 75.0f, "b"},  {250.5f, 75.0f, ""},  {400.0f, 400.0f, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mgr.NameAt(c.x, c.y), c.name) << "at (" << c.x << ", " << c.y << ")";
    }
    // NameAt does not look at the dead mark, so a dead entity still answers for its place until
    // its record is reused or dropped.
    a->dead = true;
    EXPECT_EQ(mgr.NameAt(100.0f, 100.0f), "a");
}

struct MoveCase {
    const char* name;
    float x;
    bool doMove;
    float angle;
    float step;
    float expectedX;
};

class EntityMoveTest : public EntityMgrTest, public testing::WithParamInterface<MoveCase> {};

// The position is tested before the step and not clamped after it. From 3 a step of 6 to the left
// ends at -3, and from there a further step left is refused; likewise 797 goes to 803 and stays.
// Exactly 0 and exactly 800 already count as the end.
TEST_P(EntityMoveTest, MovesSidewaysWhileInsideTheScreen) {
    const MoveCase& c = GetParam();
    const EntityRef ship = mgr.Add(Picture(10, 10, 1.0f), "ship", c.x, 500.0f);
    mgr.Move(ship, c.doMove, c.angle, c.step);
    EXPECT_EQ(ship->x, c.expectedX);
    EXPECT_EQ(ship->y, 500.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EntityMoveTest,
    testing::Values(MoveCase{"Left", 100.0f, true, 270.0f, 6.0f, 94.0f},
                    MoveCase{"LeftAtZero", 0.0f, true, 270.0f, 6.0f, 0.0f},
                    MoveCase{"LeftPastTheEdge", 3.0f, true, 270.0f, 6.0f, -3.0f},
                    MoveCase{"LeftBeyondTheEdge", -3.0f, true, 270.0f, 6.0f, -3.0f},
                    MoveCase{"Right", 100.0f, true, 90.0f, 6.0f, 106.0f},
                    MoveCase{"RightAtScreenWidth", 800.0f, true, 90.0f, 6.0f, 800.0f},
                    MoveCase{"RightPastTheEdge", 797.0f, true, 90.0f, 6.0f, 803.0f},
                    MoveCase{"RightBeyondTheEdge", 803.0f, true, 90.0f, 6.0f, 803.0f},
                    MoveCase{"Up", 100.0f, true, 0.0f, 6.0f, 100.0f},
                    MoveCase{"Down", 100.0f, true, 180.0f, 6.0f, 100.0f},
                    MoveCase{"Diagonal", 100.0f, true, 45.0f, 6.0f, 100.0f},
                    MoveCase{"NotAsked", 100.0f, false, 90.0f, 6.0f, 100.0f}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(EntityMgrTest, MoveOfNoEntityDoesNothing) {
    mgr.Move(nullptr, true, 90.0f, 6.0f);
    EXPECT_TRUE(mgr.entities.empty());
}

// Corners run from the picture's own top left to its top right, bottom right and bottom left, and
// keep that order when the picture is turned. The tolerance leaves room for rounding in the
// rotation.
void ExpectCorners(const DrawCall& call, const std::vector<headless::Point>& expected) {
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(call.corners[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(call.corners[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
}

TEST_F(EntityMgrTest, RenderDrawsLiveEntitiesInListOrderCentredTurnedAndScaled) {
    const ImageRef plain = Picture(100, 50, 1.0f);
    const ImageRef half = Picture(100, 50, 0.5f);
    mgr.Add(plain, "a", 200.0f, 150.0f);
    mgr.Add(plain, "gone", 600.0f, 450.0f)->dead = true;
    mgr.Add(half, "b", 400.0f, 300.0f)->angle = 90.0f;

    mgr.Render();
    const std::vector<DrawCall> drawn = DrawnImages();
    // The dead entity between the two live ones is skipped; the assertion also guards the indexing
    // below.
    ASSERT_EQ(drawn.size(), 2u);

    EXPECT_EQ(drawn[0].image, plain.get());
    EXPECT_EQ(drawn[0].x, 200.0f);
    EXPECT_EQ(drawn[0].y, 150.0f);
    EXPECT_EQ(drawn[0].rotation, 0.0f);
    EXPECT_EQ(drawn[0].scaleX, 1.0f);
    EXPECT_EQ(drawn[0].scaleY, 1.0f);
    EXPECT_EQ(drawn[0].frame, 0);
    ExpectCorners(drawn[0], {{150, 125}, {250, 125}, {250, 175}, {150, 175}});

    // 50 x 25 on screen, turned a quarter anticlockwise: its top edge now faces left.
    EXPECT_EQ(drawn[1].image, half.get());
    EXPECT_EQ(drawn[1].rotation, 90.0f);
    EXPECT_EQ(drawn[1].scaleX, 0.5f);
    EXPECT_EQ(drawn[1].scaleY, 0.5f);
    // Half the drawn size is 25 x 12.5. The top left corner, at (-25, -12.5) from the centre (400,
    // 300), turns to (-12.5, 25) and so lands on (387.5, 325).
    ExpectCorners(drawn[1], {{387.5f, 325}, {387.5f, 275}, {412.5f, 275}, {412.5f, 325}});
}

TEST_F(EntityMgrTest, RenderDrawsNothingForAnEmptyOrAllDeadList) {
    mgr.Render();
    EXPECT_TRUE(DrawnImages().empty());
    mgr.Add(Picture(10, 10, 1.0f), "a", 5.0f, 5.0f)->dead = true;
    mgr.Render();
    EXPECT_TRUE(DrawnImages().empty());
}

TEST_F(EntityMgrTest, ClearEmptiesTheListWhileReferencesKeepTheirEntities) {
    const ImageRef picture = Picture(10, 10, 1.0f);
    mgr.player = mgr.Add(picture, "ship", 400.0f, 550.0f);
    const EntityRef heldByBot = mgr.Add(picture, "enemy", 100.0f, 100.0f);
    // Only the list owns this entity, and the weak reference lets the test see it destroyed by
    // Clear.
    const std::weak_ptr<Entity> unreferenced = mgr.Add(picture, "other", 200.0f, 100.0f);
    heldByBot->dead = true;

    mgr.Clear();
    EXPECT_TRUE(mgr.entities.empty());
    EXPECT_TRUE(unreferenced.expired());
    ASSERT_NE(mgr.player, nullptr);
    EXPECT_EQ(mgr.player->name, "ship");
    EXPECT_EQ(heldByBot->name, "enemy");

    // A dropped dead entity is not the manager's to reuse any more.
    const EntityRef next = mgr.Add(picture, "next", 0.0f, 0.0f);
    // The held entity is dead, but FindFree searches the list alone. Since the test still holds
    // it, its address cannot be handed out again, so the inequality is a real check.
    EXPECT_NE(next, heldByBot);
    EXPECT_EQ(mgr.entities.size(), 1u);
    mgr.Render();
    // The ship is alive through mgr.player, yet it is not drawn, because Render goes by the list.
    EXPECT_EQ(DrawnImages().size(), 1u);
}

// With some pictures missing, what shows them measures 0 x 0: it is never drawn, hit or clicked.
TEST_F(EntityMgrTest, EntityWithAnAbsentPictureIsNeverDrawnHitOrClicked) {
    const DataFolderWithout folder({"germs/bullet4.png", "germs/Ship3GreyFighter1.png"});
    ReloadImagesFrom(folder.Path());
    const ImageRef ship = gImageMgr->ByKey("spaceship2");
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(gImageMgr->ByKey("bullet4"), nullptr);

    const EntityRef bullet = mgr.Add(gImageMgr->ByKey("bullet4"), "playerBullet", 300.0f, 300.0f);
    const EntityRef fighter = mgr.Add(gImageMgr->ByKey("Ship3GreyFighter1"), "Ship3GreyFighter1", 300.0f, 300.0f);
    EXPECT_FALSE(bullet->dead);
    EXPECT_EQ(bullet->colW, 0.0f);
    EXPECT_EQ(bullet->colH, 0.0f);
    EXPECT_EQ(bullet->colOffX, 0.0f);
    EXPECT_EQ(bullet->colOffY, 0.0f);
    // Edges count as inside, so a plain range test would accept the very centre of a 0 x 0
    // picture; the lack of size has to rule it out.
    EXPECT_EQ(mgr.NameAt(300.0f, 300.0f), "");

    const EntityRef target = mgr.Add(ship, "spaceship2", 300.0f, 300.0f);
    EXPECT_EQ(mgr.NameAt(300.0f, 300.0f), "spaceship2");
    // A box of no size in the middle of the target would pass a test of the edges alone, as its
    // point lies strictly between them. The target colliding with itself below shows that the
    // place is not what makes these false.
    EXPECT_FALSE(mgr.Collide(bullet, target));
    EXPECT_FALSE(mgr.Collide(target, bullet));
    EXPECT_FALSE(mgr.Collide(bullet, fighter));
    EXPECT_TRUE(mgr.Collide(target, target));

    mgr.Render();
    const std::vector<DrawCall> drawn = DrawnImages();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].image, ship.get());
}

}  // namespace
