#include "Foundation/URL.h"

#include <gtest/gtest.h>

namespace quen::test {
namespace {

TEST(URLTest, KeepsTheTextItWasMadeFrom) {
    const std::string_view cases[] = {
        "http://host/repos/trunk",
        "https://user@host:8443/svn/a%20b/trunk?p=1&q=/?#part/?",
        "svn+ssh://user:secret@host/repos",
        "file:///srv/repos",
        "file:/srv/repos",
        "http://[::1]:80/x",
        "http://[v1.a:b]/",
        "http://host:",
        "http://host",
        "mailto:someone@host",
        "urn:a:b",
        "//host/path",
        "/absolute/path",
        "relative/path:with/colon",
        "./a:b",
        "?query",
        "#fragment",
        "a!$&'()*+,;=-._~",
        "",
    };
    for (const std::string_view text : cases) {
        const URL url = URL::fromString(text);
        EXPECT_FALSE(url.isNil()) << text;
        EXPECT_EQ(url.absoluteString(), text);
    }
}

TEST(URLTest, IsNilForWhatIsNoURL) {
    const String cases[] = {
        String(),
        "http://host/a b",
        " http://host",
        "http://host/\xc3\xbc",
        "http://host/%",
        "http://host/%4",
        "http://host/%zz",
        "http://host/[a]",
        "http://[::1",
        "http://[::1]x/",
        "http://host:80x/",
        "http://a@b@host/",
        "1http://host/",
        "a_b:c",
        "http://host/a\\b",
        "http://host/a#b#c",
        "http://host/<a>",
        "http://host/a\"b\"",
        "http://host/{a}",
        "http://ho st/",
        "a\n",
        "http://[::1]]/",
        ":",
        "http://h[o]st/",
    };
    for (const String& text : cases) {
        const URL url = URL::fromString(text);
        EXPECT_TRUE(url.isNil()) << text;
        EXPECT_TRUE(url.absoluteString().isNil()) << text;
        EXPECT_TRUE(url.scheme().isNil()) << text;
        EXPECT_FALSE(url.isFileURL()) << text;
    }
}

TEST(URLTest, KnowsItsScheme) {
    const struct {
        const char* text;
        String scheme;
        bool isFile;
    } cases[] = {
        {"http://host/", "http", false}, {"svn+ssh://host/", "svn+ssh", false},
        {"HTTP://host/", "HTTP", false}, {"file:///a", "file", true},
        {"FILE:///a", "FILE", true},     {"FiLe:///a", "FiLe", true},
        {"fil:///a", "fil", false},      {"files:///a", "files", false},
        {"/file:/a", String(), false},   {"file", String(), false},
    };
    for (const auto& each : cases) {
        const URL url = URL::fromString(each.text);
        EXPECT_EQ(url.scheme(), each.scheme) << each.text;
        EXPECT_EQ(url.isFileURL(), each.isFile) << each.text;
    }
}

TEST(URLTest, EqualsByText) {
    EXPECT_EQ(URL::fromString("http://a/"), URL::fromString("http://a/"));
    EXPECT_NE(URL::fromString("http://a/"), URL::fromString("http://a"));
    EXPECT_EQ(URL(), URL::fromString(String()));
    EXPECT_NE(URL(), URL::fromString(""));
}

} // namespace
} // namespace quen::test
