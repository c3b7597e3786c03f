#include "engine/platform/JsonNesting.h"

#include <gtest/gtest.h>

#include <string>

using Engine::JsonNesting;

TEST(JsonNesting, CountsArraysAndObjectsOutsideStringsUpToTheLimit) {
    struct Case {
        std::string text;
        bool tooDeep;
    };
    const std::string atLimit = std::string(3, '[') + std::string(3, ']');
    for (const Case& c : {
             Case{"", false}, Case{atLimit, false}, Case{"[[{\"a\": [1]}]]", true},
             Case{"[[[]], [[]], [[]]]", false},    // siblings do not add up
             Case{"[\"[[[[\", \"{{{{\"]", false},  // brackets in strings are text
             Case{"[\"\\\"[[[[\"]", false},        // so is an escaped quote's string
             Case{"[\"\\\\\", [[[]]]]", true},     // an escaped backslash escapes nothing after it
             Case{"]]]]][[[]]]", false},           // stray closers never go below zero
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonNesting::Problem(c.text, 3).has_value(), c.tooDeep);
    }
    EXPECT_EQ(JsonNesting::Problem("[[[[", 3), "nested deeper than 3 levels at byte 3");
    EXPECT_FALSE(JsonNesting::Problem(std::string(JsonNesting::MaxDepth, '{')));
    EXPECT_TRUE(JsonNesting::Problem(std::string(JsonNesting::MaxDepth + 1, '{')));
}
