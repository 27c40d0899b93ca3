/*
 * Runs tables of texts through the format checks for mail addresses, hosts, IP addresses and phone
 * numbers. Each test hands a check to Expect with the texts it must accept and those it must
 * refuse, so a new case is just a new entry. The address tables sit close to the length limits,
 * using a shared label and host name.
 */
#include "kivbase/text/format_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivbase/text/ustring.h"

namespace kiv::test {
namespace {

using Texts = std::vector<std::string>;

void Expect(bool (*check)(const KIVustring&), const Texts& passing, const Texts& refused) {
    for (const std::string& text : passing) EXPECT_TRUE(check(text.c_str())) << text;
    for (const std::string& text : refused) EXPECT_FALSE(check(text.c_str())) << text;
    // A default-constructed string must be refused too, whichever check is passed in.
    EXPECT_FALSE(check(KIVustring()));
}

const std::string kLabel(63, 'a');
// Four labels of 63 and three dots make 255 characters.
const std::string kLongestHost = kLabel + "." + kLabel + "." + kLabel + "." + kLabel;

TEST(FormatCheck, LocalPart) {
    // The limit is 64 bytes: kLabel and one letter pass, kLabel and two do not.
    Expect(Verify_EmailLocalPartFormat, {"a.b", "x_y+é\x01", "\"a b@;\"c", kLabel + "a"},
           {"a..b", "\"a..b\"", ".a", "a.", "a b", "\"a\";", "a\\b", "\"a", kLabel + "aa"});
}

TEST(FormatCheck, Email) {
    Expect(
        Verify_EmailFormat,
        {"\"a@b\"@example.com", "a@[192.168.0.1]", "a@[::1]", kLabel + "a@" + kLongestHost},
        {"example.com", "a@", "@a.b", "a@b@c.d", "a@localhost", "a@[192.168.0.1", "a@[", "a@[]", "a@[a.b]"});
}

TEST(FormatCheck, Hostname) {
    // The last refused name has 2 + 254 = 256 characters but no label over 63, so its total length
    // is what rules it out.
    Expect(Verify_HostnameFormat, {"example.com", "a-1.2", kLongestHost},
           {"localhost", "a-.com", "a.-com", "a..com", ".a.b", "a.b.", "a.b_c", "é.fr", "a." + kLabel + "a",
            "a." + kLongestHost.substr(1)});
}

TEST(FormatCheck, IPv4) {
    // A sign is accepted as long as the value stays in range: -0 passes and -1 does not.
    Expect(Verify_IPAddressFormat, {"192.168.0.255", "+1.2.3.010", "-0.1.2.3"},
           {"256.1.1.1", "1.2.3", "1.2.3.4.5", "1.2.3.4.", ".1.2.3", "1..2.3", "-1.2.3.4", "+.1.2.3",
            "0001.2.3.4", "1.2.3.a"});
}

TEST(FormatCheck, IPv6) {
    // The last refused text has 40 characters, one more than the longest that passes.
    Expect(
        Verify_IPAddressFormat,
        {"::", "::1", "fe80::1", "1::", "1:2", "0xAB:0x1", "::ffff:1.2.3.4",
         "1:2:3:4:5:6:7::", "1111:2222:3333:4444:5555:6666:7777:8888"},
        {"1::2::3", ":1", "1:", "1:::2", ":::", "0x:1", "0X1:1", "g::", "abcde::1", "::ffff:1.2.3",
         "1.2.3.4::", "1:2:3:4:5:6:7:8:9", "1:2:3:4::5:6:7:8", "1111:2222:3333:4444:5555:6666:10.10.1.11"});
}

TEST(FormatCheck, PhoneNumber) {
    Expect(Verify_PhoneNumFormat, {"+1 (555) 123-4567 x12", "X"}, {"555.1234", "555\t1"});
}

}  // namespace
}  // namespace kiv::test
