/*
 * Defines each language text once, as a line of an X-macro list for its language-file section
 * (OTHER, OPTION or MSG). Each list is expanded twice: into named constants in tevra::text::other,
 * option and msg, and into the single table kAll. OTHER and OPTION lines become int numbers, while
 * MSG lines become string keys because that section's keys are hexadecimal texts. Some OTHER texts
 * also carry English fallbacks looked up by number, and three bases let code ask for a text as a
 * base plus an index. Because the constants and kAll come from the same lines, adding or changing
 * one X line updates both together.
 */
#pragma once
// Every language text the program asks for, one list per section of the
// language files: X(name, number, where it is used). Code names a text by its
// constant (text::other::kOff); the language file test goes through these
// lists and checks that english.ini and chinese.ini hold a text for each
// entry and no other key. A new text goes into this list and both files.
#include <string_view>

// clang-format off
#define TEVRA_OTHER_TEXTS(X) \
    X(kFontName, 20, "main window font name") \
    X(kFontSize, 21, "main window font size") \
    X(kOk, 101, "OK button of every dialog") \
    X(kCancel, 102, "Cancel button of every dialog") \
    X(kMenuFile, 1000, "menu File") \
    X(kMenuNew, 1001, "menu File > New") \
    X(kMenuOpen, 1002, "menu File > Open") \
    X(kMenuSave, 1003, "menu File > Save") \
    X(kMenuSaveAs, 1004, "menu File > Save As") \
    X(kMenuPrint, 1005, "menu File > Print") \
    X(kMenuExit, 1006, "menu File > Exit") \
    X(kMenuEdit, 1010, "menu Edit") \
    X(kMenuEditChannel, 1011, "menu Edit > channel at the list's current row") \
    X(kMenuView, 1020, "menu View") \
    X(kMenuFunctionOptions, 1021, "menu Edit > function options dialog") \
    X(kMenuRadioSettings, 1022, "menu Edit > radio item (no action)") \
    X(kMenuDtmf, 1023, "menu Edit > DTMF dialog") \
    X(kMenuTwoTone, 1024, "menu Edit > 2-Tone dialog") \
    X(kMenuFiveTone, 1025, "menu Edit > 5-Tone dialog") \
    X(kMenuToolbar, 1026, "menu View > toolbar toggle") \
    X(kMenuStatusBar, 1027, "menu View > status bar toggle") \
    X(kMenuReadRadioInformation, 1028, "menu Edit > read embedded information from the radio") \
    X(kMenuSettings, 1030, "menu Settings") \
    X(kMenuSerialPort, 1031, "menu Settings > serial port dialog") \
    X(kMenuLanguage, 1032, "menu Settings > language dialog") \
    X(kMenuInitialise, 1033, "menu Settings > new configuration from the initial file") \
    X(kMenuProgram, 1040, "menu Program") \
    X(kMenuRead, 1041, "menu Program > read") \
    X(kMenuWrite, 1042, "menu Program > write") \
    X(kMenuPassword, 1043, "menu Program > programming password dialog") \
    X(kMenuHelp, 1050, "menu Help") \
    X(kMenuContents, 1051, "menu Help > help file") \
    X(kMenuAbout, 1052, "menu Help > about dialog") \
    X(kMenuProductionExport, 1053, "menu Help > production export (factory mode)") \
    X(kMenuModel, 1060, "menu Model") \
    X(kMenuModelBand, 1061, "menu Model > model and band dialog") \
    X(kMenuChannel, 1070, "menu Channel") \
    X(kMenuCut, 1071, "menu Channel > cut") \
    X(kMenuCopy, 1072, "menu Channel > copy") \
    X(kMenuPaste, 1073, "menu Channel > paste") \
    X(kMenuDelete, 1074, "menu Channel > delete") \
    X(kRxFrequency, 1101, "channel list column 1 header; channel editor label; ID grid header") \
    X(kOffsetDirection, 1102, "channel editor label of the offset direction list") \
    X(kName, 1103, "channel list column 3 header; channel editor name label") \
    X(kStep, 1104, "channel list column 4 header; channel editor step label") \
    X(kTxInhibit, 1105, "channel editor transmit inhibit check box") \
    X(kBandwidth, 1106, "channel list column 5 header; channel editor bandwidth label") \
    X(kCtcssDcs, 1107, "tone column headers and tone labels, first part") \
    X(kAuxMode, 1108, "channel list hidden column 6 header (auxiliary mode)") \
    X(kTxPower, 1109, "channel list column 7 header; channel editor power label") \
    X(kSignalling, 1110, "channel list column 10 header; channel editor signalling label") \
    X(kScanSkip, 1111, "channel editor scan skip check box") \
    X(kDecode, 1112, "receive tone header and label, second part") \
    X(kEncode, 1113, "transmit tone header and label, second part") \
    X(kTalkAround, 1114, "channel editor talk-around check box") \
    X(kExtraDisplay, 1116, "channel editor extra display label") \
    X(kTxFrequency, 1140, "channel list column 2 header; channel editor label") \
    X(kAuxModeNormal, 1202, "auxiliary mode 0 (hidden list column)") \
    X(kAuxModeAuxiliary, 1203, "auxiliary mode 1 (hidden list column)") \
    X(kPowerHigh, 1204, "transmit power 0") \
    X(kPowerLow, 1205, "transmit power 2") \
    X(kToneOff, 1206, "no tone / no optional signalling (list cells, editor lists)") \
    X(kReverse, 1207, "channel editor reverse check box") \
    X(kOffsetOff, 1210, "offset direction none; extra display entry 0") \
    X(kDisplayFrequency, 1211, "extra display entry 1") \
    X(kDisplayChannelNumber, 1212, "extra display entry 2") \
    X(kDisplayChannelName, 1214, "extra display entry 4") \
    X(kDisplayCtcssDcs, 1215, "extra display entry 5") \
    X(kDisplaySignallingCode, 1216, "extra display entry 6") \
    X(kDisplayBandwidth, 1217, "extra display entry 7") \
    X(kDisplayPower, 1218, "extra display entry 8") \
    X(kDisplayStep, 1219, "extra display entry 9") \
    X(kDisplayBatteryVoltage, 1220, "extra display entry 10") \
    X(kPowerMiddle, 1221, "transmit power 1") \
    X(kChannelEditTitle, 1300, "channel editor caption") \
    X(kInvert, 1301, "channel editor DCS invert check boxes") \
    X(kSerialPortTitle, 1401, "serial port dialog caption") \
    X(kPort, 1402, "serial port dialog label beside the list") \
    X(kEnglish, 1501, "language dialog entry 0 (English)") \
    X(kChinese, 1502, "language dialog entry 1 (Chinese)") \
    X(kLanguage, 1503, "language dialog caption and label") \
    X(kMemoryCodes, 1602, "DTMF dialog frame of M1-M16") \
    X(kDtmfCharactersHint, 1603, "DTMF dialog hint on the code boxes") \
    X(kSeparator, 1604, "DTMF dialog middle character (ID separator) label") \
    X(kGroupCode, 1605, "DTMF dialog group character label") \
    X(kDecodeResponse, 1606, "DTMF dialog decode response label") \
    X(kFirstDigitDelay, 1607, "DTMF dialog first-digit delay label") \
    X(kPreSendDelay, 1608, "DTMF dialog pre-send delay label") \
    X(kAutoResetTime, 1609, "DTMF dialog reset time label") \
    X(kPostSendDelay, 1610, "DTMF dialog post-send delay label") \
    X(kPauseTime, 1611, "DTMF dialog pause time label") \
    X(kSideTone, 1612, "DTMF dialog side tone check box") \
    X(kDtmfResponseNone, 1650, "DTMF decode response 0") \
    X(kDtmfResponseRing, 1651, "DTMF decode response 1") \
    X(kDtmfResponseRingAndReply, 1653, "DTMF decode response 2") \
    X(kFunctionOptionsTitle, 1701, "function options dialog caption") \
    X(kWorkMode, 1702, "options selector 0 label") \
    X(kKeypadFrequencyEntry, 1703, "options selector 1 label") \
    X(kPowerOnChannel, 1704, "options selector 2 (channel) label") \
    X(kSquelchLevel, 1705, "options selector 3 label") \
    X(kMicGain, 1706, "options selector 4 label (hidden)") \
    X(kPowerOnDisplay, 1707, "options selector 5 label") \
    X(kVoicePrompt, 1708, "options selector 6 label (hidden)") \
    X(kBacklightTime, 1709, "options selector 7 label (hidden)") \
    X(kLcdContrast, 1710, "options selector 8 label") \
    X(kToneBurst, 1711, "options selector 9 (tone burst) label") \
    X(kTimeOutTimer, 1712, "options selector 10 label") \
    X(kVox, 1713, "options selector 11 label") \
    X(kRadioMenuLanguage, 1714, "options selector 12 label") \
    X(kDualWatch, 1715, "options selector 13 label (hidden)") \
    X(kKeypadLock, 1716, "options selector 14 label") \
    X(kBusyLock, 1717, "busy lock label (channel editor, options selector 15)") \
    X(kTailTonePhase, 1718, "options selector 16 label") \
    X(kSideKey, 1719, "options selector 17 label") \
    X(kFunctionOperation, 1730, "options flag: function operation") \
    X(kInternalFunctionOperation, 1731, "options flag: internal function operation") \
    X(kInitialisationKey, 1732, "options flag: initialisation key") \
    X(kSquelchTailElimination, 1733, "options flag: tail elimination") \
    X(kSquelchOffLock, 1734, "options flag: squelch-cancel lock") \
    X(kBandSwitchUnlock, 1735, "options flag: band-switch unlock") \
    X(kPowerOnPassword, 1737, "options power-on password check box") \
    X(kPassword, 1738, "options power-on password label") \
    X(kPowerOnMessage, 1739, "options power-on message label") \
    X(kAni, 1740, "DTMF dialog ANI label") \
    X(kDigitDuration, 1741, "DTMF dialog send time label") \
    X(kScrambler, 1742, "channel editor scrambler label") \
    X(kDtmfPttId, 1743, "channel editor and DTMF dialog PTT ID mode label") \
    X(kFiveTonePttId, 1744, "channel editor 5-Tone PTT ID label") \
    X(kSquelchMode, 1745, "channel editor squelch mode label") \
    X(kCompander, 1746, "channel editor compander check box") \
    X(kPowerOnFullDisplay, 1747, "options selector 5 entry 0") \
    X(kPowerOnShowsMessage, 1748, "options selector 5 entry 1") \
    X(kPowerOnBatteryVoltage, 1749, "options selector 5 entry 2") \
    X(kWorkModeChannel, 1750, "options selector 0 entry 0") \
    X(kWorkModeFrequency, 1751, "options selector 0 entry 1") \
    X(kWorkModeChannelAndFrequency, 1752, "options selector 0 entry 2") \
    X(kDisabled, 1753, "options selector 1 entry 0") \
    X(kEnabled, 1754, "options selector 1 entry 1") \
    X(kOff, 1755, "common off entry (options, channel editor, DTMF, 5-Tone)") \
    X(kOn, 1756, "common on entry (scrambler, ANI, options selector 13)") \
    X(kRadioEnglish, 1761, "options selector 12 entry 0") \
    X(kRadioChinese, 1762, "options selector 12 entry 1") \
    X(kBegin, 1765, "PTT ID mode 1 (send at begin)") \
    X(kEnd, 1766, "PTT ID mode 2 (send at end)") \
    X(kBeginAndEnd, 1767, "PTT ID mode 3 (send at begin and end)") \
    X(kVoxLow, 1768, "options selector 11 entry 1") \
    X(kVoxMiddle, 1769, "options selector 11 entry 2") \
    X(kVoxHigh, 1770, "options selector 11 entry 3") \
    X(kMilliseconds, 1780, "unit after each DTMF send time entry") \
    X(kMinutes, 1782, "unit after each options selector 10 entry") \
    X(kSquelchCarrier, 1784, "squelch mode 0") \
    X(kSquelchCtcssDcs, 1785, "squelch mode 1") \
    X(kSquelchSignalling, 1786, "squelch mode 2") \
    X(kSquelchCtcssDcsAndSignalling, 1787, "squelch mode 3") \
    X(kSquelchCtcssDcsOrSignalling, 1788, "squelch mode 4") \
    X(kVoiceOff, 1790, "options selector 6 entry 0") \
    X(kVoiceChinese, 1791, "options selector 6 entry 1") \
    X(kVoiceEnglish, 1792, "options selector 6 entry 2") \
    X(kKeypadLockManual, 1794, "options selector 14 entry 0") \
    X(kKeypadLockAuto, 1795, "options selector 14 entry 1") \
    X(kVfoA, 1796, "options selector 18 entry 0") \
    X(kVfoB, 1797, "options selector 18 entry 1") \
    X(kSideKeyMonitor, 1798, "options selector 17 entry 0") \
    X(kSideKeyScan, 1799, "options selector 17 entry 1") \
    X(kCommuBookTitle, 1800, "communication book dialog caption") \
    X(kBookName, 1801, "communication book name column header") \
    X(kBookImport, 1802, "communication book import button") \
    X(kBookExport, 1803, "communication book export button") \
    X(kMenuCommuBook, 1804, "menu Edit > communication book dialog") \
    X(kFrequencyOutOfBand, 2001, "warning: frequency out of band or not a number") \
    X(kPortCannotOpen, 2002, "message: serial port cannot be opened") \
    X(kRadioDoesNotAnswer, 2003, "Retry/Cancel question: no answer from the radio") \
    X(kReadSucceeded, 2004, "message: read succeeded") \
    X(kWriteSucceeded, 2005, "message: write succeeded") \
    X(kReadFailed, 2006, "message: read failed") \
    X(kWriteFailed, 2007, "message: write failed") \
    X(kRadioInformationReadFailed, 2008, "message: embedded information read failed") \
    X(kCaptionFile, 2012, "main window caption, before the file name") \
    X(kAboutLine1, 2100, "about box, first description line") \
    X(kAboutLine2, 2101, "about box, second description line") \
    X(kVersion, 2200, "about box, before the program version") \
    X(kModelBandTitle, 2300, "model and band dialog caption") \
    X(kModel, 2301, "model and band dialog model label") \
    X(kFrequencyBand, 2302, "model and band dialog band label") \
    X(kScanTitle, 2400, "scan dialog caption; tree node") \
    X(kMenuScan, 2401, "menu Edit > scan dialog") \
    X(kScanMode, 2402, "scan dialog scan mode label") \
    X(kPriorityChannel, 2403, "scan dialog priority mode label; priority entries (followed by 1 " \
      "or 2)") \
    X(kPriorityChannel1, 2404, "scan dialog priority channel 1 label") \
    X(kPriorityChannel2, 2405, "scan dialog priority channel 2 label") \
    X(kRevertChannel, 2406, "scan dialog revert choice label") \
    X(kLookBackTimeA, 2407, "scan dialog look-back time A label") \
    X(kLookBackTimeB, 2408, "scan dialog look-back time B label") \
    X(kRxResumeDelay, 2409, "scan dialog receive resume delay label") \
    X(kTxResumeDelay, 2410, "scan dialog transmit resume delay label") \
    X(kScanType, 2411, "scan dialog scan type label (hidden)") \
    X(kWaitTime, 2412, "scan dialog wait time label (hidden)") \
    X(kScanTone, 2413, "scan dialog scan tone check box") \
    X(kScanModeOff, 2430, "scan mode 0; priority mode none") \
    X(kScanModeOn, 2431, "scan mode 1") \
    X(kRevertSelected, 2432, "revert channel: selected") \
    X(kRevertTalkback, 2433, "revert channel: added talkback") \
    X(kRevertLastCalled, 2434, "revert channel: last called") \
    X(kRevertLastUsed, 2435, "revert channel: last used") \
    X(kScanTypeNone, 2436, "scan type 0; alarm ID code type none") \
    X(kScanTypeTimeOperated, 2437, "scan type 1") \
    X(kScanTypeCarrierOperated, 2438, "scan type 2") \
    X(kScanTypeSearch, 2439, "scan type 3") \
    X(kAlarmTitle, 2600, "alert dialog caption; tree node") \
    X(kMenuAlarm, 2601, "menu Edit > alert dialog") \
    X(kAlarmType, 2602, "alert dialog alarm type label") \
    X(kIdCodeType, 2603, "alert dialog ID code type label") \
    X(kIdCode, 2604, "alert dialog ID code label") \
    X(kAlarmTime, 2605, "alert dialog alarm time label") \
    X(kTxTime, 2606, "alert dialog transmit time label") \
    X(kRxTime, 2607, "alert dialog receive time label") \
    X(kAlarmChannel, 2608, "alert dialog channel choice label") \
    X(kAlarmTone, 2609, "alert dialog hidden list label") \
    X(kEmergencyChannel, 2610, "alert dialog emergency channel label") \
    X(kAlarmCycles, 2611, "alert dialog alarm cycle label") \
    X(kLoneWorker, 2612, "alert dialog lone-worker frame") \
    X(kLoneWorkerEnable, 2613, "alert dialog lone-worker check box") \
    X(kPreAlertTime, 2614, "alert dialog pre-alert time label") \
    X(kResponseTime, 2615, "alert dialog lone-worker time label") \
    X(kLocalAlarm, 2630, "alarm type 0") \
    X(kRemoteAlarm, 2631, "alarm type 1") \
    X(kRemoteAlarmAndVoice, 2632, "alarm type 2") \
    X(kSilentAlarm, 2633, "alarm type 3") \
    X(kAssignedChannel, 2634, "alarm channel choice 0") \
    X(kCurrentChannel, 2635, "alarm channel choice 1") \
    X(kContinuous, 2636, "alarm cycle entry 0") \
    X(kKillEqualsStun, 3001, "DTMF dialog: kill and stun codes are equal") \
    X(kDtmfId, 3002, "DTMF dialog DTMF ID label") \
    X(kSpecialCallButton, 3003, "DTMF dialog special call button") \
    X(kInfoCodeFrame, 3005, "5-Tone information code frame, before its number") \
    X(kBookNumber, 3007, "communication book number column header") \
    X(kPhase120, 3010, "options selector 16 entry 1") \
    X(kPhase180, 3011, "options selector 16 entry 2") \
    X(kPasswordTitle, 3100, "programming password dialog caption") \
    X(kPasswordPrompt, 3101, "programming password dialog label") \
    X(kTreeFunctionOptions, 5021, "tree node: function options") \
    X(kTreeDtmf, 5023, "tree node: DTMF") \
    X(kTreeTwoTone, 5024, "tree node: 2-Tone") \
    X(kTreeFiveTone, 5025, "tree node: 5-Tone") \
    X(kTreeRadioInformation, 5028, "tree node: embedded radio information") \
    X(kPrintTitle, 5100, "print selection dialog caption") \
    X(kMemoryChannels, 5101, "print selection and report: memory channels") \
    X(kPaPbChannels, 5102, "print selection and report: PA and PB channels") \
    X(kVfoChannel, 5103, "print selection and report: VFO channel") \
    X(kPreviewButton, 5104, "print selection: preview button") \
    X(kPrintButton, 5105, "print selection: print button") \
    X(kSavePdfButton, 5106, "print selection: save as PDF button") \
    X(kChooseWhatToPrint, 5107, "print selection: label above the check boxes") \
    X(kReportTitle, 5110, "printed report title") \
    X(kReportPrinted, 5111, "printed report header: date and time label") \
    X(kTreeCommuBook, 5804, "tree node: communication book") \
    X(kBlockRefused, 7000, "link failure reason: the radio refuses a block for ever, before its " \
      "address") \
    X(kReadStopped, 7001, "link failure reason: read stopped by the user") \
    X(kWriteStopped, 7002, "link failure reason: write stopped by the user") \
    X(kVerifyStopped, 7003, "link failure reason: verify pass stopped by the user") \
    X(kVerifyFoundDifference, 7004, "link failure reason: verify after write, before the first " \
      "differing address") \
    X(kReadBackMatched, 7005, "write succeeded message: the read-back matched") \
    X(kDialoutGroupHint, 7006, "serial port error: hint for a permission problem") \
    X(kMenuVerifyAfterWrite, 7007, "menu Program > Verify after Write") \
    X(kStopButton, 7008, "progress dialog Stop button") \
    X(kStopTransfer, 7009, "Yes/No question: stop the transfer") \
    X(kRadioStoppedAnswering, 7010, "link failure reason: Cancel after the radio did not " \
      "answer") \
    X(kWriteStoppedUnchanged, 7011, "link failure reason: write stopped before any data were " \
      "sent") \
    X(kLinkSawNoEcho, 7700, "link failure, last line: nothing came back, not even the echo") \
    X(kLinkSawEchoOnly, 7701, "link failure, last line: the cable echoed, the radio did not " \
      "answer") \
    X(kLinkSawAnswersStop, 7702, "link failure, last line: the radio answered, then fell " \
      "silent") \
    X(kPortDevice, 7710, "serial port dialog details: device path label") \
    X(kPortStableName, 7711, "serial port dialog details: /dev/serial/by-id name label") \
    X(kPortUsb, 7712, "serial port dialog details: USB vendor:product and chip label") \
    X(kPortManufacturer, 7713, "serial port dialog details: manufacturer label") \
    X(kPortSerial, 7714, "serial port dialog details: serial text label") \
    X(kPortMayOpen, 7715, "serial port dialog details: whether this user may open it label") \
    X(kPortHeldBy, 7716, "serial port dialog details: processes that hold it label") \
    X(kPortYes, 7717, "serial port dialog details: yes") \
    X(kPortNo, 7718, "serial port dialog details: no") \
    X(kPortUnknown, 7719, "serial port dialog details: the system does not tell") \
    X(kPortNone, 7720, "serial port dialog details: none") \
    X(kCheckNotThere, 7730, "connection check: %1 (the port asked for) is not there") \
    X(kCheckChoosePort, 7731, "connection check fix: %1 lists the ports present") \
    X(kCheckNoPortPresent, 7732, "connection check fix: no serial port at all") \
    X(kCheckMayNotOpen, 7733, "connection check: this user may not open %1 (the device)") \
    X(kCheckJoinGroup, 7734, "connection check fix: %1 the group, %2 the command") \
    X(kCheckAskForAccess, 7735, "connection check fix: owner group unknown, %1 the device") \
    X(kCheckMayOpen, 7736, "connection check: this user may open the port") \
    X(kCheckNotTold, 7737, "connection check: the system does not tell") \
    X(kCheckHeldBy, 7738, "connection check: %1 lists the holders") \
    X(kCheckCloseHolder, 7739, "connection check fix: %1 the program, %2 its pid") \
    X(kCheckNoHolderSeen, 7740, "connection check: no holder seen, some processes hidden") \
    X(kCheckNoHolder, 7741, "connection check: no other process holds the port") \
    X(kCheckOpened, 7742, "connection check: the port opened") \
    X(kCheckNoReason, 7743, "connection check: opening failed without a reason") \
    X(kCheckOpenFix, 7744, "connection check fix: the port does not open") \
    X(kCheckNothingBack, 7745, "connection check: nothing came back") \
    X(kCheckEchoFix, 7746, "connection check fix: no echo") \
    X(kCheckEchoes, 7747, "connection check: the cable echoes") \
    X(kCheckNoAnswer, 7748, "connection check: the radio does not answer") \
    X(kCheckRadioFix, 7749, "connection check fix: echo but no answer") \
    X(kCheckAnswers, 7750, "connection check: the radio answers") \
    X(kCheckPlugFix, 7751, "connection check fix: answers then silence") \
    X(kCheckSeeMessage, 7752, "connection check fix: see the message of the failed read") \
    X(kCheckIdentity, 7753, "connection check: %1 model, %2 band, %3 version, %4 serial number") \
    X(kCheckKeepOffModemManager, 7754, "connection check fix: keep ModemManager off, before the rule") \
    X(kCheckKeepOffBrltty, 7755, "connection check fix: keep brltty off, %1 the USB ids, before the command") \
    X(kCheckPasswordRefused, 7756, "connection check: the radio's password does not match") \
    X(kCheckUnnamedProgram, 7757, "connection check: a holder whose name is hidden") \
    X(kStepPresent, 7770, "connection check step: the port is present") \
    X(kStepPermission, 7771, "connection check step: permission") \
    X(kStepFree, 7772, "connection check step: no other program holds it") \
    X(kStepOpen, 7773, "connection check step: it opens") \
    X(kStepEcho, 7774, "connection check step: the cable echoes") \
    X(kStepRadio, 7775, "connection check step: the radio answers") \
    X(kStepIdentity, 7776, "connection check step: the radio's identity") \
    X(kCheckOk, 7777, "connection check result: passed") \
    X(kCheckFailed, 7778, "connection check result: failed") \
    X(kCheckButton, 7779, "connection check: button that runs the check") \
    X(kMenuCheckConnection, 7780, "menu Program > Check Connection") \
    X(kCheckTitle, 7781, "connection check caption") \
    X(kCheckColumnStep, 7782, "connection check column: step") \
    X(kCheckColumnResult, 7783, "connection check column: result") \
    X(kCheckColumnDetails, 7784, "connection check column: details and fix") \
    X(kCheckFix, 7785, "connection check: the fix of a failed step, %1 the fix") \
    X(kCheckSteps, 7940, "connection check: the list of steps, as a screen reader names it") \
    X(kMenuFindCable, 7760, "menu Program > Find the Cable") \
    X(kFindCableTitle, 7761, "cable finder caption") \
    X(kFindCableUnplug, 7762, "cable finder: unplug the cable, then Next") \
    X(kFindCablePlugIn, 7763, "cable finder: plug the cable in, then Next") \
    X(kFindCableLooking, 7764, "cable finder: looking for the port that appears") \
    X(kFindCableFound, 7765, "cable finder: %1 (the port) appeared; use it?") \
    X(kFindCableNothing, 7766, "cable finder: no port appeared") \
    X(kFindCableNext, 7767, "cable finder: Next button") \
    X(kFindCableUse, 7768, "cable finder: use this port button") \
    X(kFindCableNotStored, 7769, "cable finder: the settings file could not be written") \
    X(kChannelFileShort, 7100, "message: the channel file holds fewer channels than the " \
      "configuration counts") \
    X(kSaveBeforeExit, 7101, "Yes/No/Cancel question on exit when the configuration has unsaved " \
      "changes") \
    X(kBackupNotKept, 7102, "message: the radio image backup could not be written") \
    X(kHistoryNotKept, 7103, "message: the history entry of a radio operation could not be " \
      "written") \
    X(kSaveCompleted, 7110, "message on open: a save cut short between its files was completed") \
    X(kSaveUndone, 7111, "message on open: a save cut short before its first rename was undone") \
    X(kSaveMixed, 7112, "message on open: a save cut short lost part of its files") \
    X(kMenuImportChannels, 7200, "menu File > import channels from a CSV file") \
    X(kMenuExportChannels, 7201, "menu File > export channels to a CSV file") \
    X(kCsvFilterName, 7202, "file dialog filter name of CSV channel lists") \
    X(kImportTitle, 7203, "channel import report dialog caption") \
    X(kImportSummary, 7204, "channel import report summary (%1 imported as written, %2 " \
      "adjusted, %3 refused, %4 replaced)") \
    X(kImportLine, 7205, "channel import report column: CSV line") \
    X(kImportLocation, 7206, "channel import report column: location") \
    X(kImportName, 7207, "channel import report column: name") \
    X(kImportResult, 7208, "channel import report column: result") \
    X(kImportReason, 7209, "channel import report column: reason") \
    X(kImportAdjusted, 7210, "channel import report result: adjusted") \
    X(kImportRefused, 7211, "channel import report result: refused") \
    X(kImportButton, 7212, "channel import report: import button") \
    X(kImportUnreadable, 7213, "channel import: message before the reason a file cannot be read") \
    X(kImportReplaced, 7214, "channel import report result: replaced by a later row") \
    X(kCsvBadLocation, 7220, "channel import reason 0") \
    X(kCsvNotANumber, 7221, "channel import reason 1") \
    X(kCsvCommaDecimal, 7222, "channel import reason 2") \
    X(kCsvRxOutOfBand, 7223, "channel import reason 3") \
    X(kCsvTxOutOfBand, 7224, "channel import reason 4") \
    X(kCsvUnknownDuplex, 7225, "channel import reason 5") \
    X(kCsvUnsupportedTone, 7226, "channel import reason 6") \
    X(kCsvUnknownCrossMode, 7227, "channel import reason 7") \
    X(kCsvCtcssNotInList, 7228, "channel import reason 8") \
    X(kCsvBadDcsCode, 7229, "channel import reason 9") \
    X(kCsvBadPolarity, 7230, "channel import reason 10") \
    X(kCsvUnsupportedMode, 7231, "channel import reason 11") \
    X(kCsvBadPower, 7232, "channel import reason 12") \
    X(kCsvUnknownSkip, 7233, "channel import reason 13") \
    X(kCsvNameCut, 7234, "channel import reason 14") \
    X(kCsvNameReplaced, 7235, "channel import reason 15") \
    X(kCsvRxAligned, 7236, "channel import reason 16") \
    X(kCsvTxAligned, 7237, "channel import reason 17") \
    X(kCsvStepNotOffered, 7238, "channel import reason 18") \
    X(kCsvPrioritySkip, 7239, "channel import reason 19") \
    X(kCsvReplacedByLater, 7240, "channel import reason 20") \
    X(kCsvFileUnreadable, 7241, "channel import reason 21") \
    X(kCsvNotText, 7242, "channel import reason 22") \
    X(kCsvFileEmpty, 7243, "channel import reason 23") \
    X(kCsvNoColumn, 7244, "channel import reason 24") \
    X(kCsvUnbalancedQuote, 7245, "channel import reason 25") \
    X(kStoredPasswordRefused, 7400, "password dialog after the radio refused the stored " \
      "password: the hint above the box") \
    X(kSystemInfoButton, 7401, "about box: system information button") \
    X(kSystemInfoMissing, 7402, "about box: no system information tool found, %1 the tools " \
      "tried") \
    X(kMenuUndo, 7500, "menu Edit > undo, when there is nothing to undo") \
    X(kMenuRedo, 7501, "menu Edit > redo, when there is nothing to redo") \
    X(kMenuUndoStep, 7502, "menu Edit > undo, naming the step") \
    X(kMenuRedoStep, 7503, "menu Edit > redo, naming the step") \
    X(kStepEditChannel, 7504, "undo step: one channel edited (cell or channel editor)") \
    X(kStepEditChannels, 7505, "undo step: one value set on several channels") \
    X(kStepCut, 7506, "undo step: cut") \
    X(kStepPaste, 7507, "undo step: paste") \
    X(kStepDelete, 7508, "undo step: delete") \
    X(kStepInsertRow, 7509, "undo step: insert row") \
    X(kStepRemoveRow, 7510, "undo step: remove row") \
    X(kStepSortByFrequency, 7511, "undo step: sort by receive frequency") \
    X(kStepSortByName, 7512, "undo step: sort by name") \
    X(kStepChangesIn, 7513, "undo step: OK of a settings dialog, %1 its menu text") \
    X(kStepInitialise, 7514, "undo step: menu Settings > initialise") \
    X(kStepImport, 7515, "undo step name: channel import (%1 channels)") \
    X(kMenuInsertRow, 7520, "menu Channel and list menu: insert row") \
    X(kMenuRemoveRow, 7521, "menu Channel and list menu: remove row") \
    X(kMenuSortByFrequency, 7522, "menu Channel and list menu: sort selected rows by receive " \
      "frequency") \
    X(kMenuSortByName, 7523, "menu Channel and list menu: sort selected rows by name") \
    X(kPasteRowsTaken, 7530, "paste report: rows taken") \
    X(kPasteAdjustedHeading, 7531, "paste report: adjusted rows heading") \
    X(kPasteRefusedHeading, 7532, "paste report: refused rows heading") \
    X(kPasteNoChannelData, 7533, "paste: clipboard text is not channel data") \
    X(kPastePastMemory, 7534, "paste refused: past the memory channels") \
    X(kInsertRowRefused, 7535, "insert row refused") \
    X(kBulkSetQuestion, 7536, "cell edit with several rows selected: bulk question") \
    X(kPasteRow, 7537, "paste report: a row") \
    X(kCellNotAFrequency, 7540, "cell refused: frequency text not a number") \
    X(kCellNotInList, 7541, "cell refused: value not in the column's list") \
    X(kCellNeedsRxFrequency, 7542, "cell refused: setting typed on a row without receive " \
      "frequency") \
    X(kCellNotEditable, 7543, "cell refused: column not editable") \
    X(kCharactersRefused, 7600, "name and message boxes: hint beside the box, %1 the refused " \
      "characters") \
    X(kFrequencySetTo, 7601, "frequency warning: before the value the frequency was set to") \
    X(kStepRemoveRows, 7602, "undo step: several rows removed") \
    X(kStepSortAllByFrequency, 7603, "undo step: whole table sorted by receive frequency") \
    X(kStepSortAllByName, 7604, "undo step: whole table sorted by name") \
    X(kNoRadioReadYet, 7605, "radio information dialog: only start-up defaults are held") \
    X(kBookCallId, 7606, "communication book grid and report: call ID header") \
    X(kTreeChannels, 7607, "tree node: the channel list") \
    X(kColumnFrequency, 7608, "import and paste reports: the receive frequency column") \
    X(kColumnOffset, 7609, "import and paste reports: the offset column") \
    X(kDiffEmpty, 7800, "differences: an empty value, or a channel or code that is not there") \
    X(kDiffNothing, 7801, "differences window: nothing differs") \
    X(kMenuCompareWith, 7802, "menu File > compare the configuration with a file") \
    X(kDiffTitle, 7803, "differences window caption, before what is compared") \
    X(kCopyButton, 7804, "differences window: copy the list as text") \
    X(kTreeName, 7810, "main window: screen reader name of the section tree") \
    X(kChannelListName, 7811, "main window: screen reader name of the channel list") \
    X(kDiffColumnPlace, 7820, "differences window and report: the place column") \
    X(kDiffColumnItem, 7821, "differences window and report: the setting column") \
    X(kDiffColumnBefore, 7822, "differences window and report: the value before") \
    X(kDiffColumnAfter, 7823, "differences window and report: the value after") \
    X(kCompareWhat, 7824, "File > Compare With: the question") \
    X(kCompareFileButton, 7825, "File > Compare With: a configuration file or an image") \
    X(kCompareRadioButton, 7826, "File > Compare With: what the radio holds (a read)") \
    X(kCompareFilter, 7827, "File > Compare With: the file chooser's filter name") \
    X(kMenuHistory, 7828, "menu Program > History") \
    X(kHistoryTitle, 7829, "history window caption") \
    X(kHistorySerialLabel, 7830, "history window: serial number filter label") \
    X(kHistoryOperationLabel, 7831, "history window: operation filter label") \
    X(kHistoryAnyOperation, 7832, "history window: operation filter, every operation") \
    X(kHistoryColumnTime, 7833, "history window: time column") \
    X(kHistoryColumnOperation, 7834, "history window: operation column") \
    X(kHistoryColumnPort, 7835, "history window: port column") \
    X(kHistoryColumnRadio, 7836, "history window: radio column") \
    X(kHistoryColumnResult, 7837, "history window: result column") \
    X(kHistoryColumnBackup, 7838, "history window: backup file column") \
    X(kHistoryOpenButton, 7839, "history window: open the entry's backup") \
    X(kHistoryCompareButton, 7840, "history window: compare the backup with the current configuration") \
    X(kHistoryRestoreButton, 7841, "history window: write the backup to a radio") \
    X(kHistoryBackupGone, 7842, "history window: the entry's backup file was removed, %1 the file") \
    X(kHistoryNoBackup, 7843, "history window: the entry kept no backup") \
    X(kHistoryDamaged, 7844, "history window: lines skipped, %1 their numbers") \
    X(kHistoryUnreadable, 7845, "history window: the file cannot be read, %1 the reason") \
    X(kMenuPreviewBeforeWrite, 7846, "menu Program > Preview before Write toggle") \
    X(kWriteButton, 7847, "preview before write: the button that writes") \
    X(kImageRefused, 7848, "Compare With and Open of a backup: not an image, %1 the file and reason") \
    X(kTheRadio, 7850, "differences window caption: what the radio holds") \
    X(kMenuFleet, 7870, "menu Program > Fleet") \
    X(kFleetTitle, 7871, "fleet window caption") \
    X(kFleetPorts, 7872, "fleet: label of the port list") \
    X(kFleetValues, 7873, "fleet: label of the values table") \
    X(kFleetLoadValues, 7874, "fleet: button that loads the values file") \
    X(kFleetSaveValues, 7875, "fleet: button that saves the values file") \
    X(kFleetAddRow, 7876, "fleet: button that adds a values row") \
    X(kFleetRemoveRow, 7877, "fleet: button that removes the values row") \
    X(kFleetBackup, 7878, "fleet: read each radio for a backup before writing it") \
    X(kFleetVerify, 7879, "fleet: read each radio back after writing it") \
    X(kFleetKeepGoing, 7880, "fleet: each port waits for its next radio") \
    X(kFleetReport, 7881, "fleet: label of the report file") \
    X(kFleetBrowse, 7882, "fleet: button that chooses the report file") \
    X(kFleetStart, 7883, "fleet: button that starts the fleet") \
    X(kFleetStop, 7884, "fleet: button that stops the fleet") \
    X(kFleetStopQuestion, 7885, "fleet: question before stopping") \
    X(kFleetColumnPort, 7886, "fleet column: port") \
    X(kFleetColumnSerial, 7887, "fleet column: serial number") \
    X(kFleetColumnLabel, 7888, "fleet column: label") \
    X(kFleetColumnValues, 7889, "fleet column: the values written") \
    X(kFleetColumnState, 7890, "fleet column: state") \
    X(kFleetColumnProgress, 7891, "fleet column: progress") \
    X(kFleetNoPort, 7892, "fleet: Start without a port chosen") \
    X(kFleetValuesRefused, 7893, "fleet: before the refused values") \
    X(kFleetSummary, 7894, "fleet: %1 done, %2 failed, %3 skipped, %4 stopped") \
    X(kFleetStateIdentifying, 7895, "fleet state: identifying the radio") \
    X(kFleetStateReading, 7896, "fleet state: reading the backup") \
    X(kFleetStateWriting, 7897, "fleet state: writing") \
    X(kFleetStateWaiting, 7898, "fleet state: waiting for the next radio") \
    X(kFleetStateDone, 7899, "fleet state: done") \
    X(kFleetStateFailed, 7900, "fleet state: failed") \
    X(kFleetStateSkipped, 7901, "fleet state: skipped, done before") \
    X(kFleetStateStopped, 7902, "fleet state: stopped") \
    X(kFleetReportRefused, 7903, "fleet: before why the report file cannot be used") \
    X(kFleetNotWritten, 7904, "fleet: before why no radio was written") \
    X(kFleetColumnDtmfId, 8400, "fleet values column: the DTMF ID") \
    X(kFleetColumnFiveToneId, 8401, "fleet values column: the 5-Tone self ID") \
    X(kFleetColumnPowerOnText, 8402, "fleet values column: the power-on message") \
    X(kFleetRadios, 8403, "fleet: name of the table of radios and their progress") \
    X(kFleetPercent, 8404, "fleet: a radio's progress, %1 percent") \
    X(kFleetValuesRow, 8405, "fleet: row %1 of the values table, in a refusal") \
    X(kHistoryRead, 7960, "history: the operation read") \
    X(kHistoryWrite, 7961, "history: the operation write") \
    X(kHistoryInfo, 7962, "history: the operation embedded-information read") \
    X(kHistoryRestore, 7963, "history: the operation restore") \
    X(kHistoryFleet, 7964, "history: the operation fleet write") \
    X(kHistoryDone, 7965, "history: the result done") \
    X(kHistoryFailed, 7966, "history: the result failed") \
    X(kHistoryStopped, 7967, "history: the result stopped") \
    X(kHistoryVerified, 7968, "history: the result's mark of a write read back, after a comma") \
    X(kHistoryNoAnswer, 7969, "history: the radio never answered") \
    X(kHistoryBand, 7970, "history: before the band the radio named") \
    X(kHistorySerial, 7971, "history: before the radio's serial number") \
    X(kTreeTestData, 8000, "tree node: factory test data") \
    X(kMenuTestData, 8001, "menu Edit > factory test data dialog") \
    X(kTestDataBoxEmpty, 8002, "test data dialog: OK with an empty box") \
    X(kPreviewRadioSwapped, 8300, "message: the radio found before the write is not the one previewed, %1 its serial, %2 the previewed one's") \
    X(kNoSerialNumber, 8301, "a radio whose embedded information holds no serial number, in place of the number") \
    X(kRestoreToRadio, 8302, "question before a restore, %1 when the backup was kept, %2 its radio's serial, %3 the serial of the radio found") \
    X(kRestoreToOtherRadio, 8303, "question before a restore to another radio than the backup's, %1 to %3 as before") \
    X(kPreviewWriteOrClose, 8304, "preview before write: what its Write and Close buttons do") \
    X(kBackupNotRecorded, 8305, "message: the backup file is not the image its history entry recorded, %1 the file") \
    X(kHistoryNoMatch, 8306, "history window: no entry matches the filters") \
    X(kHistoryGone, 8307, "history window: a removed backup in the list, %1 its file name") \
    X(kHistoryMoreLines, 8308, "history window: after the first skipped line numbers, %1 how many more") \
    X(kPortNotPluggedIn, 8500, "serial port list: %1 (the chosen port) is not plugged in") \
    X(kFindCableSeveral, 8501, "cable finder: several ports appeared, choose one") \
    X(kCheckFindCable, 8502, "connection check fix: Find the Cable finds the cable's port")

