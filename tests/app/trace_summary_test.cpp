/*
 * Passes JSON trace lines held in strings to summarizeTrace and checks either the readable table
 * it writes or the error it stops with.
 */
#include "app/trace_summary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velorin {
namespace {

// Turns the stream interface into one Result. On failure the text written so far is dropped and
// only the error is returned, so tests can't see partial output through this helper. The name
// given here is the prefix of the error messages.
Result<std::string> summarize(const std::string& trace) {
    std::istringstream in(trace);
    std::ostringstream out;
    const Status status = summarizeTrace(in, "run.jsonl", out);
    if (!status) return status.error();
    return out.str();
}

TEST(TraceSummary, PrintsOneAlignedLinePerEvent) {
    const Result<std::string> summary = summarize(
        "{\"t\":7.0,\"frame\":420,\"ev\":\"show\",\"obj\":\"HUD/objectpanl\"}\n"
        "{\"t\":7.5,\"frame\":450,\"ev\":\"text\",\"obj\":\"HUD/levelno\",\"text\":\"say \\\"2\\\"\"}\n"
        "{\"t\":19.5,\"frame\":1170,\"ev\":\"store\",\"key\":\"coins\",\"type\":\"int\",\"value\":500}\n"
        "{\"t\":20.0,\"frame\":1200,\"ev\":\"save\"}\n"
        "{\"t\":0.016666666666666666,\"frame\":1,\"ev\":\"text\",\"text\":\"\\u00e9\"}\n");
    ASSERT_TRUE(summary.ok()) << summary.error().message;
    EXPECT_EQ(summary.value(),
              "   7.000s  #420   show         HUD/objectpanl\n"
              "   7.500s  #450   text         HUD/levelno text=\"say \\\"2\\\"\"\n"
              "  19.500s  #1170  store        key=\"coins\" type=\"int\" value=500\n"
              "  20.000s  #1200  save\n"
              "   0.017s  #1     text         text=\"\xC3\xA9\"\n");
}

TEST(TraceSummary, StopsAtTheFirstMalformedLineNamingIt) {
    const struct {
        const char* trace;
        const char* error;
    } cases[] = {
        {"{\"t\":1.0,\"frame\":60,\"ev\":\"save\"}\n{\"t\":1.0,", "run.jsonl:2: not a trace event: not valid JSON"},
        {"[1,2]\n", "run.jsonl:1: not a trace event: expected a JSON object"},
        {"{\"frame\":1,\"ev\":\"save\"}\n", "run.jsonl:1: not a trace event: expected a number \"t\""},
        {"{\"t\":\"1\",\"frame\":1,\"ev\":\"save\"}\n", "run.jsonl:1: not a trace event: expected a number \"t\""},
        {"{\"t\":1,\"frame\":-1,\"ev\":\"save\"}\n", "run.jsonl:1: not a trace event: expected a frame number \"frame\""},
        {"{\"t\":1,\"frame\":1,\"ev\":7}\n", "run.jsonl:1: not a trace event: expected an event name \"ev\""},
        {"\n", "run.jsonl:1: not a trace event: not valid JSON"},
    };
    for (const auto& c : cases) {
        const Result<std::string> summary = summarize(c.trace);
        ASSERT_FALSE(summary.ok()) << c.trace;
        EXPECT_EQ(summary.error().message, c.error) << c.trace;
    }
}

}  // namespace
}  // namespace velorin
