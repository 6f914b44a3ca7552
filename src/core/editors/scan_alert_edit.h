#pragma once
// The scan and alert dialogs' rules that need no window: their channel
// lists, the scan dialog's repairs on opening and the alert's ID code list.
#include <string>
#include <vector>

#include "core/data/sections/alert.h"
#include "core/data/sections/scan.h"

namespace tevra {

struct Configuration;
struct RadioData;

// The displayed numbers of the memory channels (1..200) in the table, each
// once, ascending.
std::vector<int> MemoryChannelDisplayNumbers(const Configuration& conf);

// The corrections the scan dialog makes on opening (stored even on Cancel):
// scan tone above 1 -> 0, the revert choice one the priority mode offers.
void NormaliseScanForDialog(ScanData& d);

// The alert's ID code list for an ID code type: none, "M1".."M16" of the
// memory codes holding symbols, or the numbers of the 5-Tone call entries in
// use ("0" when there is none).
std::vector<std::string> AlertIdCodeEntries(const RadioData& radio, int idCodeType);
// The entry the stored ID code selects: its own, else the first; -1 when
// the list is empty.
int AlertIdCodeEntry(const std::vector<std::string>& entries, int idCodeType, int idCode);
// The ID code an entry stores (0 for type 0 or no entry).
int AlertIdCodeOfEntry(int idCodeType, const std::string& entry);

}  // namespace tevra
