#pragma once
// Embedded radio information: the factory and dealer data the radio carries
// in memory_map::kEmbeddedInfo. Read from the radio, shown, never saved or
// written.
#include <cstdint>
#include <ctime>
#include <string>

#include "core/io/fixed_text.h"

namespace tevra {

struct Workspace;
struct CommData;

struct EMGData {
    int16_t Band = 0;  // band code, 0-255
    FixedText<16> SerialNumber;
    FixedText<16> ProductionDate;
    FixedText<16> MaintenanceDate;
    FixedText<96> MaintenanceDescription;
    std::string FirmwareVersion = "V3.00";  // not in the image
    std::string RadioType = "KZ-307";       // not in the image
    std::string AreaCode = "0595";          // free length, up to 4 characters from the image
    FixedText<8> ManufactureCode;
    FixedText<4> UserCode;
    FixedText<16> DealerCode;
    FixedText<16> StockDate;
    FixedText<16> SellDate;
    FixedText<16> Seller;
    // Set by a decode: until then the record holds the start-up defaults,
    // which are no radio's identity.
    bool FromRadio = false;

    bool operator==(const EMGData&) const = default;
};

// Start-up defaults, dated today in the user's short date format.
void SetEMGDefaults(EMGData& emg);
// The defaults for a given day and its short date text.
EMGData EMGDefaultsFor(const std::tm& day, const std::string& shortDate);
// The user's short date form of `day` (the C library's "%x" in the locale
// the environment names).
std::string ShortDateText(const std::tm& day);

// Replaces the band, the area code and the fixed texts from the image.
void SetEMGByCommData(Workspace& ws);
void EMGFromImage(const CommData& image, EMGData& emg);

}  // namespace tevra
