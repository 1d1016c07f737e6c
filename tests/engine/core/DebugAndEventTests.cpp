/*
 * Records what the log sink and event listeners receive, then compares it with the expected
 * sequence. The log cases run through a process-wide sink that the fixture installs and removes,
 * while the event case is self-contained and needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"

namespace engine {
namespace {

// The log switch is process-wide: every case puts it back.
class DebugTest : public ::testing::Test {
protected:
    DebugTest() {
        // The level is glued to the text, so "0a" is a plain log, "1b" a warning and "2c" an
        // error; engine errors share level 2.
        Debug::SetSink([this](int level, std::string_view m) {
            lines.push_back(std::to_string(level) + std::string(m));
        });
    }
    ~DebugTest() override {
        Debug::SetVerbose(false);
        Debug::SetLogEnabled(true);
        Debug::SetSink(nullptr);
    }
    void LogAll() {
        Debug::Log("a");
        Debug::LogWarning("b");
        Debug::LogError("c");
        Debug::EngineError("d");
    }
    std::vector<std::string> lines;
};

TEST_F(DebugTest, SwitchSilencesTheGameLogButNeverEngineErrors) {
    LogAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"0a", "1b", "2c", "2d"}));
    lines.clear();
    Debug::SetLogEnabled(false);
    EXPECT_FALSE(Debug::logEnabled());
    LogAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"2d"}));
    lines.clear();
    Debug::SetVerbose(true); // --verbose wins over the game's switch
    Debug::SetLogEnabled(false);
    EXPECT_TRUE(Debug::logEnabled());
    LogAll();
    EXPECT_EQ(lines.size(), 4u);
}

TEST(EventTest, ListenersRunInOrderAndChangesDuringInvokeWaitForTheNextCall) {
    Event<int> e;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    e.AddListener([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // The removed listener still runs in this Invoke and the added one does not, which gives
        // first1 and second1.
        e.RemoveListener(second);
        e.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = e.AddListener([&](int v) { calls.push_back("second" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    // Two listeners are left, the first one and the late one it added; second is already gone, so
    // removing it again returns false.
    EXPECT_FALSE(e.RemoveListener(second));
    EXPECT_EQ(e.listenerCount(), 2);
    e.RemoveAllListeners();
    EXPECT_TRUE(e.empty());

    auto same = [&](int) { calls.push_back("x"); };
    e.AddListener(same);
    e.AddListener(same); // added twice, called twice
    e.Invoke(0);
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
} // namespace engine