// The OPTION section list, in the same X(name, number, use) form, with numbers from 60024 up.
// Several names also appear in the OTHER list with different numbers, among them kOk, kCancel,
// kDecodeResponse, kPreSendDelay, kAutoResetTime, kPostSendDelay, kPauseTime, kFirstDigitDelay,
// kSideTone and kSeparator. They stay apart only because each list expands into its own namespace:
// text::option::kOk is 60024, while text::other::kOk is 101. Moving a line from one list to the
// other changes both the namespace of its constant and the section that kAll records for it.
#define TEVRA_OPTION_TEXTS(X) \
    X(kOk, 60024, "OK button of the 2-Tone, 5-Tone and 5-Tone special call dialogs") \
    X(kCancel, 60025, "Cancel button of the 2-Tone, 5-Tone and 5-Tone special call dialogs") \
    X(kSettingsTab, 60043, "2-Tone tab: settings") \
    X(kCallCodesTab, 60044, "2-Tone tab: code list") \
    X(kFirstToneDuration, 60045, "2-Tone first tone duration label") \
    X(kSecondToneDuration, 60046, "2-Tone second tone duration label") \
    X(kLongToneDuration, 60047, "2-Tone long tone duration label") \
    X(kToneInterval, 60048, "2-Tone interval label") \
    X(kCallFormat, 60049, "2-Tone call format label") \
    X(kDecodeResponse, 60050, "2-Tone decode response label") \
    X(kTwoToneTitle, 60051, "2-Tone dialog title") \
    X(kFiveToneTitle, 60052, "5-Tone dialog title") \
    X(kNumberHeader, 60053, "2-Tone and 5-Tone code grids, number column header") \
    X(kFirstToneHeader, 60054, "2-Tone code grid first tone header") \
    X(kSecondToneHeader, 60055, "2-Tone code grid second tone header") \
    X(kTonePrefix, 60056, "2-Tone tone box labels, before A, B, C, D") \
    X(kResponseNone, 60057, "decode response 0 (2-Tone, 5-Tone, information codes)") \
    X(kResponseRing, 60058, "decode response 1") \
    X(kResponseAutoReply, 60059, "decode response 2") \
    X(kStandard, 60061, "5-Tone standard label and grid header") \
    X(kSpecialCall, 60062, "5-Tone special call buttons, grid header and dialog title") \
    X(kCallCodeNumber, 60063, "5-Tone special call: call code number label") \
    X(kCallType, 60064, "DTMF and 5-Tone special call: call type label") \
    X(kRemoteKill, 60069, "DTMF remote kill code label; 5-Tone function 3") \
    X(kResponse, 60070, "5-Tone decode response and information code response labels") \
    X(kTonePeriodLabel, 60071, "5-Tone tone period label") \
    X(kSelfId, 60072, "5-Tone self ID label") \
    X(kDataCall, 60073, "5-Tone special call kind: data (message) call") \
    X(kGroupCall, 60074, "5-Tone function 2") \
    X(kIndividualCall, 60075, "5-Tone function 1") \
    X(kCalledId, 60076, "DTMF and 5-Tone special call: called ID label") \
    X(kMessage, 60077, "5-Tone special call: message label") \
    X(kCodeNumber, 60078, "5-Tone special call: hidden number list label") \
    X(kCode, 60079, "5-Tone code box labels; call code grid code header") \
    X(kTonePeriodHeader, 60080, "5-Tone call code grid tone period header") \
    X(kPreSendDelay, 60081, "5-Tone Time1 label") \
    X(kWakeUp, 60082, "5-Tone function 5") \
    X(kMessagePrefix, 60084, "5-Tone grid: before the message of a data call") \
    X(kToneFrequency, 60085, "5-Tone standard information: frequency heading") \
    X(kTonePeriod, 60086, "5-Tone standard information: period line") \
    X(kGroupTone, 60087, "5-Tone standard information: group tone line") \
    X(kRepeatTone, 60088, "5-Tone standard information: repeat tone line") \
    X(kRemoteStun, 60093, "DTMF remote stun code label; 5-Tone function 4") \
    X(kInformationCode, 60095, "5-Tone information code number label") \
    X(kFunction, 60096, "5-Tone information code function label") \
    X(kInfoCode, 60097, "5-Tone information code label") \
    X(kFunctionNone, 60098, "5-Tone function 0") \
    X(kAllCall, 60099, "5-Tone function 6") \
    X(kKillNeedsWakeUp, 60300, "5-Tone message: kill or stun without wake-up") \
    X(kFunctionCodesDiffer, 60301, "5-Tone message: kill, stun or wake-up code used twice") \
    X(kPttIdBeginCode, 60302, "DTMF and 5-Tone PTT ID begin code label") \
    X(kPttIdEndCode, 60303, "DTMF and 5-Tone PTT ID end code label") \
    X(kTwoToneName, 60304, "2-Tone code grid name header") \
    X(kCallCodeName, 60305, "5-Tone call code grid name header") \
    X(kInfoCodeName, 60306, "5-Tone information code name label") \
    X(kAutoResetTime, 60307, "2-Tone and 5-Tone Duration4 label") \
    X(kPostSendDelay, 60308, "5-Tone Time2 label") \
    X(kPauseTime, 60309, "5-Tone Time3 label") \
    X(kFirstDigitDelay, 60310, "5-Tone first digit delay label") \
    X(kPauseDigitTime, 60311, "5-Tone pause time label") \
    X(kSideTone, 60312, "2-Tone and 5-Tone side tone check box") \
    X(kSeparator, 60313, "5-Tone special call ANI separator label") \
    X(kPauseDigit, 60314, "5-Tone pause digit label") \
    X(kDecodeTime, 60315, "5-Tone decode time label") \
    X(kSeparatorNone, 60318, "5-Tone special call separator: none")

