/*
 * Checks the two named input axes that an engine offers as a service: values written with
 * setAxis() are read back with axis(), limited to -1 to 1. Each test makes its own engine, so axis
 * values and reported authoring errors start fresh. A wrong axis name does not fail the call but
 * reads as zero and leaves an error with the engine.
 */
#include "platform/input/input_axes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/engine.h"

namespace velorin {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(InputAxes, BothAxesStartCentred) {
    Engine engine;
    const InputAxes& axes = engine.service<InputAxes>();
    EXPECT_EQ(axes.axis("Horizontal"), 0.0f);
    EXPECT_EQ(axes.axis("Vertical"), 0.0f);
}

TEST(InputAxes, ValuesAreClampedToTheAxisRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float given;
        float read;
    };
    // Values beyond the range stop at the end they passed, infinities included: -7 reads as -1.
    // NaN compares false with everything, so an ordinary clamp would let it through; it has to
    // read as 0.
    const Case cases[] = {{0.0f, 0.0f},   {0.25f, 0.25f}, {-0.75f, -0.75f}, {1.0f, 1.0f},
                          {-1.0f, -1.0f}, {1.5f, 1.0f},   {-7.0f, -1.0f},   {kInf, 1.0f},
                          {-kInf, -1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    Engine engine;
    InputAxes& axes = engine.service<InputAxes>();
    for (const char* name : {"Horizontal", "Vertical"}) {
        for (const Case& c : cases) {
            axes.setAxis(name, c.given);
            EXPECT_EQ(axes.axis(name), c.read) << name << " set to " << c.given;
        }
    }
    // Out-of-range values are limited quietly and do not count as authoring errors.
    EXPECT_THAT(engine.authoringErrors(), IsEmpty());
}

TEST(InputAxes, AxesAreIndependent) {
    Engine engine;
    InputAxes& axes = engine.service<InputAxes>();
    axes.setAxis("Horizontal", -0.5f);
    axes.setAxis("Vertical", 0.8f);
    EXPECT_EQ(axes.axis("Horizontal"), -0.5f);
    EXPECT_EQ(axes.axis("Vertical"), 0.8f);
}

TEST(InputAxes, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    Engine engine;
    InputAxes& axes = engine.service<InputAxes>();
    // Axis names are case-sensitive, so this write reaches no axis and "Horizontal" below still
    // reads 0.
    axes.setAxis("horizontal", 1.0f);
    EXPECT_EQ(axes.axis("horizontal"), 0.0f);
    EXPECT_EQ(axes.axis("horizontal"), 0.0f);
    EXPECT_EQ(axes.axis("Horizontal"), 0.0f);
    // One write and two reads used the bad name, and together they give a single report.
    ASSERT_THAT(engine.authoringErrors(), SizeIs(1));
    EXPECT_THAT(engine.authoringErrors()[0], ::testing::HasSubstr("\"horizontal\""));
}

}  // namespace
}  // namespace velorin
