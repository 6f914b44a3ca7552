/*
 * Turns gathered facts about a serial port and a radio read into an ordered list of check steps,
 * each passed or failed with a detail and a fix text in the workspace's language. CheckPortAccess
 * runs present, permission and free, and CheckRadio runs echo, radio and identity; both stop after
 * the first failed step, so AllPassed only has to look at the last step. OpenStep supplies the
 * single open step between the two. The helpers name USB bridge chips from a fixed id table,
 * format the holders list, and build copy-ready commands that keep ModemManager or brltty off one
 * adapter.
 */
#include "core/link/port_check.h"

#include <algorithm>
#include <cstdio>

#include "core/app/language.h"
#include "core/app/text_numbers.h"

namespace tevra {
namespace {

// One row of the bridge table; ChipFamily takes the first row whose vendor matches and whose
// product is either absent or equal.
struct Chip {
    uint16_t vendor;
    std::optional<uint16_t> product;  // nullopt: every product of the vendor
    const char* family;
};

// Only ids of the known serial bridges: Silicon Labs and WCH make other
// chips under the same vendor id.
// clang-format off
constexpr Chip kChips[] = {
    {0x0403, std::nullopt, "FTDI"},
    {0x067B, std::nullopt, "Prolific PL2303"},
    {0x1A86, 0x7523, "WCH CH340/CH341"},
    {0x1A86, 0x7522, "WCH CH340/CH341"},
    {0x1A86, 0x5523, "WCH CH340/CH341"},
    {0x10C4, 0xEA60, "Silicon Labs CP210x"},
    {0x10C4, 0xEA61, "Silicon Labs CP210x"},
    {0x10C4, 0xEA63, "Silicon Labs CP210x"},
    {0x10C4, 0xEA70, "Silicon Labs CP210x"},
    {0x10C4, 0xEA71, "Silicon Labs CP210x"},
};
// clang-format on

std::string Hex4(uint16_t value) {
    // Four hex digits and the terminator fill the five bytes, which is enough for any uint16_t:
    // 0x403 prints as "0403".
    char text[5];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

// udev's PRODUCT variable writes the ids without leading zeros.
std::string BareHex(uint16_t value) {
    // 0x0403 prints as "403"; KeepOffText puts these bare ids between a quote and slashes in its
    // sed pattern.
    char text[5];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

namespace words = text::other;

// Language text `key` with %1, %2, ... replaced by `values` in order.
std::string Said(const Workspace& ws, int key, const std::vector<std::string>& values = {}) {
    // Value i replaces placeholder %(i+1): with {"ttyUSB0"}, a text "%1 ..." gets ttyUSB0 in place
    // of %1. With no values the language text comes back as it is.
    auto text = LinkText(ws, key);
    for (std::size_t i = 0; i < values.size(); ++i)
        text = Substituted(std::move(text), "%" + std::to_string(i + 1), values[i]);
    return text;
}

// A passed step carries an empty fix, as the header documents for passed steps.
CheckStep Passed(const char* step, std::string detail) {
    return {step, true, std::move(detail), {}};
}

CheckStep Failed(const char* step, std::string detail, std::string fix) {
    return {step, false, std::move(detail), std::move(fix)};
}

}  // namespace

std::string UsbIdText(UsbId id) {
    return Hex4(id.vendor) + ":" + Hex4(id.product);
}

std::string ChipFamily(const std::optional<UsbId>& usb) {
    // No USB id reads "unknown", the same as an id that no row matches.
    if (!usb) return "unknown";
    // Rows are tried in table order and the first match wins. A vendor-wide row matches any
    // product, so 0403:6015 gives "FTDI", while 1a86:7524 matches no WCH row and gives "unknown".
    for (const auto& chip : kChips)
        if (chip.vendor == usb->vendor && (!chip.product || *chip.product == usb->product))
            return chip.family;
    return "unknown";
}

std::string HoldersText(const PortDetails& port) {
    // An empty list reads "none" only when every process's open files could be seen; with some
    // hidden, the port may still be held, so it reads "unknown".
    if (port.holders.empty()) return port.holdersHidden ? "unknown" : "none";
    std::string text;
    for (const auto& holder : port.holders) {
        if (!text.empty()) text += ", ";
        // Each holder shows as pid and name, for example "1234 (ModemManager)", with "unknown" for
        // a hidden name; entries are joined by ", ".
        text += std::to_string(holder.pid) + " (" +
                (holder.name.empty() ? "unknown" : holder.name) + ")";
    }
    return text;
}

std::optional<std::string> KeepOffText(const Workspace& ws, const std::string& holderName,
                                       UsbId usb) {
    // The ModemManager fix is the language text followed by a udev rule line that matches this
    // adapter's four-digit ids and sets ID_MM_DEVICE_IGNORE. Names are compared exactly, so any
    // other spelling falls through to nullopt.
    if (holderName == "ModemManager")
        return Said(ws, words::kCheckKeepOffModemManager) + "\nATTRS{idVendor}==\"" +
               Hex4(usb.vendor) + "\", ATTRS{idProduct}==\"" + Hex4(usb.product) +
               "\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"";
    // brltty starts from its own rules file, one match per adapter; a copy in
    // /etc without this adapter's line replaces it and leaves brltty for the
    // others.
    if (holderName == "brltty")
        return Said(ws, words::kCheckKeepOffBrltty, {UsbIdText(usb)}) + "\nsed '\\|\"" +
               BareHex(usb.vendor) + "/" + BareHex(usb.product) +
               "/|d' /usr/lib/udev/rules.d/85-brltty.rules | sudo tee "
               "/etc/udev/rules.d/85-brltty.rules >/dev/null && sudo udevadm control --reload";
    // For any other holder, CheckPortAccess asks the user to close the program instead.
    return std::nullopt;
}

std::string JoinGroupText(const Workspace& ws, const std::string& group, const std::string& user) {
    // %1 is the group and %2 a ready command; group dialout gives "sudo usermod -aG dialout "
    // followed by the user name.
    return Said(ws, words::kCheckJoinGroup, {group, "sudo usermod -aG " + group + " " + user});
}

std::vector<PortDetails> AppearedPorts(const std::vector<PortDetails>& before,
                                       const std::vector<PortDetails>& after) {
    std::vector<PortDetails> appeared;
    // Ports are matched by device name only, so a port whose other details changed still counts as
    // known; the order of `after` is kept.
    for (const auto& port : after) {
        bool known = std::any_of(before.begin(), before.end(),
                                 [&](const PortDetails& old) { return old.device == port.device; });
        if (!known) appeared.push_back(port);
    }
    return appeared;
}

std::string NameToStore(const PortDetails& port) {
    // Falls back to the device name when there is no by-id name.
    return port.stableName.empty() ? port.device : port.stableName;
}

std::vector<CheckStep> CheckPortAccess(const Workspace& ws, const std::string& asked,
                                       const PortDetails* port, const std::vector<PortDetails>& all,
                                       const std::string& user) {
    std::vector<CheckStep> steps;
    // A missing port fails the first step. The fix lists every present port as "COMn device" to
    // choose from, or says that none is present, and it always adds the cable hint.
    if (!port) {
        std::string present;
        for (const auto& other : all)
            present += (present.empty() ? "" : ", ") + ("COM" + std::to_string(other.number)) +
                       " " + other.device;
        steps.push_back(Failed("present", Said(ws, words::kCheckNotThere, {asked}),
                               (present.empty() ? Said(ws, words::kCheckNoPortPresent)
                                                : Said(ws, words::kCheckChoosePort, {present})) +
                                   "\n" + Said(ws, words::kCheckFindCable)));
        return steps;
    }
    // A port with number 0 shows only its device name; others also show COMn.
    steps.push_back(Passed(
        "present", port->number == 0 ? port->device
                                     : "COM" + std::to_string(port->number) + " " + port->device));
    // Only a definite No stops the check here; Unknown passes with the not-told text. The fix
    // names the owning group when it is known, and otherwise asks for access to the device.
    if (port->mayOpen == Known::No) {
        steps.push_back(Failed("permission", Said(ws, words::kCheckMayNotOpen, {port->device}),
                               port->group.empty()
                                   ? Said(ws, words::kCheckAskForAccess, {port->device})
                                   : JoinGroupText(ws, port->group, user)));
        return steps;
    }
    steps.push_back(Passed(
        "permission",
        Said(ws, port->mayOpen == Known::Yes ? words::kCheckMayOpen : words::kCheckNotTold)));
    // Each holder gets its own fix line: the keep-off recipe when the port is USB and the holder
    // is ModemManager or brltty, otherwise a request to close it that gives the program's name (or
    // the unnamed-program text) and its pid.
    if (!port->holders.empty()) {
        std::string fix;
        for (const auto& holder : port->holders) {
            auto keepOff = port->usb ? KeepOffText(ws, holder.name, *port->usb) : std::nullopt;
            if (!fix.empty()) fix += "\n";
            fix += keepOff ? *keepOff
                           : Said(ws, words::kCheckCloseHolder,
                                  {holder.name.empty() ? Said(ws, words::kCheckUnnamedProgram)
                                                       : holder.name,
                                   std::to_string(holder.pid)});
        }
        steps.push_back(Failed("free", Said(ws, words::kCheckHeldBy, {HoldersText(*port)}), fix));
        return steps;
    }
    // A port with no holder seen passes, but when holdersHidden is set the text admits that some
    // processes could not be seen.
    steps.push_back(Passed(
        "free", Said(ws, port->holdersHidden ? words::kCheckNoHolderSeen : words::kCheckNoHolder)));
    return steps;
}

CheckStep OpenStep(const Workspace& ws, bool opened, const std::string& reason) {
    if (opened) return Passed("open", Said(ws, words::kCheckOpened));
    // An empty reason is replaced by a generic no-reason text, so the detail is never empty.
    return Failed("open", reason.empty() ? Said(ws, words::kCheckNoReason) : reason,
                  Said(ws, words::kCheckOpenFix));
}

std::vector<CheckStep> CheckRadio(const Workspace& ws, const RadioSeen& seen) {
    std::vector<CheckStep> steps;
    // The echo counts as seen when anything came back: a good read, any answer, or a silence kind
    // that implies returned bytes (echo only, or answers that stopped).
    bool echoed = seen.ok || seen.answered || seen.silence == LinkSilence::EchoOnly ||
                  seen.silence == LinkSilence::AnswersStopped;
    if (!echoed) {
        // With NoEcho the fixed nothing-back text is shown; any other silence shows the session's
        // own message.
        steps.push_back(Failed(
            "echo",
            seen.silence == LinkSilence::NoEcho ? Said(ws, words::kCheckNothingBack) : seen.message,
            Said(ws, words::kCheckEchoFix)));
        return steps;
    }
    steps.push_back(Passed("echo", Said(ws, words::kCheckEchoes)));
    // Echo without any answer puts the blame on the radio rather than the cable.
    if (!seen.ok && !seen.answered) {
        steps.push_back(
            Failed("radio", Said(ws, words::kCheckNoAnswer), Said(ws, words::kCheckRadioFix)));
        return steps;
    }
    steps.push_back(Passed("radio", Said(ws, words::kCheckAnswers)));
    // The radio answered but the read failed. Answers that stopped get the plug fix; other
    // failures point to the message.
    if (!seen.ok) {
        steps.push_back(Failed(
            "identity", seen.message,
            Said(ws, seen.silence == LinkSilence::AnswersStopped ? words::kCheckPlugFix
                                                                 : words::kCheckSeeMessage)));
        return steps;
    }
    // Model, band number, version and serial number replace %1 to %4.
    steps.push_back(Passed("identity", Said(ws, words::kCheckIdentity,
                                            {seen.model, std::to_string(seen.band), seen.version,
                                             seen.serialNumber})));
    return steps;
}

}  // namespace tevra
