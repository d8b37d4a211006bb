// The sprite batch: quads go out together, in the order drawn, split only where the texture page changes or
// the buffer is full; each corner takes its texture corner and the drawing colour.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/sprite_batch.h"

namespace {

struct Submission {
    int32_t page;
    Sampling sampling;
    std::vector<SpriteVertex> vertices;
};

// Records every submission in place of drawing it. The list is declared before the batch, so it
// exists before the callback can run and outlives the batch that refers to it.
class SpriteBatchTest : public testing::Test {
protected:
    std::vector<Submission> submitted;
    SpriteBatch batch{[this](int32_t page, Sampling sampling, const SpriteVertex* vertices, int32_t quads) {
        // A quad is 4 vertices. They are copied, so the checks do not depend on the batch's own
        // buffer once the callback has returned.
        submitted.push_back({page, sampling, std::vector<SpriteVertex>(vertices, vertices + quads * 4)});
    }};

    // A white unit square showing the whole page; tests vary x to tell one quad from another.
    void Add(int32_t page, float x = 0.0f, bool shrunk = false) {
        batch.AddQuad(RectangleQuad(x, 0.0f, 1.0f, 1.0f), TextureRegion{page, 0.0f, 0.0f, 1.0f, 1.0f},
                      VertexColor{255, 255, 255, 255}, shrunk);
    }

    // One number per submission, not per distinct page, so two submissions in a row from the same
    // page show up as two.
    std::vector<int32_t> Pages() const {
        std::vector<int32_t> pages;
        for (const Submission& s : submitted) {
            pages.push_back(s.page);
        }
        return pages;
    }
};

TEST_F(SpriteBatchTest, QuadsOfOnePageGoOutTogetherWhenFlushed) {
    Add(0, 1.0f);
    Add(0, 2.0f);
    Add(0, 3.0f);
    EXPECT_TRUE(submitted.empty());
    batch.Flush();
    ASSERT_EQ(submitted.size(), 1u);
    ASSERT_EQ(submitted[0].vertices.size(), 12u);
    EXPECT_EQ(submitted[0].vertices[0].x, 1.0f);
    // Vertex 8 is the first corner of the third quad, 2 x 4 vertices in; with vertex 0 it shows
    // that the drawing order was kept.
    EXPECT_EQ(submitted[0].vertices[8].x, 3.0f);
    EXPECT_EQ(batch.SubmitCount(), 1);
    batch.Flush();
    EXPECT_EQ(batch.SubmitCount(), 1) << "an empty batch submits nothing";
}

TEST_F(SpriteBatchTest, APageChangeSplitsTheBatchInDrawingOrder) {
    // Runs of 2, 1 and 3 quads must give 8, 4 and 12 vertices. Joining the later page 2 quads to
    // the first run would draw them before the page 5 quad.
    for (int32_t page : {2, 2, 5, 2, 2, 2}) {
        Add(page);
    }
    batch.Flush();
    EXPECT_EQ(Pages(), (std::vector<int32_t>{2, 5, 2}));
    EXPECT_EQ(submitted[0].vertices.size(), 8u);
    EXPECT_EQ(submitted[2].vertices.size(), 12u);
}

// One shrunk quad makes its whole submission read the mipmaps, without splitting it; the next submission
// starts over.
TEST_F(SpriteBatchTest, ASubmissionReadsTheMipmapsOnlyWhenOneOfItsQuadsIsShrunk) {
    Add(0);
    // The shrunk quad stands between two plain ones, so neither the first nor the last quad alone
    // can decide the sampling.
    Add(0, 0.0f, true);
    Add(0);
    Add(1);
    batch.Flush();
    // Same page as before the flush, yet a submission of its own: hence the pages 0, 1, 1.
    Add(1);
    batch.Flush();
    ASSERT_EQ(Pages(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(submitted[0].sampling, Sampling::Mipmapped);
    EXPECT_EQ(submitted[1].sampling, Sampling::Direct);
    EXPECT_EQ(submitted[2].sampling, Sampling::Direct);
}

TEST_F(SpriteBatchTest, AFullBufferGoesOutBeforeTheNextQuad) {
    // One quad more than fits: the full buffer must go out by itself, while the extra quad waits
    // for the flush and arrives as 4 vertices.
    for (int32_t i = 0; i < SpriteBatch::QuadCapacity + 1; ++i) {
        Add(0);
    }
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].vertices.size(), static_cast<size_t>(SpriteBatch::QuadCapacity) * 4);
    batch.Flush();
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted[1].vertices.size(), 4u);
}

TEST_F(SpriteBatchTest, CornersTakeTheRegionsCornersAndTheColour) {
    // All four x and all four y values differ, so a swapped corner cannot pass unseen. Going round
    // the quad, u runs 0.25, 0.75, 0.75, 0.25 and v runs 0.5, 0.5, 1, 1.
    const Quad corners = {{{10, 20}, {30, 21}, {31, 41}, {11, 40}}};
    batch.AddQuad(corners, TextureRegion{1, 0.25f, 0.5f, 0.75f, 1.0f}, VertexColor{10, 20, 30, 255}, false);
    batch.Flush();
    const std::vector<SpriteVertex>& v = submitted.at(0).vertices;
    const float expected[4][4] = {{10, 20, 0.25f, 0.5f}, {30, 21, 0.75f, 0.5f}, {31, 41, 0.75f, 1.0f}, {11, 40, 0.25f, 1.0f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].x, expected[i][0]);
        EXPECT_EQ(v[i].y, expected[i][1]);
        EXPECT_EQ(v[i].u, expected[i][2]);
        EXPECT_EQ(v[i].v, expected[i][3]);
        EXPECT_EQ(v[i].r, 10);
        EXPECT_EQ(v[i].g, 20);
        EXPECT_EQ(v[i].b, 30);
        EXPECT_EQ(v[i].a, 255);
    }
}

TEST(VertexColor, DrawingColoursAreRoundedAndClampedToBytesWithFullAlpha) {
    struct Case {
        std::array<float, 3> drawColor;
        VertexColor expected;
    };
    // 127.5 rounds up to 128 and 127.4 down to 127. The last row needs the clamp before the
    // conversion to a byte, because converting an out-of-range float to an integer type is
    // undefined in C++.
    const Case cases[] = {
        {{255.0f, 255.0f, 255.0f}, {255, 255, 255, 255}},
        {{0.0f, 127.5f, 127.4f}, {0, 128, 127, 255}},
        {{-20.0f, 300.0f, 1e9f}, {0, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VertexColorOf(c.drawColor), c.expected);
    }
}

}  // namespace
