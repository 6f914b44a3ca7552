/*
 * Builds the default information record of the embedded area from a calendar day, and reads that
 * record out of the image. The defaults derive the serial number and manufacture code from the day
 * and fill every date field with the locale's short date text. Reading copies the band byte and
 * the area code, then reads each fixed text from its own image address.
 */
#include "core/data/sections/emg.h"

#include <locale.h>

#include <array>
#include <cstdio>

#include "core/data/sections/codec_util.h"
#include "core/data/workspace.h"

namespace tevra {
namespace {

constexpr std::size_t kAreaCodeBytes = 4;

// A one-character string holding NUL, appended to mark where a text ends.
const std::string kNul(1, '\0');

// Fixed texts of the information area: start address and length.
template <std::size_t N>
struct TextField {
    std::size_t addr;
    FixedText<N> EMGData::*field;
};

// Bytes up to the first 0x00 (0xFF is a character here), at most N; the text
// value then ends with a NUL unless it fills the field.
template <std::size_t N>
void ReadText(const CommData& image, const TextField<N>& f, EMGData& emg) {
    std::string raw;
    // Stops only at 0x00 or after N bytes, unlike the area code, which also stops at 0xFF.
    for (std::size_t i = 0; i < N && image[f.addr + i] != 0x00; ++i)
        raw += static_cast<char>(image[f.addr + i]);
    (emg.*f.field).Set(TextValue(raw) + kNul);
}

std::string ReadAreaCode(const CommData& image) {
    std::string code;
    for (std::size_t i = 0; i < kAreaCodeBytes; ++i) {
        const uint8_t b = image[memory_map::kEmbeddedAreaCode + i];
        // At most four bytes, ending early at 0x00 or 0xFF.
        if (b == 0x00 || b == 0xFF) break;
        code += static_cast<char>(b);
    }
    return code;
}

std::string TwoDigits(int v) {
    std::array<char, 8> buf{};
    // The modulo keeps two digits, and "%02d" turns 5 into "05".
    std::snprintf(buf.data(), buf.size(), "%02d", v % 100);
    return buf.data();
}

}  // namespace

std::string ShortDateText(const std::tm& day) {
    std::array<char, 64> buf{};
    // The empty name takes the time locale from the environment; if that fails, "C" is used.
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr))
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    // strftime_l returns 0 when the text does not fit, which gives an empty string.
    const std::size_t n = strftime_l(buf.data(), buf.size(), "%x", &day, loc);
    freelocale(loc);
    return std::string(buf.data(), n);
}

EMGData EMGDefaultsFor(const std::tm& day, const std::string& shortDate) {
    EMGData emg;
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    const std::string year = std::to_string(day.tm_year + 1900);
    const std::string month = TwoDigits(day.tm_mon + 1);
    // Year, two-digit month, two-digit day, then "00000001": sixteen characters, filling the
    // 16-byte field.
    emg.SerialNumber.Set(year + month + TwoDigits(day.tm_mday) + "00000001");
    for (auto* date : {&emg.ProductionDate, &emg.MaintenanceDate, &emg.StockDate, &emg.SellDate})
        date->Set(shortDate + kNul);
    for (auto* empty : {&emg.DealerCode, &emg.Seller}) empty->Set(kNul);
    emg.MaintenanceDescription.Set(kNul);
    // For month 03 this gives "03-1-E-1", eight characters for the 8-byte field.
    emg.ManufactureCode.Set(month + "-1-E-1");
    emg.UserCode.Set("001A");
    return emg;
}

void SetEMGDefaults(EMGData& emg) {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    // EMGDefaultsFor takes the day and the date text as inputs, so the same day always yields the
    // same record.
    emg = EMGDefaultsFor(day, ShortDateText(day));
}

void SetEMGByCommData(Workspace& ws) {
    EMGFromImage(ws.image, ws.emg);
}

void EMGFromImage(const CommData& image, EMGData& emg) {
    emg.FromRadio = true;
    emg.Band = image[memory_map::kEmbeddedBand];
    emg.AreaCode = ReadAreaCode(image);
    // The addresses are used as image indices directly; the 16-byte fields cover 0x20-0x9F apart
    // from 0x40-0x4F.
    for (const TextField<16>& f :
         {TextField<16>{0x20, &EMGData::SerialNumber},
          TextField<16>{0x30, &EMGData::ProductionDate},
          TextField<16>{0x50, &EMGData::MaintenanceDate}, TextField<16>{0x60, &EMGData::DealerCode},
          TextField<16>{0x70, &EMGData::StockDate}, TextField<16>{0x80, &EMGData::SellDate},
          TextField<16>{0x90, &EMGData::Seller}})
        ReadText(image, f, emg);
    ReadText(image, TextField<8>{0x40, &EMGData::ManufactureCode}, emg);
    ReadText(image, TextField<4>{0x48, &EMGData::UserCode}, emg);
    // 96 bytes, from 0xA0 through 0xFF.
    ReadText(image, TextField<96>{0xA0, &EMGData::MaintenanceDescription}, emg);
}

}  // namespace tevra
