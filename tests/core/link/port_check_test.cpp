/*
 * Tests for the serial-port diagnosis, covering chip families from USB ids and the udev rule texts
 * that keep port-probing services off an adapter. They also cover spotting the port that appeared
 * when a cable was plugged in, the port-access checks (present, permission, free) and the radio
 * checks (echo, radio, identity). Texts come from the English language file under
 * TEVRA_SOURCE_DIR, and UsbPort builds a port that passes every access check so each case changes
 * one detail. Each check returns its steps in order and stops at the first failed step, so the
 * last step is always the verdict.
 */
#include "core/link/port_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tevra {
namespace {

// The texts come from the English language file.
Workspace English() {
    // When TEVRA_SOURCE_DIR is unset, ws.paths keeps its default value.
    Workspace ws;
    if (const char* source = std::getenv("TEVRA_SOURCE_DIR"))
        ws.paths = ProgramPaths::At(std::filesystem::path(source) / "resources");
    return ws;
}

// The port may be opened and has no holders, so it passes all three access steps unless a test
// changes it.
PortDetails UsbPort(int number, const std::string& device, UsbId usb) {
    PortDetails port;
    port.number = number;
    port.device = device;
    port.usb = usb;
    port.mayOpen = Known::Yes;
    port.group = "dialout";
    return port;
}

// Only the listed vendor and product pairs map to a family. A known vendor with another product
// gives "unknown", and so does a port without USB.
TEST(PortCheck, ChipFamilyFromTheUsbIds) {
    struct Case {
        std::optional<UsbId> usb;
        const char* family;
    };
    const Case cases[] = {
        {UsbId{0x0403, 0x6001}, "FTDI"},
        {UsbId{0x0403, 0x6015}, "FTDI"},
        {UsbId{0x067B, 0x2303}, "Prolific PL2303"},
        {UsbId{0x1A86, 0x7523}, "WCH CH340/CH341"},
        {UsbId{0x1A86, 0x5523}, "WCH CH340/CH341"},
        {UsbId{0x10C4, 0xEA60}, "Silicon Labs CP210x"},
        // Same vendors, other chips; an unknown vendor; no USB at all.
        {UsbId{0x10C4, 0x8A2A}, "unknown"},
        {UsbId{0x1A86, 0xE008}, "unknown"},
        {UsbId{0x2341, 0x0043}, "unknown"},
        {std::nullopt, "unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChipFamily(c.usb), c.family);
    // Each id is printed as four hex digits with leading zeros, with a colon between vendor and
    // product.
    EXPECT_EQ(UsbIdText({0x0403, 0x6001}), "0403:6001");
}

// The rule text is what the user pastes into a file: it must match the
// adapter exactly, ids in lower case with their leading zeros.
TEST(PortCheck, ModemManagerRuleForEachKnownChip) {
    struct Case {
        UsbId usb;
        const char* rule;
    };
    const Case cases[] = {
        {{0x0403, 0x6001},
         R"(ATTRS{idVendor}=="0403", ATTRS{idProduct}=="6001", ENV{ID_MM_DEVICE_IGNORE}="1")"},
        {{0x067B, 0x2303},
         R"(ATTRS{idVendor}=="067b", ATTRS{idProduct}=="2303", ENV{ID_MM_DEVICE_IGNORE}="1")"},
        {{0x1A86, 0x7523},
         R"(ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="7523", ENV{ID_MM_DEVICE_IGNORE}="1")"},
        {{0x10C4, 0xEA60},
         R"(ATTRS{idVendor}=="10c4", ATTRS{idProduct}=="ea60", ENV{ID_MM_DEVICE_IGNORE}="1")"},
    };
    for (const auto& c : cases) {
        // The text explains where the rule file goes, and its last line is the rule itself.
        auto text = KeepOffText(English(), "ModemManager", c.usb);
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("/etc/udev/rules.d/"), std::string::npos);
        // rfind('\n') + 1 gives the text after the last line break. If there were no line break,
        // npos + 1 wraps to 0 and the whole text would be compared.
        EXPECT_EQ(text->substr(text->rfind('\n') + 1), c.rule);
    }
}

// brltty's own rules match the adapter by udev's PRODUCT, written without
// leading zeros; only that adapter's line is left out of the copy.
TEST(PortCheck, BrlttyRuleLeavesOutOnlyThisAdapter) {
    struct Case {
        UsbId usb;
        const char* match;
    };
    const Case cases[] = {
        {{0x0403, 0x6001}, R"(sed '\|"403/6001/|d' /usr/lib/udev/rules.d/85-brltty.rules)"},
        {{0x067B, 0x2303}, R"(sed '\|"67b/2303/|d' /usr/lib/udev/rules.d/85-brltty.rules)"},
        {{0x1A86, 0x7523}, R"(sed '\|"1a86/7523/|d' /usr/lib/udev/rules.d/85-brltty.rules)"},
        {{0x10C4, 0xEA60}, R"(sed '\|"10c4/ea60/|d' /usr/lib/udev/rules.d/85-brltty.rules)"},
    };
    for (const auto& c : cases) {
        auto text = KeepOffText(English(), "brltty", c.usb);
        ASSERT_TRUE(text);
        EXPECT_NE(text->find(c.match), std::string::npos) << *text;
        EXPECT_NE(text->find("sudo tee /etc/udev/rules.d/85-brltty.rules"), std::string::npos);
    }
    // A program without a known keep-off text gives no text at all.
    EXPECT_FALSE(KeepOffText(English(), "minicom", {0x0403, 0x6001}));
}

TEST(PortCheck, CableFinderOffersThePortThatAppeared) {
    auto ttyS0 = UsbPort(1, "/dev/ttyS0", {0, 0});
    // This port has no USB id.
    ttyS0.usb.reset();
    auto acm = UsbPort(2, "/dev/ttyACM0", {0x2341, 0x0043});
    auto cable = UsbPort(3, "/dev/ttyUSB0", {0x1A86, 0x7523});
    cable.stableName = "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0";

    // The first list is the ports before plugging in and the second is the ports after. Only ports
    // missing from the first list count, wherever they stand in the second.
    auto appeared = AppearedPorts({ttyS0, acm}, {ttyS0, cable, acm});
    ASSERT_EQ(appeared.size(), 1u);
    EXPECT_EQ(appeared[0].device, "/dev/ttyUSB0");
    // A stable name, when there is one, is what gets stored.
    EXPECT_EQ(NameToStore(appeared[0]), "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");
    // Without a stable name the device itself is stored.
    EXPECT_EQ(NameToStore(acm), "/dev/ttyACM0");
    // Nothing new, or a port that went away: nothing to offer.
    EXPECT_TRUE(AppearedPorts({ttyS0, acm}, {ttyS0, acm}).empty());
    // A port that disappeared is not offered.
    EXPECT_TRUE(AppearedPorts({ttyS0, acm}, {ttyS0}).empty());
}

TEST(PortCheck, AccessStepsStopAtTheFirstFailure) {
    auto good = UsbPort(3, "/dev/ttyUSB0", {0x1A86, 0x7523});
    auto locked = good;
    // The group becomes "uucp" so the test can check that the fix names the port's own group.
    locked.mayOpen = Known::No;
    locked.group = "uucp";
    auto probed = good;
    probed.holders = {{812, "ModemManager"}};
    auto held = good;
    held.holders = {{4242, "minicom"}};
    auto hidden = good;
    // Holders that cannot be seen do not fail the free step. The detail mentions other users
    // instead.
    hidden.holdersHidden = true;
    struct Case {
        const char* what;
        const PortDetails* port;
        // The step names expected in order. The run stops at the first failure, so failing cases
        // have fewer steps.
        std::vector<std::string> steps;  // the last one is the verdict
        bool ok;
        std::string inDetail;
        std::string inFix;
    };
    const Case cases[] = {
        {"absent",
         nullptr,
         {"present"},
         false,
         "COM7 is not there",
         "choose one of the ports present: COM3 /dev/ttyUSB0"},
        {"no permission",
         &locked,
         {"present", "permission"},
         false,
         "may not open",
         "sudo usermod -aG uucp alice, then log out and in again"},
        {"ModemManager",
         &probed,
         {"present", "permission", "free"},
         false,
         "held by 812 (ModemManager)",
         R"(ATTRS{idVendor}=="1a86", ATTRS{idProduct}=="7523", ENV{ID_MM_DEVICE_IGNORE}="1")"},
        {"another program",
         &held,
         {"present", "permission", "free"},
         false,
         "held by 4242 (minicom)",
         "close minicom (pid 4242)"},
        {"hidden holders", &hidden, {"present", "permission", "free"}, true, "other users", ""},
        {"all well", &good, {"present", "permission", "free"}, true, "no other process", ""},
    };
    for (const auto& c : cases) {
        // A null port means the named port was not found, and {good} is the list of ports present,
        // which the absent case's fix lists.
        auto steps = CheckPortAccess(English(), "COM7", c.port, {good}, "alice");
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].step, c.steps[i]) << c.what;
            // Every step before the last must have passed, and the last one passes only when the
            // case expects success.
            EXPECT_EQ(steps[i].ok, i + 1 < steps.size() || c.ok) << c.what;
        }
        EXPECT_NE(steps.back().detail.find(c.inDetail), std::string::npos)
            << c.what << ": " << steps.back().detail;
        EXPECT_NE(steps.back().fix.find(c.inFix), std::string::npos)
            << c.what << ": " << steps.back().fix;
        if (c.ok) {
            // A passing verdict never carries a fix.
            EXPECT_TRUE(steps.back().fix.empty()) << c.what;
        }
    }
    // A port that is not there also points to the cable finder.
    EXPECT_EQ(CheckPortAccess(English(), "COM7 (/dev/ttyUSB4)", nullptr, {}, "alice")[0].detail,
              "COM7 (/dev/ttyUSB4) is not there");
    // When no port is present at all, the fix asks for the cable to be plugged in instead of
    // listing ports.
    EXPECT_EQ(CheckPortAccess(English(), "COM7", nullptr, {}, "alice")[0].fix,
              "no serial port is present: plug the cable in\n"
              "Find the Cable (Program menu, or tevra-cli ports --find) finds the cable's port: "
              "unplug and plug in the cable when it asks");
}

TEST(PortCheck, RadioStepsFromWhatTheLinkSaw) {
    RadioSeen identified;
    // Only the identified radio has ok set, and its detail lists model, band, version and serial
    // number.
    identified.ok = identified.answered = true;
    identified.model = "KZ-307";
    identified.band = 4;
    identified.version = "V300";
    identified.serialNumber = "A1234";
    RadioSeen deadLine;
    deadLine.silence = LinkSilence::NoEcho;
    RadioSeen cableOnly;
    cableOnly.silence = LinkSilence::EchoOnly;
    RadioSeen stopped;
    stopped.silence = LinkSilence::AnswersStopped;
    stopped.answered = true;
    stopped.message = "Reading the radio information failed.";
    struct Case {
        const char* what;
        const RadioSeen* seen;
        std::vector<std::string> steps;
        bool ok;
        std::string inText;  // of the last step's detail and fix
    };
    const Case cases[] = {
        {"dead line", &deadLine, {"echo"}, false, "not connected to a programming cable"},
        {"cable only", &cableOnly, {"echo", "radio"}, false, "switch the radio on"},
        {"answers stop", &stopped, {"echo", "radio", "identity"}, false, "radio's battery"},
        {"identified",
         &identified,
         {"echo", "radio", "identity"},
         true,
         "model KZ-307, band 4, version V300, serial number A1234"},
    };
    for (const auto& c : cases) {
        // Each kind of silence stops at a different step: no echo fails at echo, an echo only
        // fails at radio, and answers that stop fail at identity.
        auto steps = CheckRadio(English(), *c.seen);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.what;
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].step, c.steps[i]);
        EXPECT_EQ(steps.back().ok, c.ok) << c.what;
        EXPECT_NE((steps.back().detail + steps.back().fix).find(c.inText), std::string::npos)
            << c.what;
    }
}

}  // namespace
}  // namespace tevra
