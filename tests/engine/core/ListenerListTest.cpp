/*
 * Checks what happens when listeners change or invoke the list that is calling them. Each case's
 * setUp fills a fresh list with listeners that log a letter and the number they were given. The
 * list is then invoked with 1 and 2, so the log shows both the effect within a call and what
 * remains for the next one.
 */
#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Each case's listeners write to the log; the list is invoked twice.
TEST(ListenerListTest, ListenersAreCalledInOrderOverTheListAsItStoodWhenTheInvokeBegan) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the list and log come
        // in as parameters. The listeners hold references to the loop's own objects, which outlive
        // both invokes.
        void (*setUp)(ListenerList<int>& list, std::vector<std::string>& log);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"in the order they were added",
         [](ListenerList<int>& list, std::vector<std::string>& log) {
             list.AddListener([&log](int n) { log.push_back("A" + std::to_string(n)); });
             list.AddListener([&log](int n) { log.push_back("B" + std::to_string(n)); });
         },
         {"A1", "B1", "A2", "B2"}},
        {"one added during a call is first called next time",
         [](ListenerList<int>& list, std::vector<std::string>& log) {
             list.AddListener([&list, &log](int n) {
                 log.push_back("A" + std::to_string(n));
                 // The condition adds the listener once only. It joins too late for the first
                 // invoke, so its first entry is late2.
                 if (n == 1) list.AddListener([&log](int m) { log.push_back("late" + std::to_string(m)); });
             });
             list.AddListener([&log](int n) { log.push_back("B" + std::to_string(n)); });
         },
         {"A1", "B1", "A2", "B2", "late2"}},
        {"one removed during a call is not called later in it",
         [](ListenerList<int>& list, std::vector<std::string>& log) {
             // The id exists only after the later AddListener call returns, so the earlier
             // listener shares a slot that is filled in afterwards.
             const auto removed = std::make_shared<ListenerList<int>::Id>();
             list.AddListener([&list, &log, removed](int n) {
                 log.push_back("A" + std::to_string(n));
                 // The second invoke removes the same id again, which must change nothing.
                 list.RemoveListener(*removed);
             });
             *removed = list.AddListener([&log](int n) { log.push_back("B" + std::to_string(n)); });
             list.AddListener([&log](int n) { log.push_back("C" + std::to_string(n)); });
         },
         {"A1", "C1", "A2", "C2"}},
        {"one that removes itself finishes its call",
         [](ListenerList<int>& list, std::vector<std::string>& log) {
             const auto self = std::make_shared<ListenerList<int>::Id>();
             *self = list.AddListener([&list, &log, self, text = std::string("self")](int n) {
                 list.RemoveListener(*self);  // its callable stays alive until it returns
                 // The captured text is read after the removal, so a list that destroyed the
                 // callable at once would fail here.
                 log.push_back(text + std::to_string(n));
             });
             list.AddListener([&log](int n) { log.push_back("B" + std::to_string(n)); });
         },
         {"self1", "B1", "B2"}},
        {"an invoke inside a call is complete before the outer goes on",
         [](ListenerList<int>& list, std::vector<std::string>& log) {
             list.AddListener([&list, &log](int n) {
                 log.push_back("A" + std::to_string(n));
                 // Only the outer value 1 starts a nested invoke, so 10 does not recurse. The
                 // inner call reaches both listeners before the outer one gets to B, hence A1,
                 // A10, B10, B1.
                 if (n == 1) list.Invoke(10);
             });
             list.AddListener([&log](int n) { log.push_back("B" + std::to_string(n)); });
         },
         {"A1", "A10", "B10", "B1", "A2", "B2"}},
        {"removing them all during a call ends it",
         [](ListenerList<int>& list, std::vector<std::string>& log) {
             list.AddListener([&list, &log](int n) {
                 log.push_back("A" + std::to_string(n));
                 // B is still waiting in the first invoke and must be skipped, and the second
                 // invoke finds an empty list.
                 list.RemoveAllListeners();
             });
             list.AddListener([&log](int n) { log.push_back("B" + std::to_string(n)); });
         },
         {"A1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list and log for each case keep listeners from carrying over.
        ListenerList<int> list;
        std::vector<std::string> log;
        c.setUp(list, log);
        list.Invoke(1);
        list.Invoke(2);
        EXPECT_EQ(log, c.expected);
    }
}

}  // namespace
}  // namespace Engine