// Keys of this section are hexadecimal texts.
#define TEVRA_MSG_TEXTS(X) \
    X(kSaveChanges, 9001, "Yes/No/Cancel question before new and read when data changed") \
    X(kIdTooShort, 900C, "message: self ID or called ID shorter than 5")
// clang-format on

namespace tevra::text {

// Turns one X line into a named int constant and drops the use text. Example: X(kOff, 1755, ...)
// gives inline constexpr int kOff = 1755. The number must therefore be a valid integer literal,
// which is why the MSG list is not expanded with this macro. Because the variable is inline, there
// is a single definition even when the header is included in many files.
#define TEVRA_TEXT_NUMBER(name, number, use) inline constexpr int name = number;
// Turns one X line into a string constant that holds the key exactly as spelled, by stringizing
// the token. 900C becomes "900C", and 9001 becomes the text "9001", not the number. Stringizing is
// what makes a key such as 900C usable at all, since it is a valid preprocessing token but not a
// valid integer literal.
#define TEVRA_TEXT_KEY(name, key, use) inline constexpr std::string_view name = #key;
namespace other {
// Expands every OTHER line into a constant of text::other, for example text::other::kOff = 1755.
// The bases, the static_assert and kFallbacks below all name these constants, so this expansion
// must come before them.
TEVRA_OTHER_TEXTS(TEVRA_TEXT_NUMBER)

// Texts asked for as a base plus an index. Every number from a base up to its
// last text is in the list; the language file test checks each of them.
inline constexpr int kOptionSelectorLabels = kWorkMode;  // selector n (0-17), up to kSideKey
// Import report column n has the number kImportColumns + n, for n from 0 to 4. Example: column 2
// is 7205 + 2 = 7207, kImportName, and column 4 is 7209, kImportReason. Only the selector range
// has a compile-time check, so this range relies on the numbers in the list alone.
inline constexpr int kImportColumns = kImportLine;       // up to kImportReason
// CSV note n has the number kCsvNotes + n, for n from 0 to 25. Example: note 9 is 7220 + 9 = 7229,
// kCsvBadDcsCode, and note 25 is 7245, kCsvUnbalancedQuote. The "channel import reason n" use
// texts in the list give the same index, so a new note must take the next number after 7245 and
// its position in CsvNote must match.
inline constexpr int kCsvNotes = kCsvBadLocation;        // CsvNote order, up to kCsvUnbalancedQuote
// Option selector label n is kOptionSelectorLabels + n, that is 1702 + n. Example: selector 3 is
// 1705, kSquelchLevel. The build fails if kWorkMode or kSideKey is renumbered so that the last
// selector, 17, no longer lands on kSideKey. The check covers only the two ends; that each of 1703
// to 1718 is present rests on the list.
static_assert(kSideKey == kOptionSelectorLabels + 17);

// English words for the texts that must never show empty or as a bare
// number, for when the language file lacks them.
struct Fallback {
    // The number of an OTHER text. FallbackOf compares it with the number a caller passes.
    int number;
    // The English text used instead of the language file's. Some, such as the kChannelFileShort
    // and kSave texts, hold %1 and %2 placeholders.
    std::string_view english;
};
// Only OTHER numbers appear here, and lookup is by number alone, so an OPTION or MSG text, whose
// numbers or keys live in other namespaces, has no fallback. Order does not matter except when a
// number is listed twice, where FallbackOf returns the first entry. The entries cover link and
// port messages, save-recovery messages, and the channel list headers and cell values.
inline constexpr Fallback kFallbacks[] = {
    {kPortCannotOpen, "The serial port cannot be opened."},
    {kRadioDoesNotAnswer, "The radio does not answer."},
    {kReadSucceeded, "Reading the radio succeeded."},
    {kWriteSucceeded, "Writing the radio succeeded."},
    {kReadFailed, "Reading the radio failed."},
    {kWriteFailed, "Writing the radio failed."},
    {kRadioInformationReadFailed, "Reading the radio information failed."},
    {kBlockRefused, "The radio kept refusing a block; address:"},
    {kReadStopped, "Reading was stopped. The data in the program are unchanged."},
    {kWriteStopped,
     "Writing was stopped. The radio now holds a partial configuration; write it again."},
    {kVerifyStopped, "Verifying was stopped. Every block was written, but not compared."},
    {kRadioStoppedAnswering, "The radio did not answer."},
    {kWriteStoppedUnchanged,
     "Writing was stopped before any data were sent; the radio is unchanged."},
    {kVerifyFoundDifference, "Verify after write found a difference; first differing address:"},
    {kReadBackMatched, "The data read back from the radio match what was written."},
    {kDialoutGroupHint,
     "Join the dialout group to use serial ports: sudo usermod -aG dialout $USER, then log "
     "in again."},
    {kLinkSawNoEcho,
     "Nothing came back, not even the echo: check the cable and that this is its port."},
    {kLinkSawEchoOnly,
     "The cable echoed, but the radio did not answer: switch the radio on and push the plug "
     "fully in."},
    {kLinkSawAnswersStop,
     "The radio answered, then fell silent: check the plug and the radio's battery."},
    {kChannelFileShort,
     "The configuration file expects %1 channels, but its channel file holds %2."},
    {kSaveCompleted,
     "The last save of %1 was cut short between its files; it has now been "
     "completed."},
    {kSaveUndone,
     "The last save of %1 was cut short before any file was replaced; the files "
     "are kept as they were before it and its leftovers removed."},
    {kSaveMixed,
     "The last save of %1 was cut short and part of it is lost: some of its files "
     "hold that save's data, the others older data. Check the configuration and "
     "save it again."},
    {kRxFrequency, "RX Frequency"},
    {kTxFrequency, "TX Frequency"},
    {kName, "Name"},
    {kStep, "Step"},
    {kBandwidth, "Bandwidth"},
    {kAuxMode, "Mode"},
    {kTxPower, "TX Power"},
    {kCtcssDcs, "CTCSS/DCS"},
    {kDecode, "Decode"},
    {kEncode, "Encode"},
    {kSignalling, "Signalling"},
    {kAuxModeNormal, "Normal"},
    {kAuxModeAuxiliary, "Auxiliary"},
    {kPowerHigh, "High"},
    {kPowerMiddle, "Middle"},
    {kPowerLow, "Low"},
    {kToneOff, "Off"},
};
// Empty when the text has no fallback.
constexpr std::string_view FallbackOf(int number) {
    // A linear search over kFallbacks. Because it is constexpr, it also works in constant
    // expressions; for example, FallbackOf(kReadFailed) gives "Reading the radio failed." at
    // compile time.
    for (const auto& f : kFallbacks)
        if (f.number == number) return f.english;
    // A default string_view of size 0. An entry whose english text were empty would look the same
    // as no entry to a caller that tests empty().
    return {};
}
}  // namespace other
namespace option {
// Expands the OPTION lines into text::option constants, for example text::option::kSideTone =
// 60312.
TEVRA_OPTION_TEXTS(TEVRA_TEXT_NUMBER)
}
namespace msg {
// Expands the MSG lines through TEVRA_TEXT_KEY. text::msg::kSaveChanges is therefore the
// string_view "9001" and kIdTooShort is "900C": keys, not ints.
TEVRA_MSG_TEXTS(TEVRA_TEXT_KEY)
}
#undef TEVRA_TEXT_NUMBER
#undef TEVRA_TEXT_KEY

// One row of kAll, describing a text as the language file test sees it. All four fields view
// string literals, which have static storage for the whole program, so kAll can be a constexpr
// array and its rows can be read at any time.
struct Entry {
    // "OTHER", "OPTION" or "MSG", set by the entry macro that built the row, that is, by the list
    // the line sits in.
    std::string_view section;
    // Stringized from the list's second field, so the OTHER number 20 is stored as "20" and the
    // MSG key 900C as "900C". No decimal or hexadecimal conversion takes place.
    std::string_view key;  // as the language files write it
    // The constant's name, stringized, for example "kOk". The same name can occur in both OTHER
    // and OPTION rows, so a name alone does not identify a row.
    std::string_view name;
    // The list's third field as written, with adjacent literals already joined; the
    // kPriorityChannel text, split over two lines in the list, becomes one string.
    std::string_view use;
};

// Each entry macro ends in a comma, so the three list expansions chain into one brace list, and
// the last trailing comma is allowed in the initializer. Unlike TEVRA_TEXT_NUMBER, these macros
// keep the use text and stringize both the name and the key. kAll keeps list order, OTHER rows
// first, then OPTION, then MSG, and is not sorted by number; for example, kCheckSteps 7940 comes
// before kMenuFindCable 7760.
#define TEVRA_OTHER_ENTRY(name, key, use) Entry{"OTHER", #key, #name, use},
// The same row form for the OPTION list, tagged "OPTION", so option::kOk's row has key "60024"
// while other::kOk's row has key "101".
#define TEVRA_OPTION_ENTRY(name, key, use) Entry{"OPTION", #key, #name, use},
// The same row form for the MSG list, tagged "MSG". Stringizing passes the hexadecimal keys
// through unchanged, as TEVRA_TEXT_KEY does for the constants.
#define TEVRA_MSG_ENTRY(name, key, use) Entry{"MSG", #key, #name, use},
// clang-format off
inline constexpr Entry kAll[] = {
    TEVRA_OTHER_TEXTS(TEVRA_OTHER_ENTRY)
    TEVRA_OPTION_TEXTS(TEVRA_OPTION_ENTRY)
    TEVRA_MSG_TEXTS(TEVRA_MSG_ENTRY)
};
// clang-format on
#undef TEVRA_OTHER_ENTRY
#undef TEVRA_OPTION_ENTRY
#undef TEVRA_MSG_ENTRY

}  // namespace tevra::text
