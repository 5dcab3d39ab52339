/*
 * Checks the JSON lines that TraceWriter makes from engine events. The formatting is tested by
 * itself through formatLine, with time and frame given by hand. The other tests attach a writer to
 * an Engine as its event sink, cause events through the engine and its store, and detach the
 * writer before reading what it wrote or kept.
 */
#include "app/trace_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/engine/engine.h"

namespace velorin {
namespace {

struct Case {
    double seconds;
    std::uint64_t frame;
    const char* event;
    std::vector<EventField> fields;
    // The whole expected JSON object, without the newline that follows it in a written trace.
    const char* line;
};

TEST(TraceWriter, FormatsEventsStablyAsJson) {
    using namespace std::string_view_literals;
    const Case cases[] = {
        {7.0, 420, "show", {{"obj", "HUD/objectpanl"sv}},
         R"({"t":7.0,"frame":420,"ev":"show","obj":"HUD/objectpanl"})"},
        {0.0, 0, "save", {}, R"({"t":0.0,"frame":0,"ev":"save"})"},
        {1.0 / 60.0, 1, "timescale", {{"value", 1.0}},
         R"({"t":0.016666666666666666,"frame":1,"ev":"timescale","value":1})"},
        {19.5, 1170, "store", {{"key", "coins"sv}, {"type", "int"sv}, {"value", std::int64_t{500}}},
         R"({"t":19.5,"frame":1170,"ev":"store","key":"coins","type":"int","value":500})"},
        {2.0, 120, "camera", {{"height", 2.5}, {"distance", 8.0}},
         R"({"t":2.0,"frame":120,"ev":"camera","height":2.5,"distance":8})"},
        {2.0, 120, "drag", {{"obj", "Car"sv}, {"value", 0.1}},
         R"({"t":2.0,"frame":120,"ev":"drag","obj":"Car","value":0.1})"},
        {2.0, 120, "volume", {{"value", static_cast<double>(0.3f)}},
         R"({"t":2.0,"frame":120,"ev":"volume","value":0.30000001192092896})"},
        {2.0, 120, "volume", {{"value", std::numeric_limits<double>::quiet_NaN()}},
         R"({"t":2.0,"frame":120,"ev":"volume","value":null})"},
        {2.0, 120, "store", {{"key", "big"sv}, {"value", std::int64_t{-9007199254740993}}},
         R"({"t":2.0,"frame":120,"ev":"store","key":"big","value":-9007199254740993})"},
        {2.0, 120, "flag", {{"on", true}, {"off", false}},
         R"({"t":2.0,"frame":120,"ev":"flag","on":true,"off":false})"},
        {2.0, 120, "text", {{"obj", "HUD/msg"sv}, {"text", "say \"hi\"\\\n\tnow\x01"sv}},
         R"({"t":2.0,"frame":120,"ev":"text","obj":"HUD/msg","text":"say \"hi\"\\\n\tnow\u0001"})"},
        {2.0, 120, "text", {{"text", "Ana \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97"sv}},
         R"({"t":2.0,"frame":120,"ev":"text","text":"Ana \u00e9 \u20ac \ud83d\ude97"})"},
        {2.0, 120, "text", {{"text", "bad \xFF \xC3 \xE0\x80\x80 \xED\xA0\x80"sv}},
         R"({"t":2.0,"frame":120,"ev":"text","text":"bad \ufffd \ufffd \ufffd\ufffd\ufffd \ufffd\ufffd\ufffd"})"},
        {1e-7, 3, "show", {{"obj", "a"sv}}, R"({"t":1e-07,"frame":3,"ev":"show","obj":"a"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceWriter::formatLine(c.seconds, c.frame, c.event, c.fields), c.line) << c.line;
}

TEST(TraceWriter, WritesOneLinePerEventStampedWithTheEngineClock) {
    Engine engine;
    std::ostringstream out;
    TraceWriter writer(engine, &out);
    engine.setEventSink(&writer);
    // 420 frames bring the clock to 7.0 seconds, so a frame lasts 1/60 second. The frames add no
    // lines of their own to the expected output.
    for (int i = 0; i < 420; ++i) engine.runFrame();
    engine.setTimeScale(1.0);
    engine.store().setInt("coins", 500);
    // The writer is declared after the engine and so destroyed first; detaching it keeps the
    // engine from holding a pointer to a dead sink.
    engine.setEventSink(nullptr);
    EXPECT_EQ(out.str(),
              "{\"t\":7.0,\"frame\":420,\"ev\":\"timescale\",\"value\":1}\n"
              "{\"t\":7.0,\"frame\":420,\"ev\":\"store\",\"key\":\"coins\",\"type\":\"int\","
              "\"value\":500}\n");
}

// With a null stream the writer still keeps its recent lines in memory.
TEST(TraceWriter, KeepsOnlyTheLastTenLines) {
    Engine engine;
    TraceWriter writer(engine, nullptr);
    engine.setEventSink(&writer);
    for (int i = 0; i < 25; ++i) engine.store().setInt("n", i);
    engine.setEventSink(nullptr);
    ASSERT_EQ(writer.recent().size(), TraceWriter::kRecentLines);
    // Values 0 to 24 are stored, so the ten lines left run from 15 at the front, the oldest, to 24
    // at the back.
    EXPECT_NE(writer.recent().front().find("\"value\":15}"), std::string::npos);
    EXPECT_NE(writer.recent().back().find("\"value\":24}"), std::string::npos);
}

}  // namespace
}  // namespace velorin
