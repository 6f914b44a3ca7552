#pragma once
// Why a serial port does not reach the radio: what the system tells about a
// port, and the rules that turn it into findings and fixes. The platform
// gathers the facts (platform/port_details.h); everything here is a plain
// function of them, so the rules are tested with made-up ports.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/workspace.h"
#include "core/link/link_session.h"

namespace tevra {

struct UsbId {
    uint16_t vendor = 0;
    uint16_t product = 0;
};

enum class Known { Yes, No, Unknown };

struct PortHolder {
    int pid = 0;
    std::string name;  // empty when the system hides it
};

struct PortDetails {
    int number = 0;            // COMn
    std::string device;        // as the port list names it
    std::string stableName;    // /dev/serial/by-id/...; empty when there is none
    std::optional<UsbId> usb;  // nullopt: not USB, or not told
    std::string manufacturer;  // empty: unknown
    std::string serial;        // empty: unknown
    Known mayOpen = Known::Unknown;
    std::string group;                // owner group of the device node; empty: unknown
    std::vector<PortHolder> holders;  // other processes that have it open
    bool holdersHidden = false;       // some processes' open files could not be seen
};

// "0403:6001".
std::string UsbIdText(UsbId id);
// "FTDI", "Prolific PL2303", "WCH CH340/CH341", "Silicon Labs CP210x" or
// "unknown".
std::string ChipFamily(const std::optional<UsbId>& usb);
// The holders' list as "1234 (ModemManager), 99 (minicom)"; "none", or
// "unknown" when nothing was seen but some processes were hidden.
std::string HoldersText(const PortDetails& port);

// The texts below are language texts of the workspace's language; commands
// and rules in them stay as they are.

// For a holder that probes or claims USB serial adapters by itself
// (ModemManager, brltty): how to keep it off this one adapter, ready to
// copy; nullopt for any other program.
std::optional<std::string> KeepOffText(const Workspace& ws, const std::string& holderName,
                                       UsbId usb);
// How to get the right to open a device owned by `group`.
std::string JoinGroupText(const Workspace& ws, const std::string& group, const std::string& user);

// The devices in `after` that are not in `before`, in the order of `after`.
std::vector<PortDetails> AppearedPorts(const std::vector<PortDetails>& before,
                                       const std::vector<PortDetails>& after);
// The name a found port is stored by: its stable name when it has one.
std::string NameToStore(const PortDetails& port);

// One step of the connection check.
struct CheckStep {
    std::string step;  // present, permission, free, open, echo, radio, identity
    bool ok = false;
    std::string detail;
    std::string fix;  // empty when it passed
};

// present, permission and free for the port the user named (`port` is
// nullptr when it is not in the list), up to the first that fails.
std::vector<CheckStep> CheckPortAccess(const Workspace& ws, const std::string& asked,
                                       const PortDetails* port, const std::vector<PortDetails>& all,
                                       const std::string& user);
CheckStep OpenStep(const Workspace& ws, bool opened, const std::string& reason);

// What the radio information read showed.
struct RadioSeen {
    bool ok = false;
    LinkSilence silence = LinkSilence::None;
    bool answered = false;  // the radio answered at least once
    std::string message;    // the failure message it ended with
    std::string model, version, serialNumber;
    int band = 0;
};
// echo, radio and identity, up to the first that fails.
std::vector<CheckStep> CheckRadio(const Workspace& ws, const RadioSeen& seen);

inline bool AllPassed(const std::vector<CheckStep>& steps) {
    return !steps.empty() && steps.back().ok;
}

}  // namespace tevra
