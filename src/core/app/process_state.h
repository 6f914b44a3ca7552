#pragma once
// The process-wide state fixed at start-up and changed by a few commands.
// One instance, owned by the Workspace and passed to whoever needs it.
#include <cstdint>
#include <string>

namespace tevra {

struct FeatureFlags {
    int16_t FiveTone = 0;
    int16_t TwoTone = 0;
    int16_t Dtmf = 0;
    int16_t FeatureBit4 = 0;
    bool operator==(const FeatureFlags&) const = default;
};

struct ProcessState {
    int16_t LanguageIndex = 1;  // 1 English, 2 Chinese
    std::string LanguageFile = "english.ini";
    std::string ModelName = "KZ-307";
    std::string BandText = "Rx(144 - 145.99750 MHz) Tx(144 - 145.99750 MHz)";
    int16_t BandCode = 4;
    std::string RadioVersion = "V300";
    int16_t ComPort = 0;
    int16_t Handshaking = 0;
    int16_t StopBit = 0;
    int16_t FactoryFres = 0;
    bool FactoryMode = false;
    FeatureFlags Features;
    bool SkipInitFile = true;
    bool SilentNew = false;
    bool RadioKilled = false;
    bool RadioStunned = false;
    std::string Password;
    // Band limits parsed from BandText, in units of 10 Hz (144 MHz = 14400000).
    int32_t RxLow = 14400000;
    int32_t RxHigh = 14599750;
    int32_t TxLow = 14400000;
    int32_t TxHigh = 14599750;
};

}  // namespace tevra
