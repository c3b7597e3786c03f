/*
 * Pins how the game learns which platform it is on and what follows from that. A kind comes from
 * the default, from a parsed name or from SetKind, and the mobile checks derive from it. Whether
 * ads and reviews are offered depends on a second input as well, the web page flag, so a phone can
 * count as mobile and still offer neither.
 */
#include "engine/platform/PlatformIdentity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Engine::PlatformIdentity;
using Engine::PlatformKind;

TEST(PlatformIdentity, DesktopByDefault) {
    PlatformIdentity identity;
    EXPECT_EQ(identity.Kind(), PlatformKind::Desktop);
    EXPECT_FALSE(identity.IsMobile());
    EXPECT_FALSE(identity.IsAndroid());
    EXPECT_FALSE(identity.IsIOS());
}

// Goes from name to kind through Parse and back through Name, so the two mappings cannot drift
// apart without a failure here.
TEST(PlatformIdentity, ParsesEachNameAndOnlyThoseNames) {
    struct Case {
        const char* name;
        PlatformKind kind;
        bool mobile;
    };
    for (const Case& c :
         {Case{"desktop", PlatformKind::Desktop, false}, Case{"android", PlatformKind::Android, true},
          Case{"ios", PlatformKind::IOS, true}}) {
        SCOPED_TRACE(c.name);
        PlatformIdentity identity(PlatformIdentity::Parse(c.name));
        EXPECT_EQ(identity.Kind(), c.kind);
        EXPECT_EQ(identity.IsMobile(), c.mobile);
        EXPECT_EQ(PlatformIdentity::Name(c.kind), c.name);  // names round-trip
    }
}

TEST(PlatformIdentity, UnknownNameThrowsNamingTheChoices) {
    // Matching is exact: "Android" fails on its capital letter, "iOS " also on its trailing space,
    // and "android\n" on the line break that a name read from a file might carry.
    for (const char* name : {"", "Android", "iOS ", "windows", "android\n"}) {
        SCOPED_TRACE(name);
        try {
            PlatformIdentity::Parse(name);
            // Reached only if Parse returned instead of throwing. An exception of another type is
            // not caught below and fails the test as well.
            FAIL() << "accepted an unknown platform name";
        } catch (const std::invalid_argument& error) {
            std::string message = error.what();
            // The rejected name stands in quotes in the message, which keeps an empty name or a
            // trailing space visible: for the empty one it reads unknown platform "".
            EXPECT_NE(message.find("unknown platform \"" + std::string(name) + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find("\"desktop\", \"android\" or \"ios\""), std::string::npos) << message;
        }
    }
}

TEST(PlatformIdentity, SetKindSwitchesTheMobilePaths) {
    PlatformIdentity identity;
    identity.SetKind(PlatformKind::IOS);
    EXPECT_TRUE(identity.IsIOS());
    EXPECT_TRUE(identity.IsMobile());
    EXPECT_FALSE(identity.IsAndroid());
}

TEST(PlatformIdentity, AdsAndReviewsOnlyInAPhonesOwnApp) {
    struct Case {
        PlatformKind kind;
        bool webPage;
        bool offers;
    };
    // The two Android rows differ only in the web page flag, and that alone turns the offer from
    // true to false.
    for (const Case& c : {Case{PlatformKind::Desktop, false, false}, Case{PlatformKind::Android, false, true},
                          Case{PlatformKind::IOS, false, true}, Case{PlatformKind::Android, true, false},
                          Case{PlatformKind::Desktop, true, false}}) {
        SCOPED_TRACE(std::string(PlatformIdentity::Name(c.kind)) + (c.webPage ? " in a web page" : ""));
        PlatformIdentity identity(c.kind);
        identity.SetWebPage(c.webPage);
        EXPECT_EQ(identity.OffersAdsAndReviews(), c.offers);
        // Unlike the offer above, this must not depend on the web page flag: Android in a page is
        // still mobile.
        EXPECT_EQ(identity.IsMobile(), c.kind != PlatformKind::Desktop);  // a phone in a page drives itself
    }
}

TEST(PlatformIdentity, TheDesktopBuildIsNoWebPage) {
    EXPECT_FALSE(PlatformIdentity().IsWebPage());
}
